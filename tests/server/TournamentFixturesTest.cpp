// The tournament fixtures (the plain ones and the knockout variant's) agree
// with each other: the match a round's play reports ("mi_partido") is the one
// the tournament it sends back shows as just played, against the same rival,
// on the same side and with the same score, and its goals add up to that
// score; a knockout play plays one leg of each tie and moves on once a tie is
// decided; group tables add up and agree with the group rounds and with who
// reached the knockout rounds; a league's table is its rounds played, and
// its award is the player's place in it. A result that contradicts the
// standings would show a win beside a defeat.

#include "platform/base/Json.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long kPlayerId = 1;

// The fixture files of the tournaments, each read on its own.
const char* const kTournamentFiles[] = {"torneos.json", "variants/tournament-knockout/torneos.json"};

// Round codes: the knockout rounds run from -7 (round of 32) to -3 (the final,
// one match); -10 is the award.
constexpr long long kFirstKnockoutRound = -7;
constexpr long long kFinal = -3;
constexpr long long kAward = -10;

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

Json fixtureFile(const char* name)
{
    const fs::path file = build_paths::serverFixtures() / name;
    Json fixture = readJson(file);
    EXPECT_TRUE(fixture.is_object()) << file;
    return fixture.is_object() ? fixture : Json::object();
}

TEST(TournamentFixturesTest, ARoundsReportedMatchIsTheOneItsTournamentShowsAsPlayed)
{
    for (const char* name : kTournamentFiles) {
        SCOPED_TRACE(name);
        const Json fixture = fixtureFile(name);
        for (const auto& [key, answer] : fixture.items()) {
            const Json data = answer.value("datos", Json::object());
            if (key.rfind("disputar_jornada", 0) != 0 || !data.contains("mi_partido"))
                continue;
            SCOPED_TRACE(key);
            const Json& reported = data["mi_partido"];
            const auto played = justPlayed(data.value("torneo", Json::object()));
            ASSERT_TRUE(played) << "the tournament shows no match of the player";
            const Json& side =
                number((*played)["local"], "id") == kPlayerId ? (*played)["local"] : (*played)["visitante"];
            const Score shown = scoreOf(*played, side.value("jugado", "") == "vuelta");
            const Score told = scoreOf(reported, false);
            EXPECT_EQ(told.rival, shown.rival) << "the rival";
            EXPECT_EQ(told.own, shown.own) << "the player's goals";
            EXPECT_EQ(told.against, shown.against) << "the rival's goals";
            EXPECT_EQ(number(reported["local"], "id"), number((*played)["local"], "id")) << "the same side at home";

            const bool home = number(reported["local"], "id") == kPlayerId;
            long long ownGoals = 0, rivalGoals = 0;
            const Json goals = reported.value("goles", Json::array());
            for (const auto& goal : goals)
                ((goal.value("equipo", "") == "local") == home ? ownGoals : rivalGoals)++;
            EXPECT_EQ(ownGoals, told.own) << "the goals scored, one by one";
            EXPECT_EQ(rivalGoals, told.against) << "the goals conceded, one by one";
        }
    }
}

// How many legs of a tie are played: none, the first ("ida") or both
// ("vuelta"); the final's one match counts as its first leg.
int legsPlayed(const Json& tie)
{
    const std::string marker = tie["local"].value("jugado", "");
    return marker == "vuelta" ? 2 : marker == "ida" ? 1 : 0;
}

// The ties of one round by their key ("p1", ...).
std::map<std::string, Json> tiesOf(const Json& tournament, long long roundCode)
{
    std::map<std::string, Json> ties;
    const Json round = tournament.value("jornadas", Json::object()).value(std::to_string(roundCode), Json::object());
    for (const auto& [key, tie] : round.items())
        if (tie.is_object() && tie.contains("local"))
            ties[key] = tie;
    return ties;
}

TEST(TournamentFixturesTest, AKnockoutPlayPlaysOneLegAndMovesOnOnceTheTieIsDecided)
{
    for (const char* name : kTournamentFiles) {
        SCOPED_TRACE(name);
        const Json fixture = fixtureFile(name);
        for (const auto& [key, answer] : fixture.items()) {
            if (key.rfind("disputar_jornada/", 0) != 0)
                continue;
            const std::string page = "dame_datos/" + key.substr(key.find('/') + 1);
            if (!fixture.contains(page))
                continue;
            SCOPED_TRACE(key);
            const Json before = fixture[page]["datos"]["torneo"];
            const Json after = answer["datos"]["torneo"];
            const long long round = number(before, "jornada_actual");
            if (round < kFirstKnockoutRound || round > kFinal)
                continue;
            bool playerPlayed = false;
            int playerLegs = 0;
            const auto later = tiesOf(after, round);
            for (const auto& [tieKey, tie] : tiesOf(before, round)) {
                ASSERT_TRUE(later.count(tieKey)) << "tie " << tieKey << " of round " << round;
                const Json& then = later.at(tieKey);
                EXPECT_EQ(legsPlayed(then), legsPlayed(tie) + 1) << "one leg of tie " << tieKey;
                for (const char* side : {"local", "visitante"}) {
                    EXPECT_EQ(number(then[side], "id"), number(tie[side], "id"))
                        << "tie " << tieKey << " keeps its sides";
                    if (legsPlayed(tie) > 0) {
                        EXPECT_EQ(number(then[side], "goles"), number(tie[side], "goles")) << "first leg kept";
                    }
                }
                if (number(tie["local"], "id") == kPlayerId || number(tie["visitante"], "id") == kPlayerId) {
                    playerPlayed = true;
                    playerLegs = legsPlayed(then);
                }
            }
            EXPECT_TRUE(playerPlayed) << "the player has a tie in round " << round;
            const bool decided = round == kFinal ? playerLegs >= 1 : playerLegs == 2;
            const long long next = round == kFinal ? kAward : round + 1;
            EXPECT_EQ(number(after, "jornada_actual"), decided ? next : round);
        }
    }
}

