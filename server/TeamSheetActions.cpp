/*
 * Answers "ficha_equipo" with op "dame_datos", starting from the answer already in action.answer.
 * The player's own sheet is overwritten with his record's values, while a sheet asked for another
 * manager is made from the "otro_manager" fixture. SeenSides gathers what answers told of other
 * managers, under manager id and club, and those values win over invented ones. Invented values
 * are computed from the manager's id alone, so asking twice shows the same manager. The helpers
 * for the player's own sheet and equipment are also open to other actions.
 */
#include "server/TeamSheetActions.h"

#include "server/RecordReading.h"

#include <algorithm>

namespace standin {

namespace {

// The ids are compared as text. A missing "id_usuario" counts as the player asking for himself.
bool asksForAnotherManager(const ActionContext& action)
{
    const std::string other = action.field("id_usuario");
    return !other.empty() && other != std::to_string(action.player.intValue("id"));
}

// A figure of a manager no answer told: always the same for his id.
long long figureOf(long long id, long long salt, long long from, long long span)
{
    // The result lies in from to from + span - 1. For id 10, salt 1, from 2 and span 9, mixed is
    // 183919 % 9 = 4 and the figure is 6. The salt lets one id give different figures for
    // different fields.
    const long long mixed = (id * 7919 + salt * 104729) % span;
    return from + (mixed < 0 ? mixed + span : mixed);
}

std::string pick(const Json& names, long long index)
{
    // An empty list must be caught here, because the modulo below would divide by zero.
    if (!names.is_array() || names.empty())
        return {};
    const long long count = static_cast<long long>(names.size());
    // Wraps in both directions: with three names, index 4 picks the second and index -1 the last.
    const Json& name = names[static_cast<std::size_t>(((index % count) + count) % count)];
    return name.is_string() ? name.get<std::string>() : std::string();
}

// A starter's share of the team's strength: the template's starters scaled
// so that they add up to it.
long long scaled(long long value, long long teamTotal, long long templateTotal)
{
    if (teamTotal <= 0 || templateTotal <= 0)
        return value;
    // Adding half the divisor rounds to nearest: 30 of a template total of 330, for a team of 220,
    // gives (6600 + 165) / 330 = 20. Rounding and the minimum of 1 mean the shares may miss the
    // total slightly.
    return std::max<long long>(1, (value * teamTotal + templateTotal / 2) / templateTotal);
}

// His squad: the template's footballers with faces, names and ids of his own,
// wearing his club's kit.
Json squadOf(const Json& sheet, const Json& layout, long long id, long long club)
{
    long long attackTotal = 0;
    long long defenceTotal = 0;
    // Only starters ("convocado" 1) make up the totals, yet the loop below scales the substitutes
    // by the same ratio.
    for (const auto& footballer : layout)
        if (intOf(footballer, "convocado") == 1) {
            attackTotal += intOf(footballer, "ataque");
            defenceTotal += intOf(footballer, "defensa");
        }
    constexpr long long kFaces = 24; // r_1.png to r_24.png
    const long long first = figureOf(id, 1, 0, kFaces);
    Json squad = Json::object();
    long long k = 0;
    for (Json footballer : layout) {
        // Manager 12's third footballer gets 1203. Ids of two managers cannot meet while a squad
        // has at most 100 footballers.
        const std::string squadId = std::to_string(id * 100 + k + 1);
        footballer["id"] = squadId;
        // 5 and 24 share no factor, so the first 24 footballers all get different faces.
        footballer["id_jugador"] = 1 + (first + k * 5) % kFaces;
        footballer["nombre"] = pick(sheet.value("futbolistas", Json::array()), first + k);
        footballer["id_equipo"] = club;
        footballer["id_equipo_real"] = club;
        footballer["ataque"] = scaled(intOf(footballer, "ataque"), intOf(sheet, "ataque"), attackTotal);
        footballer["defensa"] = scaled(intOf(footballer, "defensa"), intOf(sheet, "defensa"), defenceTotal);
        squad[squadId] = std::move(footballer);
        ++k;
    }
    return squad;
}

// Tells a side from other objects by its shape: a positive id, a club and a name that is text.
bool isSide(const Json& value)
{
    return value.is_object() && intOf(value, "id") > 0 && value.contains("id_equipo") && value.contains("nombre") &&
           value["nombre"].is_string();
}

// A sheet's equipment list followed by what the run gave the player.
Json withEquipmentGained(const Json& sheetUser, const PlayerRecord& player)
{
    Json equipment = sheetUser.is_object() ? sheetUser.value("equipamientos", Json::array()) : Json::array();
    if (!equipment.is_array())
        equipment = Json::array();
    for (const auto& item : player.equipmentGained())
        equipment.push_back(item);
    return equipment;
}

} // namespace

void showTheRunInTheSheet(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0 || !action.answer.contains("datos") || !action.answer["datos"].is_object())
        return;
    Json& data = action.answer["datos"];
    if (!data.contains("usuario") || !data["usuario"].is_object())
        return;
    Json& sheet = data["usuario"];
    // Only keys the record holds are copied, so the sheet keeps its own value for the others.
    const Json user = action.player.whole();
    // Who he is (a new manager's own name) as well as where his club stands.
    for (const char* key :
         {"nombre", "id_equipo", "nombre_equipo", "nivel", "presupuesto", "manten_ef", "banco", "ataque", "defensa"})
        if (user.contains(key))
            sheet[key] = user[key];
    sheet["equipamientos"] = withEquipmentGained(sheet, action.player);
}

