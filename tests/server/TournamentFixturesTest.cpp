// The plain tournament fixtures agree with each other: the match a round's play
// reports ("mi_partido") is the one the tournament it sends back shows as
// just played, against the same rival and with the same score, and its goals
// add up to that score. A result that contradicts the standings would show a
// win beside a defeat.

#include "platform/base/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr long long kPlayerId = 1;

Json readJson(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return base::tryParseJson(text.str());
}


long long number(const Json& side, const char* key)
{
    return side.contains(key) && side[key].is_number() ? side[key].get<long long>() : 0;
}

struct Score {
    long long rival = 0;
    long long own = 0;
    long long against = 0;
};

// The player's score against the rival in a match or tie, from his side;
// a tie whose return leg is played counts that leg.
Score scoreOf(const Json& match, bool returnLeg)
{
    const bool home = number(match["local"], "id") == kPlayerId;
    const Json& own = home ? match["local"] : match["visitante"];
    const Json& rival = home ? match["visitante"] : match["local"];
    const char* goals = returnLeg ? "goles_vuelta" : "goles";
    return {number(rival, "id"), number(own, goals), number(rival, goals)};
}

// The rounds of a tournament by code; a group stage's rounds are kept by
// group letter, each group's under its own codes.
std::vector<std::pair<long long, Json>> roundsOf(const Json& tournament)
{
    std::vector<std::pair<long long, Json>> found;
    const Json rounds = tournament.value("jornadas", Json::object());
    for (const auto& [code, round] : rounds.items()) {
        char* end = nullptr;
        const long long roundCode = std::strtoll(code.c_str(), &end, 10);
        if (!code.empty() && *end == '\0') {
            found.emplace_back(roundCode, round);
            continue;
        }
        for (const auto& [groupCode, groupRound] : round.items()) {
            const long long inGroup = std::strtoll(groupCode.c_str(), &end, 10);
            if (!groupCode.empty() && *end == '\0')
                found.emplace_back(inGroup, groupRound);
        }
    }
    return found;
}

// The player's match in the round just played: the latest of his rounds
// before the current one, or his last round once the tournament is over.
std::optional<Json> justPlayed(const Json& tournament)
{
    const long long current = number(tournament, "jornada_actual");
    std::optional<std::pair<long long, Json>> before, last;
    for (const auto& [roundCode, round] : roundsOf(tournament)) {

        for (const auto& [key, match] : round.items()) {
            if (!match.is_object() || !match.contains("local"))
                continue;
            if (number(match["local"], "id") != kPlayerId && number(match["visitante"], "id") != kPlayerId)
                continue;
            if (!last || roundCode > last->first)
                last = {roundCode, match};
            if (roundCode < current && (!before || roundCode > before->first))
                before = {roundCode, match};
        }
    }
    if (before)
        return before->second;
    if (last)
        return last->second;
    return std::nullopt;
}

TEST(TournamentFixturesTest, ARoundsReportedMatchIsTheOneItsTournamentShowsAsPlayed)
{
    const fs::path file = fs::path(KOLVANE_SERVER_FIXTURES) / "torneos.json";
    const Json fixture = readJson(file);
    ASSERT_TRUE(fixture.is_object()) << file;
    for (const auto& [key, answer] : fixture.items()) {
        const Json data = answer.value("datos", Json::object());
        if (key.rfind("disputar_jornada", 0) != 0 || !data.contains("mi_partido"))
            continue;
        SCOPED_TRACE(key);
        const Json& reported = data["mi_partido"];
        const auto played = justPlayed(data.value("torneo", Json::object()));
        ASSERT_TRUE(played) << "the tournament shows no match of the player";
        const Json& side = number((*played)["local"], "id") == kPlayerId ? (*played)["local"] : (*played)["visitante"];
        const Score shown = scoreOf(*played, side.value("jugado", "") == "vuelta");
        const Score told = scoreOf(reported, false);
        EXPECT_EQ(told.rival, shown.rival) << "the rival";
        EXPECT_EQ(told.own, shown.own) << "the player's goals";
        EXPECT_EQ(told.against, shown.against) << "the rival's goals";

        const bool home = number(reported["local"], "id") == kPlayerId;
        long long ownGoals = 0, rivalGoals = 0;
        const Json goals = reported.value("goles", Json::array());
        for (const auto& goal : goals)
            ((goal.value("equipo", "") == "local") == home ? ownGoals : rivalGoals)++;
        EXPECT_EQ(ownGoals, told.own) << "the goals scored, one by one";
        EXPECT_EQ(rivalGoals, told.against) << "the goals conceded, one by one";
    }
}

} // namespace
