#include "server/EmployeeActions.h"

#include "server/RecordReading.h"

namespace standin {

namespace {

// The "datos"."empleados" list of an answer; a single level counts as a list of one.
Json levelsIn(const Json& answer)
{
    const Json data = answer.is_object() ? answer.value("datos", Json::object()) : Json::object();
    const Json list = data.is_object() ? data.value("empleados", Json()) : Json();
    if (list.is_object())
        return Json::array({list});
    return list.is_array() ? list : Json::array();
}

// The level on offer: the first one not held, when there is more than one page.
const Json* levelOnOffer(const Json& levels)
{
    if (levels.size() < 2)
        return nullptr;
    for (const auto& level : levels)
        if (intOf(level, "mejorable") == 0)
            return &level;
    return nullptr;
}

// Whether a level is one of that employee's: the fixtures list the
// assistant coach's levels only, and a consultant hired from them would lose
// his bank and partners abilities.
bool isLevelOf(const Json& level, const std::string& type)
{
    const Json abilities = level.value("habilidades", Json::object());
    if (!abilities.is_object())
        return false;
    if (type == "1")
        return abilities.contains("huecos_entrenamiento");
    if (type == "2")
        return abilities.contains("millones_banco");
    return false;
}

Json heldLevel(Json level)
{
    level["mejorable"] = 1;
    level["coste"] = {{"cantidad_original", 0}, {"cantidad", 0}, {"tipo", intOf(level.value("coste", Json::object()), "tipo")}};
    return level;
}

} // namespace

void EmployeeActions::addTo(ActionTable& table)
{
    table.add("empleados", "dame_datos", [this](ActionContext& action) { levels(action); });
    table.add("empleados", "mejora", [this](ActionContext& action) { hire(action); });
}

Json& EmployeeActions::levelsOf(ActionContext& action, const std::string& type)
{
    auto found = levels_.find(type);
    if (found != levels_.end())
        return found->second;
    return levels_[type] = levelsIn(action.fixture("empleados", "dame_datos"));
}

void EmployeeActions::keepEmployees(ActionContext& action)
{
    if (!employees_.is_null())
        return;
    const Json login = action.fixture("usuario_login", "");
    const Json data = login.is_object() ? login.value("datos", Json::object()) : Json::object();
    employees_ = data.is_object() ? data.value("empleados", Json::object()) : Json::object();
    if (!employees_.is_object())
        employees_ = Json::object();
}

void EmployeeActions::levels(ActionContext& action)
{
    const std::string type = action.field("tipo").empty() ? "1" : action.field("tipo");
    if (levels_.count(type) == 0) {
        levels_[type] = levelsIn(action.answer); // the fixture's, as first shown
        return;
    }
    action.answer["datos"]["empleados"] = levels_[type];
}

void EmployeeActions::hire(ActionContext& action)
{
    const std::string type = action.field("tipo").empty() ? "1" : action.field("tipo");
    Json& shown = levelsOf(action, type);
    const Json* offered = levelOnOffer(shown);
    if (!offered) {
        action.refuse(1, "Tu empleado ya tiene el nivel máximo.");
        return;
    }
    if (!isLevelOf(*offered, type)) {
        action.refuse(1, "Este empleado no tiene niveles a la venta.");
        return;
    }
    const Json cost = offered->value("coste", Json::object());
    const long long currency = intOf(cost, "tipo");
    const long long price = intOf(cost, "cantidad");
    if (!action.player.spend(balanceOf(currency), price)) {
        action.refuse(refusalFor(currency));
        return;
    }
    const Json hired = heldLevel(*offered);

    // What follows the hire: the fixture's next levels when they start from
    // the level just hired, else that level alone (the highest there is).
    Json next = levelsIn(action.answer);
    if (next.empty() || intOf(next[0], "nivel") != intOf(hired, "nivel"))
        next = Json::array({hired});
    shown = next;

    keepEmployees(action);
    employees_[type] = hired;
    action.answer = Json{{"status", 0}, {"datos", {{"empleados", next}}}, {"empleados", employees_}};
}

void EmployeeActions::showIn(const std::string& script, Json& answer) const
{
    if (employees_.is_null() || !answer.is_object())
        return;
    Json* holder = nullptr;
    if (script == "usuario_login" || script == "escritorio")
        holder = &answer;
    else if (script == "app_configuration" && answer.contains("login"))
        holder = &answer["login"];
    if (!holder || !holder->is_object())
        return;
    if (script == "escritorio" && !(*holder).value("datos", Json::object()).contains("empleados"))
        return; // a home answer without employees leaves them as they are
    (*holder)["datos"]["empleados"] = employees_;
}

} // namespace standin
