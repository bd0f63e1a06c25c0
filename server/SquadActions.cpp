/*
 * Handles the requests that change or query a player's squad: training, improving, choosing a
 * line-up and selling. Each handler takes the footballer or line-up named in the request, refuses
 * early when a rule is not met, and otherwise works through action.player, which holds the record.
 * The field "convocado" is the shared state: it says whether a footballer is free, starting, on
 * the bench, improving or training, and most checks turn on it. Line-up choices are computed on
 * copies of the squad by lineUpForFormation and squadWithStarters, and saveLineUp is the step that
 * stores one. Team strength is recounted after changes that touch the starters.
 */
#include "server/SquadActions.h"

#include "server/PlayerRecord.h"
#include "server/RecordReading.h"
#include "server/TeamSheetActions.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace standin {

namespace {

// Free, starter, bench, improving, training.
enum Playing { kFree = 0, kStarter = 1, kBench = 2, kImproving = 3, kTraining = 4 };

// How much waiting one shield buys off, in seconds. An improvement is dearer to cut short than
// training: an hour left costs 6 shields against 2.
constexpr int kTrainingSecondsPerShield = 1800;
constexpr int kImprovementSecondsPerShield = 600;
// Length of an improvement per level: level 3 takes 5400 seconds, which is 9 shields when finished
// at once.
constexpr int kImprovementSecondsPerLevel = 1800;

// Rounds up, so a started period costs a whole shield: with 1800 seconds per shield, 1 and 1800
// seconds cost 1, 1801 costs 2, and no time left costs nothing.
long long shieldsFor(long long secondsLeft, int secondsPerShield)
{
    return (secondsLeft + secondsPerShield - 1) / secondsPerShield;
}

// The footballer the request names by "jugador", or a refusal.
Json* namedFootballer(ActionContext& action)
{
    // A null result means the refusal is already in the answer, so callers just return.
    Json* player = action.player.footballer(action.field("jugador"));
    if (!player)
        action.refuse(1, "Ese jugador no está en tu plantilla.");
    return player;
}

void train(ActionContext& action)
{
    Json* player = namedFootballer(action);
    if (!player)
        return;
    // A starter must leave the line-up before he can train; one who is improving or already
    // training is busy.
    if (intOf(*player, "convocado") != kFree && intOf(*player, "convocado") != kBench) {
        action.refuse(1, "Ese jugador no puede entrenar ahora.");
        return;
    }
    // The floor of 0.1 keeps a zero or negative setting from breaking the division below.
    const double speed = std::max(0.1, action.configDecimal("config_velocidad_entrenamiento", 1.0));
    const long long fitness = std::clamp<long long>(intOf(*player, "ef"), 0, 100);
    // Each missing fitness point takes one minute at speed 1: fitness 40 needs 60 minutes, 3600
    // seconds, and 1800 at speed 2. At full fitness this gives 0, which the next step raises to
    // the minimum of 60.
    const auto seconds = static_cast<long long>(std::ceil((100.0 - static_cast<double>(fitness)) / speed * 60.0));
    action.player.startTraining(action.field("jugador"), std::max<long long>(60, seconds));
}

void finishTrainingNow(ActionContext& action)
{
    const std::string id = action.field("jugador");
    Json* player = namedFootballer(action);
    if (!player)
        return;
    if (intOf(*player, "convocado") != kTraining) {
        action.refuse(1, "Ese jugador no está entrenando.");
        return;
    }
    // Payment comes first, so a player short of shields is refused with the training still
    // running. With 2000 seconds left the price is 2 shields.
    if (!action.player.spend("escudos", shieldsFor(action.player.trainingSecondsLeft(id), kTrainingSecondsPerShield))) {
        action.refuse(kNoShields);
        return;
    }
    action.player.finishTraining(id);
}

// Ends the training without charging shields, unlike finishTrainingNow.
void stopTraining(ActionContext& action)
{
    if (!namedFootballer(action))
        return;
    action.player.stopTraining(action.field("jugador"));
}

void previewImprovement(ActionContext& action)
{
    Json* player = namedFootballer(action);
    if (!player)
        return;
    // A copy, so looking at an improvement leaves the record as it was. The fallbacks below match
    // those in improve; change both together or the preview will promise other values than the
    // improvement stores.
    Json preview = *player;
    const long long level = std::max<long long>(1, intOf(preview, "nivel"));
    // Fills in the promised values; whatever it leaves out gets a default, such as attack 50
    // becoming 53.
    PlayerRecord::promiseImprovement(preview);
    if (!preview.contains("nuevo_ataque"))
        preview["nuevo_ataque"] = intOf(preview, "ataque") + 3;
    if (!preview.contains("nueva_defensa"))
        preview["nueva_defensa"] = intOf(preview, "defensa") + 3;
    if (intOf(preview, "nuevo_rango") < 1)
        preview["nuevo_rango"] = std::max<long long>(1, intOf(preview, "rango"));
    // Uses the same length as improve, with a level below 1 counted as 1, so the shortest
    // countdown is 1800 seconds.
    preview["countdown_mejora"] = level * kImprovementSecondsPerLevel;
    action.answer = Json{{"status", 0}, {"datos", {{"jugador", preview}}}};
}

void improve(ActionContext& action)
{
    Json* player = namedFootballer(action);
    if (!player)
        return;
    // Unlike train, this accepts a starter, which is why the team's strength may need a recount
    // below.
    if (intOf(*player, "convocado") == kImproving || intOf(*player, "convocado") == kTraining) {
        action.refuse(1, "Ese jugador ya está ocupado.");
        return;
    }
    // Written through the reference, so the promised values stay with the footballer while he
    // improves.
    Json& p = *player;
    PlayerRecord::promiseImprovement(p);
    if (!p.contains("nuevo_ataque"))
        p["nuevo_ataque"] = intOf(p, "ataque") + 3;
    if (!p.contains("nueva_defensa"))
        p["nueva_defensa"] = intOf(p, "defensa") + 3;
    if (intOf(p, "nuevo_rango") < 1)
        p["nuevo_rango"] = std::max<long long>(1, intOf(p, "rango"));
    // Read before the improvement starts, because "convocado" may no longer say starter
    // afterwards.
    const bool wasStarter = intOf(p, "convocado") == kStarter;
    action.player.startImprovement(action.field("jugador"), std::max<long long>(1, intOf(p, "nivel")) * kImprovementSecondsPerLevel);
    if (wasStarter)
        action.player.recountTeamStrength();
    showTheRunInTheSheet(action);
}

void finishImprovementNow(ActionContext& action)
{
    const std::string id = action.field("jugador");
    Json* player = namedFootballer(action);
    if (!player)
        return;
    if (intOf(*player, "convocado") != kImproving) {
        action.refuse(1, "Ese jugador no está mejorando.");
        return;
    }
    // As with training, nothing is finished unless the shields were paid.
    if (!action.player.spend("escudos", shieldsFor(action.player.improvementSecondsLeft(id), kImprovementSecondsPerShield))) {
        action.refuse(kNoShields);
        return;
    }
    action.player.finishImprovement(id);
}

bool availableForLineUp(const Json& footballer)
{
    const long long playing = intOf(footballer, "convocado");
    return playing != kImproving && playing != kTraining;
}

// The squad with the given starters in order and everyone else off the pitch.
Json squadWithStarters(Json squad, const std::vector<std::string>& starters)
{
    // Works on its own copy and clears every starter first, so nobody from the old line-up keeps a
    // place. Bench, improving and training footballers keep their state unless they are named.
    for (auto& [id, footballer] : squad.items()) {
        if (intOf(footballer, "convocado") == kStarter) {
            footballer["convocado"] = kFree;
            footballer["id_pos_campo"] = 0;
        }
    }
    for (std::size_t place = 0; place < starters.size(); ++place) {
        // Indexing would create an entry for an unknown id, so callers must pass ids taken from
        // this squad. Places count from 1 in the order given.
        Json& footballer = squad[starters[place]];
        footballer["convocado"] = kStarter;
        footballer["id_pos_campo"] = static_cast<int>(place + 1);
    }
    return squad;
}

int currentFormation(const Json& squad)
{
    // Builds the formation code from the starters' positions: 4 of position 2, 4 of position 3 and
    // 2 of position 4 give 442. The keeper, position 1, is counted but left out of the code.
    int counts[5] = {0, 0, 0, 0, 0};
    for (const auto& [id, footballer] : squad.items())
        if (intOf(footballer, "convocado") == kStarter)
            if (long long position = intOf(footballer, "posicion"); position >= 1 && position <= 4)
                ++counts[position];
    return counts[2] * 100 + counts[3] * 10 + counts[4];
}

void changeFormation(ActionContext& action)
{
    // The result is shown in the answer and not stored; the record changes when saveLineUp
    // receives the chosen line-up.
    const auto starters = lineUpForFormation(action.player.squad(), static_cast<int>(action.number("tactica")));
    if (starters.empty()) {
        action.refuse(1, "No tienes jugadores para esa táctica.");
        return;
    }
    action.answer["status"] = 0;
    action.answer["datos"]["jugadores"] = squadWithStarters(action.player.squad(), starters);
}

void recommendLineUp(ActionContext& action)
{
    // The starters are cleared first, so the ranking goes by strength alone and not by who plays
    // now. The formation still comes from the real squad; if it cannot be fielded, 442 is tried.
    auto starters = lineUpForFormation(Json(squadWithStarters(action.player.squad(), {})), currentFormation(action.player.squad()));
    if (starters.empty())
        starters = lineUpForFormation(Json(squadWithStarters(action.player.squad(), {})), 442);
    long long attack = 0;
    long long defense = 0;
    for (const auto& id : starters) {
        attack += intOf(action.player.squad()[id], "ataque");
        defense += intOf(action.player.squad()[id], "defensa");
    }
    action.answer = Json{{"status", 0}, {"datos", {{"new_ataque", attack}, {"new_defensa", defense}, {"alineacion", starters}}}};
}

void saveLineUp(ActionContext& action)
{
    const Json ids = base::tryParseJson(action.field("alineacion"));
    std::vector<std::string> starters;
    std::set<std::string> seen;
    bool valid = ids.is_array() && ids.size() == 11;
    int keepers = 0;
    // Ids may arrive as strings or numbers: "17" and 17 both become the text 17. A list of the
    // wrong size is replaced by an empty one, so the loop is skipped.
    for (const auto& entry : valid ? ids : Json::array()) {
        const std::string id = entry.is_string() ? entry.get<std::string>() : entry.dump();
        const Json* footballer = action.player.footballer(id);
        // The insert fails on a repeated id, so one footballer cannot fill two places.
        if (!footballer || !availableForLineUp(*footballer) || !seen.insert(id).second) {
            valid = false;
            break;
        }
        keepers += intOf(*footballer, "posicion") == 1;
        starters.push_back(id);
    }
    if (!valid || keepers != 1) {
        action.refuse(1, "La alineación debe tener once jugadores disponibles y un portero.");
        return;
    }
    action.player.squad() = squadWithStarters(action.player.squad(), starters);
    action.player.recountTeamStrength();
    action.answer = Json{{"status", 0}};
}

void sell(ActionContext& action)
{
    const std::string id = action.field("id_jugador");
    const Json* footballer = action.player.footballer(id);
    if (!footballer) {
        action.refuse(1, "Ese jugador no está en tu plantilla.");
        return;
    }
    // The listed sale price wins when present, even if zero; otherwise it is a tenth of the
    // clause, rounded down: 12345 gives 1234.
    const long long price = footballer->contains("precio_venta") ? intOf(*footballer, "precio_venta")
                                                                  : intOf(*footballer, "clausula") / 10;
    // Price and starter state are read before the erase, after which the pointer must not be used.
    const bool wasStarter = intOf(*footballer, "convocado") == kStarter;
    action.player.squad().erase(id);
    action.player.add("presupuesto", price);
    if (wasStarter)
        action.player.recountTeamStrength();
    showTheRunInTheSheet(action);
}

} // namespace

