#pragma once

#include "platform/base/Json.h"

#include <string>

// Knockout fixtures in the tournament answer's layout: rounds keyed by their
// code, ties "p1", "p2"... with their two sides.
namespace BracketFixtures {

inline Json side(int id, int club, const std::string& name, int goals = 0, int returnGoals = 0, const char* leg = nullptr)
{
    Json dict = {{"id", id}, {"id_equipo", club}, {"nombre", name}, {"goles", goals}, {"goles_vuelta", returnGoals}};
    if (leg)
        dict["jugado"] = leg;
    return dict;
}

inline Json tie(Json home, Json away) { return {{"local", std::move(home)}, {"visitante", std::move(away)}}; }

// A round of `count` ties between managers numbered from `firstId` (clubs
// 1 to 4 in turn), every leg played as `leg` says.
inline Json round(int code, int count, int firstId, const char* leg = "vuelta")
{
    Json ties = {{"fecha", "2026-12-0" + std::to_string(-code)}};
    for (int i = 0; i < count; ++i) {
        const int home = firstId + 2 * i;
        ties["p" + std::to_string(i + 1)] = tie(side(home, 1 + home % 4, "Team " + std::to_string(home), 2, 1, leg),
                                                side(home + 1, 1 + (home + 1) % 4, "Team " + std::to_string(home + 1), 1, 1, leg));
    }
    return ties;
}

// Every round from the round of 32 (16 ties) down to the final and the
// third-place match, or from a later first round.
inline Json bracket(int firstRound = -7)
{
    Json rounds = Json::object();
    int count = 1 << (-3 - firstRound);
    for (int code = firstRound; code <= -4; ++code, count /= 2)
        rounds[std::to_string(code)] = round(code, count, 100 * (code + 8));
    rounds["-3"] = round(-3, 2, 900, "ida");
    return rounds;
}

} // namespace BracketFixtures