Json ownEquipment(ActionContext& action)
{
    // Reads the fixture rather than action.answer, so it also works while another script is being
    // answered.
    const Json sheet = action.fixture("ficha_equipo", "dame_datos");
    const Json data = sheet.is_object() ? sheet.value("datos", Json::object()) : Json::object();
    return withEquipmentGained(data.is_object() ? data.value("usuario", Json::object()) : Json::object(), action.player);
}

// Walks the whole value recursively, also inside a side already noted, so the caller need not know
// where sides are nested.
void SeenSides::noteIn(const Json& value, long long playerId)
{
    if (value.is_array()) {
        for (const auto& inner : value)
            noteIn(inner, playerId);
        return;
    }
    if (!value.is_object())
        return;
    if (isSide(value) && intOf(value, "id") != playerId) {
        Json& side = sides_[{intOf(value, "id"), intOf(value, "id_equipo")}];
        if (!side.is_object())
            side = Json::object();
        // A later sighting replaces only the keys it carries; what an earlier one told stays.
        for (const char* key : {"nombre", "nivel", "presupuesto", "ataque", "defensa", "division"})
            if (value.contains(key))
                side[key] = value[key];
    }
    // Footballers carry an id, a club and a name too, as squadOf() shows, and would pass isSide().
    for (const auto& [key, inner] : value.items())
        if (key != "plantilla")
            noteIn(inner, playerId);
}

Json SeenSides::side(long long id, long long club) const
{
    const auto found = sides_.find({id, club});
    return found == sides_.end() ? Json() : found->second;
}

Json anotherManagersSheet(ActionContext& action, long long id, long long club)
{
    const Json answer = action.fixture("ficha_equipo", "otro_manager");
    const Json data = answer.is_object() ? answer.value("datos", Json::object()) : Json::object();
    Json sheet = data.is_object() ? data.value("usuario", Json()) : Json();
    if (!sheet.is_object())
        return Json();
    const Json seen = action.seen.side(id, club);
    const Json clubs = action.config.value("config_todos_equipos", Json::object());
    const std::string clubKey = std::to_string(club);
    const bool clubOfTheEdition = clubs.is_object() && clubs.contains(clubKey);

    sheet["id"] = id;
    sheet["id_equipo"] = club;
    // The manager's name comes from the fixture's list even for a side seen before, since the
    // "nombre" seen is used below as his club's name.
    sheet["nombre"] = pick(sheet.value("managers", Json::array()), id);
    std::string clubName = clubOfTheEdition ? clubs[clubKey].value("nombre", "") : "";
    if (seen.is_object() && seen.contains("nombre"))
        clubName = seen["nombre"].get<std::string>();
    sheet["nombre_equipo"] = clubName.empty() ? sheet["nombre"].get<std::string>() : clubName;
    const struct {
        const char* key;
        long long from;
        long long span;
    } figures[] = {{"nivel", 2, 9},      {"presupuesto", 40000, 200000}, {"ataque", 200, 150}, {"defensa", 200, 150},
                   {"ganados", 3, 15},   {"perdidos", 1, 9},             {"empatados", 0, 7}};
    // The salt follows the position in the table, so inserting or reordering entries changes the
    // invented figures of every manager. SeenSides never notes the last three keys, which are
    // therefore invented each time.
    long long salt = 0;
    for (const auto& figure : figures) {
        ++salt;
        sheet[figure.key] = seen.is_object() && seen.contains(figure.key) ? intOf(seen, figure.key)
                                                                           : figureOf(id, salt, figure.from, figure.span);
    }
    if (seen.is_object() && seen.contains("division"))
        sheet["division"] = intOf(seen, "division");
    // The club's own pictures, for a club of the edition that has them.
    sheet["cdn_equipo_personalizadas"] = clubOfTheEdition ? sheet.value("cdn_equipo", "") : "";
    // squadOf() reads the strength set above and the "futbolistas" names, so it must run after the
    // figures and before the lists are erased.
    sheet["plantilla"] = squadOf(sheet, sheet.value("plantilla", Json::array()), id, club);
    sheet.erase("managers");
    sheet.erase("futbolistas");
    return sheet;
}

void addTeamSheetActions(ActionTable& table)
{
    table.add("ficha_equipo", "dame_datos", [](ActionContext& action) {
        if (!asksForAnotherManager(action)) {
            showTheRunInTheSheet(action);
            return;
        }
        // A failed answer is passed on unchanged.
        if (intOf(action.answer, "status") != 0)
            return;
        const long long id = action.number("id_usuario");
        // A manager the fixtures hold a sheet of is as they have him.
        const Json fixtureSheet = action.answer.value("datos", Json::object());
        if (fixtureSheet.is_object() && intOf(fixtureSheet.value("usuario", Json()), "id") == id)
            return;
        // The club comes from the request's "id_juego". When no sheet can be built, the answer
        // stays as it was.
        Json sheet = anotherManagersSheet(action, id, action.number("id_juego"));
        if (sheet.is_null())
            return;
        action.answer = Json{{"status", 0}, {"datos", {{"usuario", std::move(sheet)}}}};
    });
}

} // namespace standin