std::vector<std::string> lineUpForFormation(const Json& squad, int formation)
{
    // Splits the code into digits, indexed by position: 442 gives one keeper, 4, 4 and 2. Index 0
    // is unused. The three outfield lines must add up to ten.
    const int wanted[5] = {0, 1, formation / 100, formation / 10 % 10, formation % 10};
    if (wanted[2] + wanted[3] + wanted[4] != 10)
        return {};
    std::vector<std::string> starters;
    for (int position = 1; position <= 4; ++position) {
        std::vector<std::pair<std::string, const Json*>> candidates;
        for (const auto& [id, footballer] : squad.items())
            if (intOf(footballer, "posicion") == position && availableForLineUp(footballer))
                candidates.emplace_back(id, &footballer);
        // Current starters in their places, then the strongest.
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            const bool aStarts = intOf(*a.second, "convocado") == kStarter;
            const bool bStarts = intOf(*b.second, "convocado") == kStarter;
            if (aStarts != bStarts)
                return aStarts;
            if (aStarts)
                return intOf(*a.second, "id_pos_campo") < intOf(*b.second, "id_pos_campo");
            // Strength is attack plus defence, so 60 and 50 rank above 55 and 54. The stable sort
            // leaves equals in squad order, which keeps the result repeatable.
            return intOf(*a.second, "ataque") + intOf(*a.second, "defensa") >
                   intOf(*b.second, "ataque") + intOf(*b.second, "defensa");
        });
        // One short position fails the whole formation; no partial line-up is returned.
        if (static_cast<int>(candidates.size()) < wanted[position])
            return {};
        for (int i = 0; i < wanted[position]; ++i)
            starters.push_back(candidates[static_cast<std::size_t>(i)].first);
    }
    return starters;
}

// Ties each pair of script and op to its handler.
void addSquadActions(ActionTable& table)
{
    table.add("entrenar", "entrena", train);
    table.add("entrenar", "termina", finishTrainingNow);
    table.add("entrenar", "quita", stopTraining);
    table.add("mejorar_jugador", "simula_mejora", previewImprovement);
    table.add("mejorar_jugador", "mejora", improve);
    table.add("mejorar_jugador", "termina", finishImprovementNow);
    table.add("alineacion", "cambia_tactica", changeFormation);
    table.add("alineacion", "mejor_alineacion", recommendLineUp);
    table.add("alineacion", "guarda_alineacion", saveLineUp);
    table.add("ficha_equipo", "vender", sell);
}

} // namespace standin
