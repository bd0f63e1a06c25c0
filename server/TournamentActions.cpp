/*
 * Plays the "torneos" script: listing tournaments, playing rounds, giving awards, skipping
 * cooldowns, leaving and entering again. The fixtures supply a tournament until the player acts on
 * it; from then on kept_ holds his state under the tournament's id. There, entry is a tournament
 * under way, played the one last finished, left marks one abandoned without a finished one, and
 * cup and cooldownSkipped outlast both. A round played fills entry, giveAward() moves it to
 * played, and enterAgain() makes a fresh entry from that. Lists are fixture lists with this state
 * laid over them.
 */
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
constexpr long long kLeague = 0;
constexpr long long kGroupsAndKnockout = 2;
constexpr long long kAwardReady = -10; // the round code of a knockout over

// The better of two cup numbers, 0 being none.
long long betterCup(long long a, long long b)
{
    // Zero or less means no cup and must not win the minimum below: 0 and 3 give 3, while 2 and 3
    // give 2.
    if (a <= 0)
        return b;
    if (b <= 0)
        return a;
    return std::min(a, b);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    // Empty parts between separators are kept, so positions hold, but one after a trailing
    // separator is dropped: "1,0," gives two parts.
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// A standings row before any match.
void clearRow(Json& row)
{
    // Only the counters are reset; the row's id, club and name stay, as the draw and the recount
    // need them.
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
    // With an odd number of sides a null one fills up the pairs, and whoever meets it rests that
    // round.
    if (sides.size() % 2 != 0)
        sides.push_back(Json());
    const std::size_t count = sides.size();
    Json rounds = Json::object();
    // Written as round + 1 < count because count - 1 would wrap around for an empty group. Four
    // sides give three rounds.
    for (std::size_t round = 0; round + 1 < count; ++round) {
        Json matches = Json::object();
        int match = 0;
        // Pairs the list from both ends inwards. Sides A B C D meet as A-D and B-C, then after one
        // rotation (A D B C) as A-C and D-B, then (A C D B) as A-B and C-D.
        for (std::size_t i = 0; i < count / 2; ++i) {
            const Json& home = sides[i];
            const Json& away = sides[count - 1 - i];
            if (home.is_null() || away.is_null())
                continue;
            // Appended, not "p" + ...: GCC 12 warns of an overlapping copy in
            // that concatenation at -O3 (a false -Wrestrict).
            std::string key = "p";
            // Counted apart from i, so a resting side leaves no gap in the keys p1, p2 and so on.
            key += std::to_string(++match);
            matches[key] = {{"local", sideOf(home)}, {"visitante", sideOf(away)}};
        }
        rounds[std::to_string(round + 1)] = matches;
        // The first side stays in place while the last one moves to second. Rotating the whole
        // list instead would repeat pairings.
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
    // An array is a single table; an object holds one table for each group.
    if (standings.is_array()) {
        for (auto& row : standings)
            clearRow(row);
    } else if (standings.is_object()) {
        for (auto& [group, rows] : standings.items())
            for (auto& row : rows)
                clearRow(row);
    }
    // Here "jornadas" is keyed by group first and then by round, and the old rounds are replaced
    // as a whole. Other tournaments keep their draw and lose only the results.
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
            // This key sits among the round's matches but is no fixture with two sides, so it is
            // emptied rather than reset side by side.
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

// Every round played, the award waiting: a league past its last round, a
// knockout past its final.
bool readyForAward(const Json& tournament)
{
    // A league of 10 rounds is over when its round to play reaches 11. Any other type is over only
    // at the exact code.
    if (intOf(tournament, "tipo") == kLeague)
        return intOf(tournament, "jornada_actual") > intOf(tournament, "total_jornadas");
    return intOf(tournament, "jornada_actual") == kAwardReady;
}

// A league round the fixtures only drew, played out: results of the run's
// own, the same for the same tournament and round.
Json playedOut(Json round, long long tournamentId, long long number)
{
    if (!round.is_object())
        return round;
    long long match = 0;
    for (auto& [key, fixture] : round.items()) {
        if (!fixture.is_object() || !fixture.contains("local") || !fixture.contains("visitante"))
            continue;
        // Counts only entries with both sides, so the results depend on a match's position among
        // the real fixtures.
        ++match;
        // Tournament 12, round 2, first match: (12 + 6 + 2) % 4 = 0 at home and (84 + 2 + 3) % 3 =
        // 2 away. Nothing is random, so the same round can be computed again.
        fixture["local"]["goles"] = (tournamentId + number * 3 + match * 2) % 4;
        fixture["visitante"]["goles"] = (tournamentId * 7 + number + match * 3) % 3;
    }
    return round;
}

// The player's final place in a league's standings; 0 when he has no row.
long long finalPlace(const Json& tournament, long long playerId)
{
    // The place is the row's position, so the standings must already be in order. Standings by
    // group are no array and give 0.
    const Json rows = tournament.value("clasificacion", Json::array());
    if (!rows.is_array())
        return 0;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (intOf(rows[k], "id") == playerId)
            return static_cast<long long>(k) + 1;
    return 0;
}

// A league's standings from its rounds before the one to play: three points a
// win, one a draw; then by goal difference and goals scored.
void recountStandings(Json& league)
{
    Json& rows = league["clasificacion"];
    if (!rows.is_array())
        return;
    // Everything is counted again from nought, so calling this twice does not add a match twice.
    for (auto& row : rows)
        clearRow(row);
    // A row must match both manager and club. A side without a row gives null and is passed over
    // below, while its opponent's row still counts the match.
    auto rowOf = [&rows](const Json& side) -> Json* {
        for (auto& row : rows)
            if (intOf(row, "id") == intOf(side, "id") && intOf(row, "id_equipo") == intOf(side, "id_equipo"))
                return &row;
        return nullptr;
    };
    // Rounds below this number count, so the caller has to store a round's results and advance
    // "jornada_actual" before calling.
    const long long toPlay = intOf(league, "jornada_actual");
    const Json rounds = league.value("jornadas", Json::object());
    for (const auto& [number, round] : rounds.items()) {
        // The keys are text and are compared as numbers, since "10" would sort before "2".
        if (std::atoll(number.c_str()) >= toPlay || !round.is_object())
            continue;
        for (const auto& [key, match] : round.items()) {
            if (!match.is_object() || !match.contains("local") || !match.contains("visitante"))
                continue;
            Json* home = rowOf(match["local"]);
            Json* away = rowOf(match["visitante"]);
            const long long homeGoals = intOf(match["local"], "goles");
            const long long awayGoals = intOf(match["visitante"], "goles");
            // Each match is booked twice with the goals swapped. A 2-1 gives the home row a win, 2
            // scored, 1 conceded and three points, and the away row a defeat with 1 scored and 2
            // conceded.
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
    // A stable sort leaves rows level on points, difference and goals scored in the order they had
    // before.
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
    // The pointer returned points into the round passed in, which must outlive its use.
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
    // The minute runs on across both sides, so a 2-1 has home goals at 9 and 20 and the away goal
    // at 31.
    int minute = 9;
    for (const char* side : {"local", "visitante"}) {
        const Json& team = played[side];
        for (const char* key : {"id", "id_equipo", "nombre", "goles"})
            match[side][key] = team.value(key, Json());
        const Json squad = match[side].value("plantilla", Json::object());
        // All of a side's goals go to the first footballer in its squad, or to id 0 when the
        // payload has no squad.
        const std::string scorer = squad.is_object() && !squad.empty() ? squad.items().begin().key() : "0";
        for (long long goal = 0; goal < intOf(team, "goles"); ++goal) {
            goals.push_back({{"equipo", side}, {"minuto", minute}, {"id_futbolista", std::atoll(scorer.c_str())}});
            minute += 11;
        }
    }
    match["goles"] = goals;
    return match;
}
// The tournaments a pack lists, as the fixtures have them.
Json packTournaments(const ActionContext& action, const std::string& packId)
{
    // A fixture without the expected shape gives an empty array, so callers can loop over the
    // result without checking it.
    const Json list = action.fixture("torneos", "dame_datos", {{"id_pack", packId}});
    const Json data = list.is_object() ? list.value("datos", Json::object()) : Json::object();
    const Json tournaments = data.is_object() ? data.value("torneos", Json::array()) : Json::array();
    return tournaments.is_array() ? tournaments : Json::array();
}

// The id of the pack that lists a tournament; empty when none does.
std::string packOf(const ActionContext& action, long long tournamentId)
{
    const Json worlds = action.fixture("torneos", "dame_datos");
    const Json data = worlds.is_object() ? worlds.value("datos", Json::object()) : Json::object();
    // Searches worlds, then their packs, then each pack's own list, and the first pack listing the
    // tournament wins. The list is fetched anew for every pack tried.
    for (const auto& world : data.is_object() ? data.value("mundos", Json::array()) : Json::array()) {
        if (!world.is_object() || !world.contains("packs") || !world["packs"].is_array())
            continue;
        for (const auto& pack : world["packs"]) {
            const std::string packId = textOf(pack.value("id", Json()));
            for (const auto& tournament : packTournaments(action, packId))
                if (intOf(tournament, "id") == tournamentId)
                    return packId;
        }
    }
    return {};
}

// A tournament as its pack lists it (its prize tiers, its cooldown); null
// when no pack does.
Json listedTournament(const ActionContext& action, long long tournamentId)
{
    const std::string packId = packOf(action, tournamentId);
    if (packId.empty())
        return Json();
    for (const auto& tournament : packTournaments(action, packId))
        if (intOf(tournament, "id") == tournamentId)
            return tournament;
    return Json();
}

} // namespace

void TournamentActions::addTo(ActionTable& table)
{
    // The handlers capture this object, so it must outlive any use of the table.
    table.add("torneos", "dame_datos", [this](ActionContext& action) { tournaments(action); });
    table.add("torneos", "terminar_torneo", [this](ActionContext& action) { finish(action); });
    table.add("torneos", "eliminar_cooldown", [this](ActionContext& action) { skipCooldown(action); });
    table.add("torneos", "abandonar_torneo", [this](ActionContext& action) {
        if (intOf(action.answer, "status") != 0)
            return;
        const long long id = action.number("id_torneo");
        // Checked before kept_[id] below, which would create an entry for an unknown tournament.
        if (packOf(action, id).empty()) {
            action.refuse(1, "Ese torneo no está en ningún pack.");
            return;
        }
        // Left, the tournament is open to enter afresh.
        Kept& kept = kept_[id];
        kept.entry = Json();
        // A finished tournament already counts as open to enter again, so the flag is set only
        // when there is none. The cup and a skipped cooldown are not touched.
        kept.left = !kept.played.is_object();
        answerWithPackOf(action, id);
    });
    table.add("torneos", "disputar_jornada", [this](ActionContext& action) { play(action); });
}

bool TournamentActions::answersAlone(const ReceivedRequest& request) const
{
    const std::string op = request.field("op");
    if (request.script != "torneos" || (op != "dame_datos" && op != "disputar_jornada" && op != "terminar_torneo"))
        return false;
    const auto found = kept_.find(std::atoll(request.field("id_torneo").c_str()));
    if (found == kept_.end())
        return false;
    const Kept& kept = found->second;
    // A record holding only a skipped cooldown does not count, because such a tournament is still
    // answered from the fixtures.
    return kept.played.is_object() || kept.entry.is_object() || kept.left;
}

void TournamentActions::followThePlayer(Json& tournament) const
{
    const auto found = kept_.find(intOf(tournament, "id"));
    if (found == kept_.end())
        return;
    const Kept& kept = found->second;
    // The fixture may already show a cup; the player's own replaces it only if better.
    tournament["trofeo"] = betterCup(intOf(tournament, "trofeo"), kept.cup);
    if (kept.cooldownSkipped)
        tournament["cooldown"] = 0;
    // For a tournament under way the entry's values win, its cooldown included, even over the zero
    // set just above.
    if (kept.entry.is_object()) {
        for (const char* key : {"estado", "jornada_actual", "cooldown"})
            tournament[key] = kept.entry.value(key, Json(0));
        if (tournament.contains("clasificacion") || kept.entry.contains("clasificacion"))
            tournament["clasificacion"] = kept.entry.value("clasificacion", Json::array());
        return;
    }
    // Finished or left, it is listed as open from its first round, with no wait.
    if (kept.played.is_object() || kept.left) {
        tournament["estado"] = kOpenToEnter;
        tournament["jornada_actual"] = 1;
        tournament["cooldown"] = 0;
    }
}

void TournamentActions::countCups(ActionContext& action, Json& worlds) const
{
    if (kept_.empty() || !worlds.is_array())
        return;
    for (auto& world : worlds) {
        if (!world.is_object() || !world.contains("packs") || !world["packs"].is_array())
            continue;
        for (auto& pack : world["packs"]) {
            if (!pack.is_object() || !pack.contains("trofeos") || !pack["trofeos"].is_string())
                continue;
            // The k-th number in "trofeos" belongs to the k-th tournament of the pack's list. With
            // "0,3,0" and gold won in the second, the text becomes "0,1,0".
            const Json tournaments = packTournaments(action, textOf(pack.value("id", Json())));
            std::vector<std::string> cups = split(pack.value("trofeos", ""), ',');
            bool changed = false;
            // Stops at the shorter of the two, so a cup without a tournament, or the reverse, is
            // left alone.
            for (std::size_t k = 0; k < tournaments.size() && k < cups.size(); ++k) {
                const auto won = kept_.find(intOf(tournaments[k], "id"));
                if (won == kept_.end() || won->second.cup <= 0)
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
    Kept& kept = kept_[id];
    // An entry already under way is answered as it stands; making a fresh one would wipe the
    // rounds played.
    if (!kept.entry.is_object()) {
        Json base = kept.played;
        // The finished tournament is preferred as the base, and the fixture is fetched only for
        // one left before it was ever finished.
        if (!base.is_object()) {
            const Json fixture = action.fixture("torneos", "dame_datos", {{"id_torneo", std::to_string(id)}});
            base = fixture.is_object() ? fixture.value("datos", Json::object()).value("torneo", Json()) : Json();
        }
        if (!base.is_object()) {
            action.refuse(1, "Este torneo ya no se puede jugar.");
            return;
        }
        kept.entry = freshEntryOf(base);
        // The base may carry an older cup than the one won since, so the better is written in.
        kept.entry["trofeo"] = betterCup(intOf(kept.entry, "trofeo"), kept.cup);
        kept.left = false;
    }
    action.answer = Json{{"status", 0}, {"datos", {{"torneo", kept.entry}}}};
}

void TournamentActions::play(ActionContext& action)
{
    const long long id = action.number("id_torneo");
    // Three cases, in this order: an entry is played on by the run, a finished or left tournament
    // must first be entered again, and one not yet touched takes its round from the fixture
    // answer.
    if (const auto found = kept_.find(id); found != kept_.end() && found->second.entry.is_object()) {
        playOn(action, id);
        return;
    }
    if (const auto found = kept_.find(id); found != kept_.end() && (found->second.played.is_object() || found->second.left)) {
        action.refuse(1, "Entra de nuevo en el torneo para jugarlo.");
        return;
    }
    // When this returns false nothing is kept, so the tournament stays untouched.
    if (!playMatch(action, "config_torneos_coste_partido", 3))
        return;
    const Json data = action.answer.value("datos", Json::object());
    const Json tournament = data.is_object() ? data.value("torneo", Json()) : Json();
    if (!tournament.is_object())
        return;
    // From now on the run holds the tournament as this round left it.
    kept_[id].entry = tournament;
    // Has to follow the assignment above, because giveAward() clears the entry and files the
    // tournament as played.
    if (data.contains("recompensa") && data["recompensa"].is_object())
        giveAward(action, id, tournament, data["recompensa"]);
}

void TournamentActions::playOn(ActionContext& action, long long id)
{
    Kept& kept = kept_[id];
    // The round is worked out on a copy, so a match that does not go through leaves the kept entry
    // at the same round.
    Json entry = kept.entry;
    if (readyForAward(entry)) {
        action.refuse(1, "No queda ninguna jornada por jugar en este torneo.");
        return;
    }
    // Only leagues have later rounds drawn in advance that can be played out here.
    if (intOf(entry, "tipo") != kLeague) {
        action.refuse(1, "La siguiente ronda de este torneo aún no se ha sorteado.");
        return;
    }
    const long long number = intOf(entry, "jornada_actual");
    const std::string round = std::to_string(number);
    const Json drawn = entry.value("jornadas", Json::object()).value(round, Json::object());
    // A league finished before repeats the results it had then; otherwise they are computed from
    // the tournament and round numbers.
    const Json results = kept.played.is_object()
                             ? kept.played.value("jornadas", Json::object()).value(round, Json::object())
                             : playedOut(drawn, id, number);
    entry["jornadas"][round] = results;
    // Advanced before the recount, which counts only earlier rounds: after playing round 3 this is
    // 4, and rounds 1 to 3 count.
    entry["jornada_actual"] = number + 1;
    recountStandings(entry);
    // The end comes with the standings the award was given for.
    if (readyForAward(entry) && kept.played.contains("clasificacion"))
        entry["clasificacion"] = kept.played["clasificacion"];

    Json answer = {{"status", 0}, {"datos", {{"torneo", entry}, {"eliminado", 0}}}};
    const Json challenge = action.fixture("retos", "lanzar_reto");
    Json source = challenge.is_object() ? challenge.value("datos", Json::object()) : Json::object();
    // Without a fixture for the player in this round, or a match in the challenge payload, the
    // answer goes out without "mi_partido".
    const Json* played = playersMatchIn(results, action.player.intValue("id"));
    if (Json* fixtureMatch = matchIn(source); fixtureMatch && played)
        answer["datos"]["mi_partido"] = matchOf(*fixtureMatch, *played);
    action.answer = answer;
    if (!playMatch(action, "config_torneos_coste_partido", 3))
        return;
    // Stored only now that the match went through.
    kept.entry = entry;
    if (!readyForAward(entry))
        return;
    // The last round brings its award in the same answer, so a later "terminar_torneo" is refused
    // as already collected.
    const Json award = awardFor(action, entry);
    action.answer["datos"]["recompensa"] = award;
    giveAward(action, id, entry, award);
}

Json TournamentActions::awardFor(ActionContext& action, const Json& tournament) const
{
    const std::string id = textOf(tournament.value("id", Json()));
    // An award the fixtures hold for this tournament is used as it is; otherwise one is made from
    // the player's final place.
    const Json fixture = action.fixture("torneos", "terminar_torneo", {{"id_torneo", id}});
    const Json data = fixture.is_object() ? fixture.value("datos", Json::object()) : Json::object();
    if (data.is_object() && data.contains("recompensa") && data["recompensa"].is_object())
        return data["recompensa"];
    const long long place = finalPlace(tournament, action.player.intValue("id"));
    Json award = {{"posicion", place}, {"nombre", tournament.value("nombre", "")}, {"premio", Json::array()}};
    static const char* const tiers[] = {"oro", "plata", "bronce"};
    // Keeps the index within the three tiers: place 2 reads tiers[1], "plata". Without a row, or
    // below third, the prize list stays empty.
    if (place >= 1 && place <= kLastCup) {
        const Json listed = listedTournament(action, intOf(tournament, "id"));
        const Json prizes = listed.value("recompensas", Json::object());
        if (prizes.is_object() && prizes.contains(tiers[place - 1]) && prizes[tiers[place - 1]].is_array())
            award["premio"] = prizes[tiers[place - 1]];
    }
    return award;
}

void TournamentActions::giveAward(ActionContext& action, long long id, const Json& tournament, const Json& award)
{
    for (const auto& prize : award.value("premio", Json::array()))
        action.player.givePrize(prize);
    const long long place = intOf(award, "posicion");
    Kept& kept = kept_[id];
    // A place outside the first three counts as no cup and leaves an earlier one standing: fourth
    // after a silver keeps 2.
    kept.cup = betterCup(kept.cup, place >= 1 && place <= kLastCup ? place : 0);
    // Filing the tournament as played and clearing the entry is what stops the same award from
    // being given twice.
    kept.played = tournament;
    kept.entry = Json();
    kept.left = false;
}

void TournamentActions::tournaments(ActionContext& action)
{
    // With "id_torneo" the request is for one tournament; without it, for a list. A tournament
    // with no entry, finished or left state keeps its fixture answer.
    if (!action.field("id_torneo").empty()) {
        const long long id = action.number("id_torneo");
        const auto found = kept_.find(id);
        if (found == kept_.end())
            return;
        if (found->second.entry.is_object()) {
            Json tournament = found->second.entry;
            tournament["trofeo"] = betterCup(intOf(tournament, "trofeo"), found->second.cup);
            action.answer = Json{{"status", 0}, {"datos", {{"torneo", tournament}}}};
        } else if (found->second.played.is_object() || found->second.left) {
            enterAgain(action, id);
        }
        return;
    }
    showLists(action);
}

void TournamentActions::showLists(ActionContext& action) const
{
    if (!action.answer.contains("datos") || !action.answer["datos"].is_object())
        return;
    Json& data = action.answer["datos"];
    // A list of worlds shows only cups for each pack, whereas a pack's list shows every
    // tournament's full state.
    if (data.contains("mundos")) {
        countCups(action, data["mundos"]);
        return;
    }
    if (!data.contains("torneos") || !data["torneos"].is_array())
        return;
    for (auto& tournament : data["torneos"])
        followThePlayer(tournament);
    // An empty list must stop here, since the upper bound would be -1 and std::clamp needs its
    // bounds in order.
    if (action.field("ultimo_torneo").empty() || data["torneos"].empty())
        return;
    const auto last = static_cast<long long>(data["torneos"].size()) - 1;
    // Among three tournaments, a request for 7 becomes 2, the last valid index.
    data["ultimo_torneo"] = std::clamp(action.number("ultimo_torneo"), 0LL, last);
}

void TournamentActions::finish(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0)
        return;
    const long long id = action.number("id_torneo");
    if (const auto found = kept_.find(id); found != kept_.end()) {
        const Kept& kept = found->second;
        // An entry can wait here with its award still due when the round that ended it came
        // without a "recompensa".
        if (kept.entry.is_object() && readyForAward(kept.entry)) {
            const Json tournament = kept.entry;
            const Json award = awardFor(action, tournament);
            action.answer = Json{{"status", 0}, {"datos", {{"torneo", tournament}, {"recompensa", award}}}};
            giveAward(action, id, tournament, award);
            return;
        }
        if (kept.entry.is_object()) {
            action.refuse(1, "Este torneo aún no ha terminado.");
            return;
        }
        if (kept.played.is_object() || kept.left) {
            action.refuse(1, "Ya has recogido el premio de este torneo.");
            return;
        }
    }
    // With no entry, finished or left state kept, the fixture's own ending is taken as the
    // player's. Its prizes are credited, and the tournament it carries is filed so that a second
    // call is refused.
    const Json data = action.answer.value("datos", Json::object());
    giveAward(action, id, data.value("torneo", Json()), data.value("recompensa", Json::object()));
}

void TournamentActions::skipCooldown(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0)
        return;
    const long long id = action.number("id_torneo");
    Json listed = listedTournament(action, id);
    if (!listed.is_object()) {
        action.refuse(1, "Ese torneo no está en ningún pack.");
        return;
    }
    // Laid over the listing before the check, so a cooldown already skipped reads 0 and is not
    // paid for again.
    followThePlayer(listed);
    if (intOf(listed, "cooldown") <= 0) {
        action.refuse(1, "Este torneo ya está abierto.");
        return;
    }
    // The price comes from the pack's listing. This is the last check, so no refusal follows a
    // payment.
    if (!action.player.spend("escudos", intOf(listed, "coste_cooldown"))) {
        action.refuse(kNoShields);
        return;
    }
    kept_[id].cooldownSkipped = true;
    answerWithPackOf(action, id);
}

void TournamentActions::answerWithPackOf(ActionContext& action, long long id) const
{
    // Both callers have made sure that a pack lists the tournament, so packOf() finds one here.
    action.answer = action.fixture("torneos", "dame_datos", {{"id_pack", packOf(action, id)}});
    if (!action.answer.is_object() || !action.answer.contains("datos"))
        return;
    showLists(action);
    Json& list = action.answer["datos"]["torneos"];
    // Runs after showLists(), which may have set "ultimo_torneo" from the request, so the index of
    // the tournament acted on wins.
    for (std::size_t k = 0; list.is_array() && k < list.size(); ++k)
        if (intOf(list[k], "id") == id)
            action.answer["datos"]["ultimo_torneo"] = k;
}

} // namespace standin
