/*
 * Hands out missions, counts progress on them and pays their prizes, all on the missions held in
 * the player's record. assign copies offered missions in, advanceMissionsAfter moves them on after
 * an action, and collect pays and removes a completed one. A table leads from an action's script
 * and op to the mission types it counts for.
 */
#include "server/MissionActions.h"

#include "server/RecordReading.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace standin {

namespace {

constexpr int kMissionComplete = 3;

void assign(ActionContext& action)
{
    const Json offered = action.answer.value("usuario", Json::object()).value("misiones", Json::object());
    Json& held = action.player.missions();
    const auto most = static_cast<std::size_t>(action.configNumber("config_misiones_max_num", 3));
    for (const auto& [key, mission] : offered.items()) {
        // With 2 held and a limit of 3, only the first new offer is taken.
        if (held.size() >= most)
            break;
        // mission is captured under a new reference because C++17 lambdas can't capture a
        // structured binding directly.
        const bool sameType = std::any_of(held.begin(), held.end(), [&mission = mission](const Json& mine) {
            return intOf(mine, "id_mision") == intOf(mission, "id_mision");
        });
        if (!held.contains(key) && !sameType)
            held[key] = mission;
    }
    action.answer.erase("usuario");
}

void collect(ActionContext& action)
{
    const long long type = action.number("id_mision");
    Json& held = action.player.missions();
    for (auto mission = held.begin(); mission != held.end(); ++mission) {
        if (intOf(*mission, "id_mision") != type)
            continue;
        // A total of 0 counts as 1, so progress of 0 is not enough to complete a mission.
        const bool complete = intOf(*mission, "estado") == kMissionComplete ||
                              intOf(*mission, "progreso") >= std::max<long long>(1, intOf(*mission, "total"));
        if (!complete)
            break;
        for (const auto& prize : mission->value("recompensa", Json::array()))
            action.player.givePrize(prize);
        // The prizes are paid first because erasing destroys the mission; the loop has to end
        // here, since its iterator is no longer valid.
        held.erase(mission);
        action.answer = Json{{"status", 0}};
        return;
    }
    // Reached both when no such mission is held and when it is unfinished.
    action.refuse(1, "Esa misión aún no está completa.");
}

} // namespace

void advanceMissionsAfter(PlayerRecord& player, const std::string& script, const std::string& op)
{
    // Mission types by the action that fulfils them (the types the missions'
    // Go button leads to the same sections).
    static const std::map<std::pair<std::string, std::string>, std::vector<int>> fulfilled = {
        {{"alineacion", "guarda_alineacion"}, {1}},
        {{"entrenar", "entrena"}, {2, 102}},
        {{"socios", "enviar_invitacion"}, {3, 105}},
        {{"retos", "lanzar_reto"}, {4, 100, 108, 200}},
        {{"retos", "lanzar_revancha"}, {4, 100, 108, 200}},
        {{"banco", "ingresar"}, {5}},
        {{"torneos", "disputar_jornada"}, {6, 103, 107}},
        {{"mejorar_jugador", "mejora"}, {7, 101}},
        {{"empleados", "mejora"}, {9}},
        {{"tienda", "comprar"}, {10, 109}},
        {{"subastas", "pujar"}, {110}},
    };
    auto found = fulfilled.find({script, op});
    if (found == fulfilled.end())
        return;
    const std::vector<int>& types = found->second;
    // Each held mission of a fitting type moves on, so one training session can advance both a 2
    // and a 102.
    for (auto& [key, mission] : player.missions().items()) {
        if (std::find(types.begin(), types.end(), intOf(mission, "id_mision")) == types.end())
            continue;
        if (intOf(mission, "estado") == kMissionComplete)
            continue;
        const long long total = std::max<long long>(1, intOf(mission, "total"));
        mission["progreso"] = std::min(total, intOf(mission, "progreso") + 1);
        // With a total of 3, progress 0 becomes 1 and the state 2; progress 2 becomes 3 and the
        // mission is complete.
        mission["estado"] = intOf(mission, "progreso") >= total ? kMissionComplete : 2;
    }
}

void addMissionActions(ActionTable& table)
{
    table.add("misiones", "asignar", assign);
    table.add("misiones", "recompensa", collect);
}

} // namespace standin
