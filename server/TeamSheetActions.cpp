#include "server/TeamSheetActions.h"

#include "server/RecordReading.h"

namespace standin {

namespace {

bool asksForAnotherManager(const ActionContext& action)
{
    const std::string other = action.field("id_usuario");
    return !other.empty() && other != std::to_string(action.player.intValue("id"));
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
    const Json user = action.player.whole();
    for (const char* key : {"id_equipo", "nombre_equipo", "nivel", "presupuesto", "manten_ef", "banco", "ataque", "defensa"})
        if (user.contains(key))
            sheet[key] = user[key];
    sheet["equipamientos"] = withEquipmentGained(sheet, action.player);
}

Json ownEquipment(ActionContext& action)
{
    const Json sheet = action.fixture("ficha_equipo", "dame_datos");
    const Json data = sheet.is_object() ? sheet.value("datos", Json::object()) : Json::object();
    return withEquipmentGained(data.is_object() ? data.value("usuario", Json::object()) : Json::object(), action.player);
}

void addTeamSheetActions(ActionTable& table)
{
    table.add("ficha_equipo", "dame_datos", [](ActionContext& action) {
        if (!asksForAnotherManager(action))
            showTheRunInTheSheet(action);
    });
}

} // namespace standin
