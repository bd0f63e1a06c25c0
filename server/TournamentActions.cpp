#include "server/TournamentActions.h"

#include "server/MatchActions.h"
#include "server/RecordReading.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <tuple>
#include <vector>

namespace standin {

namespace {

// Tournament states ("estado") and cups ("trofeo") as the client reads them.
constexpr long long kUnderWay = 0;
constexpr long long kOpenToEnter = 2;
constexpr long long kLastCup = 3; // 1 gold, 2 silver, 3 bronze
constexpr long long kGroupsAndKnockout = 2;

// The better of two cup numbers, 0 being none.
long long betterCup(long long a, long long b)
{
    if (a <= 0)
        return b;
    if (b <= 0)
        return a;
    return std::min(a, b);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// A standings row before any match.
void clearRow(Json& row)
{
    for (const char* key : {"pj", "pg", "pe", "pp", "gf", "gc", "ptos"})
        row[key] = 0;
}

// A fixture's side as the draw made it, no goals yet.
Json sideOf(const Json& row)
{
    return Json{{"id", row.value("id", Json())}, {"id_equipo", row.value("id_equipo", Json())},
                {"nombre", row.value("nombre", "")}, {"goles", 0}};
}

// A group's rounds, every side meeting every other once (the circle method).
Json groupRounds(const Json& rows)
{
    std::vector<Json> sides(rows.begin(), rows.end());
    if (sides.size() % 2 != 0)
        sides.push_back(Json());
    const std::size_t count = sides.size();
    Json rounds = Json::object();
    for (std::size_t round = 0; round + 1 < count; ++round) {
        Json matches = Json::object();
        int match = 0;
        for (std::size_t i = 0; i < count / 2; ++i) {
            const Json& home = sides[i];
            const Json& away = sides[count - 1 - i];
            if (home.is_null() || away.is_null())
                continue;
            matches["p" + std::to_string(++match)] = {{"local", sideOf(home)}, {"visitante", sideOf(away)}};
        }
        rounds[std::to_string(round + 1)] = matches;
        std::rotate(sides.begin() + 1, sides.end() - 1, sides.end());
    }
    return rounds;
}

// The tournament as a fresh entry finds it: its first round to play, no
// results, the standings at nought. A group tournament starts over in its
// groups, drawn from its standings.
Json freshEntryOf(Json tournament)
{
    tournament["estado"] = kUnderWay;
    tournament["jornada_actual"] = 1;
    tournament["cooldown"] = 0;
    Json& standings = tournament["clasificacion"];
    if (standings.is_array()) {
        for (auto& row : standings)
            clearRow(row);
    } else if (standings.is_object()) {
        for (auto& [group, rows] : standings.items())
            for (auto& row : rows)
                clearRow(row);
    }
    if (intOf(tournament, "tipo") == kGroupsAndKnockout && standings.is_object()) {
        Json rounds = Json::object();
        for (const auto& [group, rows] : standings.items())
            rounds[group] = groupRounds(rows);
        tournament["jornadas"] = rounds;
        return tournament;
    }
    Json& rounds = tournament["jornadas"];
    if (!rounds.is_object())
        return tournament;
    for (auto& [number, round] : rounds.items()) {
        if (!round.is_object())
            continue;
        for (auto& [key, match] : round.items()) {
            if (key == "ultimo_partido") {
                match = Json::object();
                continue;
            }
            for (const char* side : {"local", "visitante"}) {
                if (!match.is_object() || !match.contains(side) || !match[side].is_object())
                    continue;
                match[side]["goles"] = 0;
                match[side].erase("goles_vuelta");
                match[side].erase("jugado");
            }
        }
    }
    return tournament;
}


constexpr long long kLeague = 0;

bool isFinishedLeague(const Json& tournament)
{
    return intOf(tournament, "jornada_actual") > intOf(tournament, "total_jornadas");
}

// A league's standings from its rounds before the one to play: three points a
// win, one a draw; then by goal difference and goals scored.
void recountStandings(Json& league)
{
    Json& rows = league["clasificacion"];
    if (!rows.is_array())
        return;
    for (auto& row : rows)
        clearRow(row);
    auto rowOf = [&rows](const Json& side) -> Json* {
        for (auto& row : rows)
            if (intOf(row, "id") == intOf(side, "id") && intOf(row, "id_equipo") == intOf(side, "id_equipo"))
                return &row;
        return nullptr;
    };
    const long long toPlay = intOf(league, "jornada_actual");
    const Json rounds = league.value("jornadas", Json::object());
    for (const auto& [number, round] : rounds.items()) {
        if (std::atoll(number.c_str()) >= toPlay || !round.is_object())
            continue;
        for (const auto& [key, match] : round.items()) {
            if (!match.is_object() || !match.contains("local") || !match.contains("visitante"))
                continue;
            Json* home = rowOf(match["local"]);
            Json* away = rowOf(match["visitante"]);
            const long long homeGoals = intOf(match["local"], "goles");
            const long long awayGoals = intOf(match["visitante"], "goles");
            for (auto [row, scored, conceded] : {std::tuple{home, homeGoals, awayGoals}, std::tuple{away, awayGoals, homeGoals}}) {
                if (!row)
                    continue;
                Json& r = *row;
                r["pj"] = intOf(r, "pj") + 1;
                r["gf"] = intOf(r, "gf") + scored;
                r["gc"] = intOf(r, "gc") + conceded;
                const char* result = scored > conceded ? "pg" : scored == conceded ? "pe" : "pp";
                r[result] = intOf(r, result) + 1;
                r["ptos"] = intOf(r, "ptos") + (scored > conceded ? 3 : scored == conceded ? 1 : 0);
            }
        }
    }
    std::vector<Json> ordered(rows.begin(), rows.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const Json& a, const Json& b) {
        if (intOf(a, "ptos") != intOf(b, "ptos"))
            return intOf(a, "ptos") > intOf(b, "ptos");
        const long long differenceA = intOf(a, "gf") - intOf(a, "gc");
        const long long differenceB = intOf(b, "gf") - intOf(b, "gc");
        if (differenceA != differenceB)
            return differenceA > differenceB;
        return intOf(a, "gf") > intOf(b, "gf");
    });
    rows = Json(ordered);
}

// The player's fixture of a round; null when he plays none in it.
const Json* playersMatchIn(const Json& round, long long userId)
{
    for (const auto& [key, match] : round.items())
        if (match.is_object() && match.contains("local") && match.contains("visitante") &&
            (intOf(match["local"], "id") == userId || intOf(match["visitante"], "id") == userId))
            return &match;
    return nullptr;
}

// A match payload of the fixtures (a challenge's) dressed as the round's
// fixture: its two sides and their goals, minute by minute.
Json matchOf(const Json& fixtureMatch, const Json& played)
{
    Json match = fixtureMatch;
    Json goals = Json::array();
    int minute = 9;
    for (const char* side : {"local", "visitante"}) {
        const Json& team = played[side];
        for (const char* key : {"id", "id_equipo", "nombre", "goles"})
            match[side][key] = team.value(key, Json());
        const Json squad = match[side].value("plantilla", Json::object());
        const std::string scorer = squad.is_object() && !squad.empty() ? squad.items().begin().key() : "0";
        for (long long goal = 0; goal < intOf(team, "goles"); ++goal) {
            goals.push_back({{"equipo", side}, {"minuto", minute}, {"id_futbolista", std::atoll(scorer.c_str())}});
            minute += 11;
        }
    }
    match["goles"] = goals;
    return match;
}
} // namespace

void TournamentActions::addTo(ActionTable& table)
{
    table.add("torneos", "dame_datos", [this](ActionContext& action) { tournaments(action); });
    table.add("torneos", "terminar_torneo", [this](ActionContext& action) { finish(action); });
    table.add("torneos", "abandonar_torneo", [this](ActionContext& action) {
        // Leaving an entry made again leaves the tournament open to enter.
        if (const auto found = collected_.find(action.number("id_torneo")); found != collected_.end())
            found->second.entry = Json();
        showLists(action);
    });
    table.add("torneos", "disputar_jornada", [this](ActionContext& action) {
        const auto found = collected_.find(action.number("id_torneo"));
        if (found != collected_.end() && found->second.entry.is_object())
            playAgain(action);
        else
            playMatch(action, "config_torneos_coste_partido", 3);
    });
}

bool TournamentActions::answersAlone(const ReceivedRequest& request) const
{
    if (request.script != "torneos" || (request.field("op") != "dame_datos" && request.field("op") != "disputar_jornada"))
        return false;
    const auto found = collected_.find(std::atoll(request.field("id_torneo").c_str()));
    return found != collected_.end() && found->second.played.is_object();
}

void TournamentActions::followThePlayer(Json& tournament) const
{
    const auto found = collected_.find(intOf(tournament, "id"));
    if (found == collected_.end())
        return;
    const Collected& collected = found->second;
    tournament["trofeo"] = betterCup(intOf(tournament, "trofeo"), collected.cup);
    if (!collected.entry.is_object()) {
        tournament["estado"] = kOpenToEnter;
        tournament["jornada_actual"] = 1;
        tournament["cooldown"] = 0;
        return;
    }
    for (const char* key : {"estado", "jornada_actual", "cooldown"})
        tournament[key] = collected.entry.value(key, Json(0));
    if (tournament.contains("clasificacion") || collected.entry.contains("clasificacion"))
        tournament["clasificacion"] = collected.entry.value("clasificacion", Json::array());
}

void TournamentActions::countCups(ActionContext& action, Json& worlds) const
{
    if (collected_.empty() || !worlds.is_array())
        return;
    for (auto& world : worlds) {
        if (!world.is_object() || !world.contains("packs") || !world["packs"].is_array())
            continue;
        for (auto& pack : world["packs"]) {
            if (!pack.is_object() || !pack.contains("trofeos") || !pack["trofeos"].is_string())
                continue;
            const Json list = action.fixture("torneos", "dame_datos", {{"id_pack", textOf(pack.value("id", Json()))}});
            const Json data = list.is_object() ? list.value("datos", Json::object()) : Json::object();
            const Json tournaments = data.is_object() ? data.value("torneos", Json::array()) : Json::array();
            if (!tournaments.is_array())
                continue;
            std::vector<std::string> cups = split(pack.value("trofeos", ""), ',');
            bool changed = false;
            for (std::size_t k = 0; k < tournaments.size() && k < cups.size(); ++k) {
                const auto won = collected_.find(intOf(tournaments[k], "id"));
                if (won == collected_.end() || won->second.cup <= 0)
                    continue;
                cups[k] = std::to_string(betterCup(std::atoll(cups[k].c_str()), won->second.cup));
                changed = true;
            }
            if (!changed)
                continue;
            std::string joined;
            for (const auto& cup : cups)
                joined += (joined.empty() ? "" : ",") + cup;
            pack["trofeos"] = joined;
        }
    }
}

void TournamentActions::enterAgain(ActionContext& action, long long id)
{
    Collected& collected = collected_[id];
    if (!collected.entry.is_object()) {
        collected.entry = freshEntryOf(collected.played);
        collected.entry["trofeo"] = betterCup(intOf(collected.entry, "trofeo"), collected.cup);
    }
    action.answer = Json{{"status", 0}, {"datos", {{"torneo", collected.entry}}}};
}

void TournamentActions::playAgain(ActionContext& action)
{
    Collected& collected = collected_[action.number("id_torneo")];
    Json entry = collected.entry;
    if (intOf(entry, "tipo") != kLeague) {
        action.refuse(1, "Este torneo aún no se puede volver a jugar.");
        return;
    }
    if (isFinishedLeague(entry)) {
        action.refuse(1, "No queda ninguna jornada por jugar en este torneo.");
        return;
    }
    const std::string round = std::to_string(intOf(entry, "jornada_actual"));
    const Json results = collected.played.value("jornadas", Json::object()).value(round, Json::object());
    entry["jornadas"][round] = results;
    entry["jornada_actual"] = intOf(entry, "jornada_actual") + 1;
    recountStandings(entry);
    // The end comes with the standings the award was given for.
    if (isFinishedLeague(entry) && collected.played.contains("clasificacion"))
        entry["clasificacion"] = collected.played["clasificacion"];

    Json answer = {{"status", 0}, {"datos", {{"torneo", entry}, {"eliminado", 0}}}};
    const Json challenge = action.fixture("retos", "lanzar_reto");
    Json source = challenge.is_object() ? challenge.value("datos", Json::object()) : Json::object();
    const Json* played = playersMatchIn(results, action.player.intValue("id"));
    if (Json* fixtureMatch = matchIn(source); fixtureMatch && played)
        answer["datos"]["mi_partido"] = matchOf(*fixtureMatch, *played);
    action.answer = answer;
    if (playMatch(action, "config_torneos_coste_partido", 3))
        collected.entry = entry;
}

void TournamentActions::tournaments(ActionContext& action)
{
    if (!action.field("id_torneo").empty()) {
        const long long id = action.number("id_torneo");
        if (const auto found = collected_.find(id); found != collected_.end() && found->second.played.is_object())
            enterAgain(action, id);
        return;
    }
    showLists(action);
}

void TournamentActions::showLists(ActionContext& action) const
{
    if (!action.answer.contains("datos") || !action.answer["datos"].is_object())
        return;
    Json& data = action.answer["datos"];
    if (data.contains("mundos")) {
        countCups(action, data["mundos"]);
        return;
    }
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
    if (const auto found = collected_.find(id); found != collected_.end()) {
        Collected& collected = found->second;
        if (!collected.entry.is_object() || !isFinishedLeague(collected.entry)) {
            action.refuse(1, "Ya has recogido el premio de este torneo.");
            return;
        }
        // An entry played to its end earns its award again.
        collected.entry = Json();
    }
    const Json data = action.answer.value("datos", Json::object());
    const Json award = data.value("recompensa", Json::object());
    for (const auto& prize : award.value("premio", Json::array()))
        action.player.givePrize(prize);
    const long long place = intOf(award, "posicion");
    Collected& collected = collected_[id];
    collected.cup = betterCup(collected.cup, place >= 1 && place <= kLastCup ? place : 0);
    collected.played = data.value("torneo", Json());
}

} // namespace standin
