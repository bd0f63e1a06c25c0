#include "server/TournamentActions.h"

#include "server/RecordReading.h"

#include <algorithm>

namespace standin {

namespace {

// Tournament states ("estado") and cups ("trofeo") as the client reads them.
constexpr long long kOpenToEnter = 2;
constexpr long long kLastCup = 3; // 1 gold, 2 silver, 3 bronze

} // namespace

void TournamentActions::addTo(ActionTable& table)
{
    table.add("torneos", "dame_datos", [this](ActionContext& action) { tournaments(action); });
    table.add("torneos", "terminar_torneo", [this](ActionContext& action) { finish(action); });
}

void TournamentActions::followThePlayer(Json& tournament) const
{
    const auto won = cupsWon_.find(intOf(tournament, "id"));
    if (won == cupsWon_.end())
        return;
    tournament["estado"] = kOpenToEnter;
    tournament["jornada_actual"] = 1;
    tournament["cooldown"] = 0;
    if (won->second > 0 && (intOf(tournament, "trofeo") == 0 || won->second < intOf(tournament, "trofeo")))
        tournament["trofeo"] = won->second;
}

void TournamentActions::tournaments(ActionContext& action)
{
    if (!action.answer.contains("datos") || !action.answer["datos"].is_object())
        return;
    Json& data = action.answer["datos"];
    if (!data.contains("torneos") || !data["torneos"].is_array())
        return;
    for (auto& tournament : data["torneos"])
        followThePlayer(tournament);
    if (action.field("ultimo_torneo").empty() || data["torneos"].empty())
        return;
    const auto last = static_cast<long long>(data["torneos"].size()) - 1;
    data["ultimo_torneo"] = std::clamp(action.number("ultimo_torneo"), 0LL, last);
}

void TournamentActions::finish(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0)
        return;
    const long long id = action.number("id_torneo");
    if (cupsWon_.count(id)) {
        action.refuse(1, "Ya has recogido el premio de este torneo.");
        return;
    }
    const Json data = action.answer.value("datos", Json::object());
    const Json award = data.value("recompensa", Json::object());
    for (const auto& prize : award.value("premio", Json::array()))
        action.player.givePrize(prize);
    const long long place = intOf(award, "posicion");
    cupsWon_[id] = place >= 1 && place <= kLastCup ? place : 0;
}

} // namespace standin