// Every tournament record of an answer: the one played and the pack's list.
std::vector<Json> tournamentsIn(const Json& answer)
{
    std::vector<Json> found;
    const Json data = answer.value("datos", Json::object());
    if (data.contains("torneo"))
        found.push_back(data["torneo"]);
    for (const auto& tournament : data.value("torneos", Json::array()))
        found.push_back(tournament);
    return found;
}

// A table row's counts as the group's played matches give them.
struct Standing {
    long long played = 0, won = 0, drawn = 0, lost = 0, scored = 0, conceded = 0;
    long long points() const { return 3 * won + drawn; }
};

// A league's table, as the rounds played before its current one give it:
// counts by side, the sides in the order of points, goal difference and goals.
std::vector<std::pair<long long, Standing>> leagueTable(const Json& league)
{
    std::map<long long, Standing> counted;
    for (const auto& row : league.value("clasificacion", Json::array()))
        counted[number(row, "id")];
    const long long current = number(league, "jornada_actual");
    for (const auto& [code, round] : roundsOf(league)) {
        if (code >= current)
            continue; // still to be played
        for (const auto& [key, match] : round.items()) {
            if (!match.is_object() || !match.contains("local"))
                continue;
            const long long home = number(match["local"], "goles");
            const long long away = number(match["visitante"], "goles");
            for (const auto& [side, own, other] : {std::tuple{"local", home, away}, std::tuple{"visitante", away, home}}) {
                Standing& team = counted[number(match[side], "id")];
                ++team.played;
                team.won += own > other;
                team.drawn += own == other;
                team.lost += own < other;
                team.scored += own;
                team.conceded += other;
            }
        }
    }
    std::vector<std::pair<long long, Standing>> table(counted.begin(), counted.end());
    std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) {
        const Standing& x = a.second;
        const Standing& y = b.second;
        if (x.points() != y.points())
            return x.points() > y.points();
        if (x.scored - x.conceded != y.scored - y.conceded)
            return x.scored - x.conceded > y.scored - y.conceded;
        return x.scored > y.scored;
    });
    return table;
}

TEST(TournamentFixturesTest, ALeaguesTableIsItsRoundsPlayedAndItsAwardThePlayersPlace)
{
    for (const char* name : kTournamentFiles) {
        SCOPED_TRACE(name);
        const Json fixture = fixtureFile(name);
        // The tables of the league records with rounds, by tournament and round to play.
        std::map<std::pair<long long, long long>, Json> tables;
        for (const auto& [key, answer] : fixture.items()) {
            for (const Json& league : tournamentsIn(answer)) {
                if (number(league, "tipo") != 0 || !league.contains("jornadas") ||
                    !league.value("clasificacion", Json()).is_array())
                    continue;
                SCOPED_TRACE(key + " " + std::to_string(number(league, "id")));
                const Json& rows = league["clasificacion"];
                const auto table = leagueTable(league);
                ASSERT_EQ(rows.size(), table.size());
                for (std::size_t place = 0; place < rows.size(); ++place) {
                    const Json& row = rows[place];
                    const auto& [id, team] = table[place];
                    const std::string who = row.value("nombre", "");
                    EXPECT_EQ(number(row, "id"), id) << "place " << place + 1 << ": " << who;
                    EXPECT_EQ(number(row, "pj"), team.played) << who;
                    EXPECT_EQ(number(row, "pg"), team.won) << who;
                    EXPECT_EQ(number(row, "pe"), team.drawn) << who;
                    EXPECT_EQ(number(row, "pp"), team.lost) << who;
                    EXPECT_EQ(number(row, "gf"), team.scored) << who;
                    EXPECT_EQ(number(row, "gc"), team.conceded) << who;
                    EXPECT_EQ(number(row, "ptos"), team.points()) << who;
                }
                tables[{number(league, "id"), number(league, "jornada_actual")}] = rows;

                const Json award = answer.value("datos", Json::object()).value("recompensa", Json());
                if (!award.is_object())
                    continue;
                long long place = 0;
                for (std::size_t k = 0; k < rows.size(); ++k)
                    if (number(rows[k], "id") == kPlayerId)
                        place = static_cast<long long>(k) + 1;
                EXPECT_EQ(number(award, "posicion"), place) << "the award is the place the table shows";
            }
        }
        // A pack's list shows a league's table as its own record does.
        for (const auto& [key, answer] : fixture.items())
            for (const Json& league : tournamentsIn(answer)) {
                const auto found = tables.find({number(league, "id"), number(league, "jornada_actual")});
                if (number(league, "tipo") != 0 || league.contains("jornadas") || !league.contains("clasificacion") ||
                    found == tables.end())
                    continue;
                EXPECT_EQ(league["clasificacion"], found->second) << key << " " << number(league, "id");
            }
    }
}

