/*
 * Runs the sprint rounds over a copy of the fixture's list that is taken once and then changed by
 * enrolling, playing and collecting. Each action first lets a failed fixture answer through
 * untouched, then finds the round by id and checks its state before anything is spent or paid. A
 * match moves the round's points, position and category, and that category later decides which
 * prizes are collected.
 */
#include "server/SprintActions.h"

#include "server/MatchActions.h"
#include "server/RecordReading.h"

#include <algorithm>

namespace standin {

namespace {

// Round states ("status") the actions move between.
constexpr long long kRoundOpen = 2;     // running, the player not enrolled
constexpr long long kRoundEntered = 3;  // running, the player enrolled
constexpr long long kPrizeWaiting = 4;  // over, the category's prize to collect
constexpr long long kPrizeCollected = 5;

// Prize types beyond the balances' (PlayerRecord::givePrize).
constexpr long long kPrizeFootballer = 9;

// The category whose range of ranking positions holds `position`; empty
// when none does.
std::string categoryAt(const Json& round, long long position)
{
    // Both ends of a range count, and the first range that fits wins.
    for (const auto& tier : round.value("premios", Json::array()))
        if (position >= intOf(tier, "posicion_inicio") && position <= intOf(tier, "posicion_fin"))
            return tier.value("categoria", "");
    return {};
}

// The prizes of the round's own category.
Json prizesOf(const Json& round)
{
    // Uses the category stored in the round, which standAfterTheMatch() may have moved since the
    // fixture was read.
    const std::string category = round.value("categoria", "");
    for (const auto& tier : round.value("premios", Json::array()))
        if (tier.value("categoria", "") == category)
            return tier.value("premios", Json::array());
    return Json::array();
}

// The fixture's summary moves the round's standing by what it reports (the
// points won, the places climbed) from where the run has it, and the round
// takes the standing the summary then tells the player.
void standAfterTheMatch(Json& round, Json& summary)
{
    // Only the differences in the summary matter once the player has a place. A round at 120
    // points and position 40, with a summary going from 10 to 13 points and from 25th to 20th,
    // ends at 123 points and position 35. A climb past the top stops at 1, and a negative climb
    // moves the player down.
    const long long points = intOf(round, "puntos");
    const long long position = intOf(round, "posicion_ranking");
    const long long won = intOf(summary, "ptos_actual") - intOf(summary, "ptos_anterior");
    const long long climbed = intOf(summary, "posicion_anterior_ranking") - intOf(summary, "posicion_ranking");
    // A first match gives the place the fixture reports.
    const long long newPosition =
        position > 0 ? std::max(1LL, position - climbed) : std::max(1LL, intOf(summary, "posicion_ranking"));
    // The round's own ranges decide the category; the summary's is used only when no range holds
    // the new position.
    std::string category = categoryAt(round, newPosition);
    if (category.empty())
        category = summary.value("categoria_ranking", "");

    // The summary is rewritten before the round because its "previous" category is read from the
    // round's old value. The differences above had to be taken first, as these lines overwrite
    // their sources.
    summary["ptos_anterior"] = points;
    summary["ptos_actual"] = points + won;
    summary["posicion_anterior_ranking"] = position;
    summary["posicion_ranking"] = newPosition;
    summary["categoria_anterior_ranking"] = round.value("categoria", "");
    summary["categoria_ranking"] = category;

    round["puntos"] = points + won;
    round["posicion_ranking"] = newPosition;
    round["categoria"] = category;
}

} // namespace

void SprintActions::addTo(ActionTable& table)
{
    table.add("sprints", "dame_datos", [this](ActionContext& action) { rounds(action); });
    table.add("sprints", "inscribir", [this](ActionContext& action) { enrol(action); });
    table.add("sprints", "jugar_partido", [this](ActionContext& action) { play(action); });
    table.add("sprints", "recoger_premio", [this](ActionContext& action) { collect(action); });
}

bool SprintActions::keepRounds(ActionContext& action)
{
    // Later calls keep the changed rounds instead of reading the fixture again, which would undo
    // enrolments and results. After a failed read nothing is stored, so the next request tries
    // again.
    if (rounds_.is_array())
        return true;
    const Json answer = action.fixture("sprints", "dame_datos");
    if (intOf(answer, "status") != 0 || !answer.contains("datos") || !answer["datos"].contains("rondas") ||
        !answer["datos"]["rondas"].is_array())
        return false;
    rounds_ = answer["datos"]["rondas"];
    return true;
}

Json* SprintActions::roundOf(const std::string& roundId)
{
    // Ids are compared as text, so a numeric id in the fixture matches the form field. The pointer
    // leads into rounds_, and changes through it last for the run.
    for (auto& round : rounds_)
        if (textOf(round.value("id", Json())) == roundId)
            return &round;
    return nullptr;
}

void SprintActions::showRounds(ActionContext& action) const
{
    action.answer["datos"]["rondas"] = rounds_;
}

void SprintActions::rounds(ActionContext& action)
{
    if (intOf(action.answer, "status") == 0 && keepRounds(action))
        showRounds(action);
}

void SprintActions::enrol(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0 || !keepRounds(action))
        return;
    Json* round = roundOf(action.field("id_sprint"));
    if (!round || intOf(*round, "status") != kRoundOpen) {
        action.refuse(1, "Ese sprint no admite inscripciones.");
        return;
    }
    // Energy is spent only after the round is known to be open, and the state changes only if the
    // spending succeeds, so a refusal leaves the round open to enrol in later.
    if (!action.player.spendEnergy(static_cast<int>(intOf(*round, "coste_energia")))) {
        action.refuse(kNoEnergy);
        return;
    }
    (*round)["status"] = kRoundEntered;
    showRounds(action);
}

void SprintActions::play(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0 || !keepRounds(action))
        return;
    Json* round = roundOf(action.field("id_sprint"));
    // Only a known round can be refused here. With an id the run does not have, the match is still
    // played below, but no standing is updated.
    if (round && intOf(*round, "status") != kRoundEntered) {
        action.refuse(1, "No estás inscrito en ese sprint.");
        return;
    }
    if (!playMatch(action, "config_reto_coste_energia", 5) || !round)
        return;
    // A reference into the answer, so the summary rewritten below is the one the client receives.
    Json& sprint = action.answer["datos"]["sprint"];
    const std::string rivalId = action.field("id_rival");
    for (auto& rival : (*round)["rivales"])
        if (textOf(rival.value("id", Json())) == rivalId)
            rival["estado"] = intOf(sprint, "resultado_status");
    // Without a summary the rival's result is still kept, but points and position do not move.
    if (sprint.contains("resumen_sprint") && sprint["resumen_sprint"].is_object())
        standAfterTheMatch(*round, sprint["resumen_sprint"]);
}

void SprintActions::collect(ActionContext& action)
{
    if (intOf(action.answer, "status") != 0 || !keepRounds(action))
        return;
    Json* round = roundOf(action.field("id_sprint"));
    if (!round || intOf(*round, "status") != kPrizeWaiting) {
        action.refuse(1, "No hay premio que recoger en ese sprint.");
        return;
    }
    // A footballer joins the squad through sign(), as the balances cannot hold him; one without
    // "datos" goes to givePrize() like the other prizes. The state set afterwards makes a second
    // collection fail the check above.
    for (const auto& prize : prizesOf(*round)) {
        if (intOf(prize, "tipo") == kPrizeFootballer && prize.contains("datos"))
            action.player.sign(prize["datos"]);
        else
            action.player.givePrize(prize);
    }
    (*round)["status"] = kPrizeCollected;
}

} // namespace standin
