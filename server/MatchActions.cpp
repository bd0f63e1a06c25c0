#include "server/MatchActions.h"

#include "server/RecordReading.h"
#include "server/TeamSheetActions.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace standin {

namespace {

// The player's starters in line-up order.
std::vector<Json> startersOf(const Json& user)
{
    std::vector<Json> starters;
    const Json squad = user.value("plantilla", Json::object());
    for (const auto& [id, footballer] : squad.items())
        if (intOf(footballer, "convocado") == 1)
            starters.push_back(footballer);
    std::sort(starters.begin(), starters.end(), [](const Json& a, const Json& b) {
        return intOf(a, "id_pos_campo") < intOf(b, "id_pos_campo");
    });
    return starters;
}

// The side the player plays in a fixture's match becomes his club as the run
// stands: its name, strength, starters and equipment; his side's goals go to
// his own forwards first.
void playAsThePlayer(Json& match, ActionContext& action)
{
    const Json user = action.player.whole();
    const char* own = intOf(match["local"], "id") == intOf(user, "id") ? "local"
                      : intOf(match["visitante"], "id") == intOf(user, "id") ? "visitante" : nullptr;
    if (!own)
        return;
    Json& side = match[own];
    for (const char* key : {"nombre_equipo", "id_equipo", "nivel", "presupuesto", "ataque", "defensa"})
        side[std::string(key) == "nombre_equipo" ? "nombre" : key] = user.value(key, Json());
    const std::vector<Json> starters = startersOf(user);
    if (starters.empty())
        return;
    Json squad = Json::object();
    std::string titulars;
    for (const auto& footballer : starters) {
        const std::string id = textOf(footballer["id"]);
        squad[id] = footballer;
        titulars += (titulars.empty() ? "" : ",") + id + ":" + std::to_string(intOf(footballer, "id_pos_campo"));
    }
    side["plantilla"] = squad;
    side["titulares"] = titulars;
    side["equipamientos"] = ownEquipment(action);
    if (!match.contains("goles") || !match["goles"].is_array())
        return;
    std::size_t scored = 0; // from the last starter (a forward) backwards
    for (auto& goal : match["goles"]) {
        if (textOf(goal.value("equipo", Json())) != own)
            continue;
        const Json& scorer = starters[starters.size() - 1 - scored++ % starters.size()];
        goal["id_futbolista"] = std::atoll(textOf(scorer["id"]).c_str());
    }
}

// A challenge plays the rival the manager picked, as the rival list shows him.
void playTheChosenRival(Json& match, ActionContext& action)
{
    const std::string rivalId = action.field("rival");
    const Json rivals = action.fixture("retos", "lista_rivales");
    if (!rivals.contains("datos"))
        return;
    for (const auto& rival : rivals["datos"].value("rivales", Json::array())) {
        if (textOf(rival.value("id", Json())) != rivalId)
            continue;
        Json& side = match["visitante"];
        for (const char* key : {"id", "nombre", "id_equipo", "nivel", "presupuesto", "ataque", "defensa"})
            if (rival.contains(key))
                side[key] = rival[key];
        return;
    }
}

void challenge(ActionContext& action)
{
    playMatch(action, "config_reto_coste_energia", 5);
}

} // namespace

Json* matchIn(Json& value)
{
    if (value.is_object()) {
        if (value.contains("local") && value.contains("visitante") && value.contains("recompensa"))
            return &value;
        for (auto& [key, inner] : value.items())
            if (Json* match = matchIn(inner))
                return match;
    } else if (value.is_array()) {
        for (auto& inner : value)
            if (Json* match = matchIn(inner))
                return match;
    }
    return nullptr;
}

bool playMatch(ActionContext& action, const char* costKey, long long defaultCost)
{
    if (intOf(action.answer, "status") != 0)
        return false;
    if (!action.player.spendEnergy(static_cast<int>(action.configNumber(costKey, defaultCost)))) {
        action.refuse(kNoEnergy);
        return false;
    }
    if (!action.answer.contains("datos"))
        return true;
    if (Json* match = matchIn(action.answer["datos"])) {
        const Json& reward = (*match)["recompensa"];
        action.player.add("presupuesto", intOf(reward, "presupuesto"));
        action.player.addExperience(intOf(reward, "experiencia"));
        if (action.request.script == "retos")
            playTheChosenRival(*match, action);
        playAsThePlayer(*match, action);
    }
    return true;
}

void addMatchActions(ActionTable& table)
{
    table.add("retos", "lanzar_reto", challenge);
    table.add("retos", "lanzar_revancha", challenge);
}

} // namespace standin