TEST(TournamentFixturesTest, GroupTablesAddUpAndAgreeWithTheirRoundsAndWhoWentThrough)
{
    for (const char* name : kTournamentFiles) {
        SCOPED_TRACE(name);
        const Json fixture = fixtureFile(name);
        for (const auto& [key, answer] : fixture.items()) {
            for (const Json& tournament : tournamentsIn(answer)) {
                if (number(tournament, "tipo") != 2)
                    continue;
                SCOPED_TRACE(key + " " + std::to_string(number(tournament, "id")));
                const long long current = number(tournament, "jornada_actual");
                const long long groupRounds = number(tournament, "total_jornadas");
                const Json tables = tournament.value("clasificacion", Json::object());
                const Json rounds = tournament.value("jornadas", Json::object());
                if (current < 0) {
                    EXPECT_FALSE(tables.empty()) << "past its groups, the tournament shows their tables";
                }

                std::set<long long> throughToKnockout;
                for (const auto& [group, rows] : tables.items()) {
                    long long scored = 0, conceded = 0, won = 0, lost = 0;
                    for (const auto& row : rows) {
                        const long long played = number(row, "pj");
                        EXPECT_EQ(number(row, "pg") + number(row, "pe") + number(row, "pp"), played) << group;
                        EXPECT_EQ(number(row, "ptos"), 3 * number(row, "pg") + number(row, "pe")) << group;
                        if (current < 0) {
                            EXPECT_EQ(played, groupRounds) << "every group round played in " << group;
                        }
                        scored += number(row, "gf");
                        conceded += number(row, "gc");
                        won += number(row, "pg");
                        lost += number(row, "pp");
                    }
                    EXPECT_EQ(scored, conceded) << "group " << group << "'s goals";
                    EXPECT_EQ(won, lost) << "group " << group << "'s wins and defeats";
                    for (std::size_t place = 0; place < 2 && place < rows.size(); ++place)
                        throughToKnockout.insert(number(rows[place], "id"));

                    // The group's own rounds, when the record carries them.
                    if (!rounds.contains(group))
                        continue;
                    std::map<long long, Standing> counted;
                    for (const auto& [code, round] : rounds[group].items()) {
                        if (current > 0 && std::stoll(code) >= current)
                            continue; // still to be played
                        for (const auto& [matchKey, match] : round.items()) {
                            if (!match.is_object() || !match.contains("local"))
                                continue;
                            const long long home = number(match["local"], "goles");
                            const long long away = number(match["visitante"], "goles");
                            for (const auto& [side, own, other] :
                                 {std::tuple{"local", home, away}, std::tuple{"visitante", away, home}}) {
                                Standing& team = counted[number(match[side], "id")];
                                ++team.played;
                                team.won += own > other;
                                team.drawn += own == other;
                                team.lost += own < other;
                                team.scored += own;
                                team.conceded += other;
                            }
                        }
                    }
                    for (const auto& row : rows) {
                        const Standing& team = counted[number(row, "id")];
                        const std::string who = row.value("nombre", "");
                        EXPECT_EQ(number(row, "pj"), team.played) << who;
                        EXPECT_EQ(number(row, "pg"), team.won) << who;
                        EXPECT_EQ(number(row, "pe"), team.drawn) << who;
                        EXPECT_EQ(number(row, "gf"), team.scored) << who;
                        EXPECT_EQ(number(row, "gc"), team.conceded) << who;
                        EXPECT_EQ(number(row, "ptos"), team.points()) << who;
                    }
                }

                // The first knockout round the record shows holds the groups' first two.
                for (long long code = kFirstKnockoutRound; code <= kFinal; ++code) {
                    const auto ties = tiesOf(tournament, code);
                    if (ties.empty())
                        continue;
                    std::set<long long> drawn;
                    for (const auto& [tieKey, tie] : ties) {
                        drawn.insert(number(tie["local"], "id"));
                        drawn.insert(number(tie["visitante"], "id"));
                    }
                    if (!tables.empty()) {
                        EXPECT_EQ(drawn, throughToKnockout) << "round " << code << " draws the groups' first two";
                    }
                    break;
                }
            }
        }
    }
}

} // namespace
