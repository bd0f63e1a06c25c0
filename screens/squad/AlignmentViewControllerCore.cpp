/*
 * Keeps the squad divided into starters, bench and the rest, and exchanges the line-up with the
 * server. An answer goes through fillControllerWithDictionary, which empties the lists, puts the
 * footballers among the unused ones, sorts them by playing state and then reports that loading has
 * finished. Beside the live lists stands a snapshot of the saved line-up, used to tell whether
 * there is anything to save and to undo an edit. The flag tacticChanged_ links the steps: while it
 * is set, players come from the answer instead of the shared squad, and the snapshot is left
 * alone.
 */
#include "screens/squad/AlignmentViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/TipsView.h"
#include "screens/squad/RecomendedLineUpOverlay.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/squad/records/UserAlignment.h"

#include <algorithm>
#include <iostream>
#include <set>

using namespace VSMSafeAccess;

namespace {

// Both 0 and 99 let the lists be refilled; after any other status they stay as they are on screen.
bool isAnswerToRefillFrom(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    return status == 0 || status == 99;
}

// Moves every record of `from` that `goesTo` sends somewhere to that list,
// in the order they are met.
template <class Destination>
void sortOut(FootballersList& from, Destination goesTo)
{
    // The loop walks a copy, because removing from the list being walked would upset the
    // iteration. The copy also keeps each record alive while it changes lists.
    const FootballersList::Records records = from.allFootballers();
    for (const auto& footballer : records)
        if (FootballersList* to = goesTo(*footballer)) {
            to->addFootballer(footballer);
            from.removeFootballer(footballer);
        }
}

} // namespace

AlignmentViewControllerCore::AlignmentViewControllerCore(std::string nibName)
    : KLViewController(std::move(nibName)), alignment_(std::make_shared<UserAlignment>()),
      alignmentCopy_(std::make_shared<UserAlignment>()), unusedFootballers_(std::make_shared<FootballersList>()),
      benchFootballers_(std::make_shared<FootballersList>())
{
}

std::string AlignmentViewControllerCore::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "alineacion");
}

void AlignmentViewControllerCore::viewWillAppear(bool animated)
{
    KLViewController::viewWillAppear(animated);
    refreshController();
}

// ---- requests

void AlignmentViewControllerCore::refreshController()
{
    VSMRequestManager::requestToPHPName(
        kScript, VSMRequestArgs{{"op", "dame_datos"}},
        base::bindWeak(this, [](AlignmentViewControllerCore& core, const Json& answer) {
            core.fillControllerWithDictionary(answer);
        }));
}

void AlignmentViewControllerCore::tacticSelected(int tactic)
{
    // Set before the request because the refill reads it: the players are then taken from the
    // answer, and the snapshot keeps the line-up from before the change, which so remains unsaved.
    tacticChanged_ = true;
    VSMRequestManager::requestToPHPName(
        kScript, VSMRequestArgs{{"op", "cambia_tactica"}, {"tactica", tactic}},
        base::bindWeak(this, [](AlignmentViewControllerCore& core, const Json& answer) {
            core.fillControllerWithDictionary(answer);
        }));
}

void AlignmentViewControllerCore::getDataRecomendedAlignment()
{
    VSMRequestManager::requestToPHPName(
        kScript, VSMRequestArgs{{"op", "mejor_alineacion"}},
        base::bindWeak(this, [](AlignmentViewControllerCore& core, const Json& answer) {
            auto overlay = RecomendedLineUpOverlay::make();
            // The overlay gets a weak pointer, so it does not own the screen. shared_from_this
            // needs the screen to be held by a shared_ptr already.
            overlay->setDelegate(std::weak_ptr<RecomendedSelectionDelegate>(
                std::static_pointer_cast<AlignmentViewControllerCore>(core.shared_from_this())));
            overlay->initWithNewData(answer);
            overlay->show();
        }));
}

void AlignmentViewControllerCore::saveCurrentAlignment()
{
    if (!alignment_->isValidAlignment()) {
        showInvalidAlignmentMessage();
        return;
    }
    // With the same starters as the saved copy nothing is sent. updateAlignment still sorts the
    // lists and, when no formation change is pending, renews the snapshot.
    if (alignment_->compareIdenticFootballerListWithFootballerList(*alignmentCopy_)) {
        updateAlignment();
        return;
    }
    VSMRequestManager::requestToPHPName(
        kScript, VSMRequestArgs{{"op", "guarda_alineacion"}, {"alineacion", alignmentJSONText()}},
        base::bindWeak(this, [](AlignmentViewControllerCore& core, const Json& answer) {
            if (isAnswerToRefillFrom(answer))
                core.fillControllerWithDictionary(answer);
            // Cleared after the refill, not before, since takeFootballers reads the flag to choose
            // where the players come from.
            core.tacticChanged_ = false;
        }));
}

void AlignmentViewControllerCore::recomendedSelectedWithNewData(const Json& newData)
{
    const Json& datos = vsm_dictRefForKey(newData, "datos");
    // A missing "alineacion" becomes a null value, which the check below turns down because it is
    // not an array.
    const Json ids = datos.is_object() ? datos.value("alineacion", Json()) : Json();
    // A recommendation that is no line-up of this squad would be refused by
    // the server at best; the line-up on screen stays.
    if (!isRecommendedLineUpOfSquad(ids)) {
        std::clog << "[AlignmentViewController] the recommended line-up is not eleven cards of the squad: "
                  << ids.dump() << "\n";
        showInvalidAlignmentMessage();
        return;
    }
    VSMRequestManager::requestToPHPName(
        kScript, VSMRequestArgs{{"op", "guarda_alineacion"}, {"alineacion", ids.dump()}},
        base::bindWeak(this, [newData](AlignmentViewControllerCore& core, const Json& answer) {
            // The save's own answer serves just for its status; the screen is filled from the
            // recommendation that was checked before sending.
            if (isAnswerToRefillFrom(answer))
                core.fillControllerWithDictionary(newData);
            core.tacticChanged_ = false;
        }));
}

bool AlignmentViewControllerCore::isRecommendedLineUpOfSquad(const Json& ids) const
{
    if (!ids.is_array() || ids.size() != 11)
        return false;
    // Cards from all three lists count as known, so a recommendation may bring in someone from the
    // bench or the unused.
    std::set<int> known;
    const FootballersList* lists[] = {alignment_.get(), unusedFootballers_.get(), benchFootballers_.get()};
    for (const FootballersList* list : lists)
        for (const auto& footballer : list->allFootballers())
            known.insert(footballer->idUserFootballer());
    std::set<int> seen;
    for (const Json& id : ids) {
        // Ids may arrive as text or as whole numbers. Anything else, such as null or a fraction,
        // is refused before it is converted.
        if (!id.is_string() && !id.is_number_integer())
            return false;
        const int card = vsm_intValue(id);
        // insert reports false for an id already seen, so eleven entries with card 7 twice fail at
        // the second 7.
        if (!known.count(card) || !seen.insert(card).second)
            return false;
    }
    return true;
}

// ---- filling

void AlignmentViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    // All three lists are emptied first: the new records enter through the unused list, and an old
    // starter left behind would stay beside his new record.
    unusedFootballers_->removeAllFootballers();
    alignment_->removeAllFootballers();
    benchFootballers_->removeAllFootballers();
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    takeFootballers(datos);

    // An answer without "tacticas" keeps the formations offered so far.
    if (datos.is_object() && datos.contains("tacticas")) {
        const Json& tactics = datos["tacticas"];
        if (tactics.is_array())
            arrayTactics_ = tactics;
        else
            std::clog << "[AlignmentViewController] \"tacticas\" is not a list; the formations offered stay\n";
    }
    // Sorting comes before requestFinishedLoading, which draws from the sorted lists.
    updateAlignment();
    requestFinishedLoading();
    TipsView::checkAndShowTipsWithSection(kTipsSection);
}

void AlignmentViewControllerCore::takeFootballers(const Json& datos)
{
    if (tacticChanged_) {
        const Json& players = vsm_dictRefForKey(datos, "jugadores");
        if (players.is_object() && !players.empty()) {
            // The flag stays set on this path, so updateAlignment does not take the unsaved
            // formation for the saved one.
            unusedFootballers_->fillwithFootballersList(*FootballersList::initWithFootballersDictionary(
                players, Footballer::kTypeOwnSquad, FootballersList::kOrderByPlace));
            return;
        }
        // A refused change brings no players: the line-up stays the saved one,
        // drawn from the squad, and no change is pending any more.
        std::clog << "[AlignmentViewController] the formation change brought no players; the squad is shown\n";
        // Clearing the flag here, before updateAlignment runs, lets the snapshot be taken again
        // from the squad.
        tacticChanged_ = false;
    }
    const auto& squad = UserManager::sharedManager().footballersList();
    if (!squad)
        return;
    for (const auto& footballer : squad->allFootballers())
        if (footballer->isTraining())
            squad->updateFootballersListWithFootballer(footballer);
    // The squad came in place order; a line-up changed here since keeps its
    // records, so the order is taken again from their places.
    FootballersList::Records records = squad->allFootballers();
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return FootballersList::compareFootballersByPlace(*a, *b);
    });
    unusedFootballers_->fillWithFootballersArray(records);
}

void AlignmentViewControllerCore::updateAlignment()
{
    sortByPlayingState();
    // The snapshot is renewed only with no formation change pending. savedStates_ holds the values
    // themselves next to each record, because an edit overwrites them inside the record.
    if (!tacticChanged_) {
        alignmentCopy_->fillwithUserAlignment(*alignment_);
        savedStates_.clear();
        const FootballersList* lists[] = {alignment_.get(), benchFootballers_.get(), unusedFootballers_.get()};
        for (const FootballersList* list : lists)
            for (const auto& footballer : list->allFootballers())
                savedStates_.push_back({footballer, footballer->playing(), footballer->positionInField()});
    }
    updateUserValuesWithFactors();
}

void AlignmentViewControllerCore::sortByPlayingState()
{
    FootballersList& unused = *unusedFootballers_;
    FootballersList& starters = *alignment_;
    FootballersList& bench = *benchFootballers_;
    // Starting is tested before the bench state. A record that moves lands in the list its state
    // asks for, so the later passes leave it there: a starter whose playing() became 2 goes to the
    // bench in the second pass and stays in the third.
    sortOut(unused, [&](const Footballer& f) -> FootballersList* {
        return f.isTitular() ? &starters : f.playing() == 2 ? &bench : nullptr;
    });
    // Anything neither starting nor on the bench (free, improving, training)
    // is one of the others.
    sortOut(starters, [&](const Footballer& f) -> FootballersList* {
        return f.isTitular() ? nullptr : f.playing() == 2 ? &bench : &unused;
    });
    sortOut(bench, [&](const Footballer& f) -> FootballersList* {
        return f.isTitular() ? &starters : f.playing() == 2 ? nullptr : &unused;
    });
}

AlignmentViewControllerCore::States AlignmentViewControllerCore::currentStates() const
{
    // Keyed by card id rather than by record, so the states can be laid on new records after a
    // refill.
    States states;
    const FootballersList* lists[] = {alignment_.get(), benchFootballers_.get(), unusedFootballers_.get()};
    for (const FootballersList* list : lists)
        for (const auto& footballer : list->allFootballers())
            states[footballer->idUserFootballer()] = {footballer->playing(), footballer->positionInField()};
    return states;
}

bool AlignmentViewControllerCore::reapplyStates(const States& states)
{
    bool changed = false;
    const FootballersList* lists[] = {alignment_.get(), benchFootballers_.get(), unusedFootballers_.get()};
    for (const FootballersList* list : lists)
        for (const auto& footballer : list->allFootballers()) {
            // A footballer without a noted state keeps the one he has.
            const auto it = states.find(footballer->idUserFootballer());
            if (it == states.end())
                continue;
            const auto [playing, place] = it->second;
            // Who trains or improves now cannot start, whatever the edit said.
            if (playing == 1 && (footballer->isTraining() || footballer->isImproveing()))
                continue;
            // Values are compared before being set, so that unchanged states report false and skip
            // the sorting and the totals below.
            if (footballer->playing() != playing) {
                footballer->setPlaying(playing);
                changed = true;
            }
            if (footballer->positionInField() != place) {
                footballer->setPositionInField(place);
                changed = true;
            }
        }
    if (!changed)
        return false;
    sortByPlayingState();
    // Sorting by state adds newcomers in the order they are met, so the starters are put back in
    // order of their places.
    FootballersList::Records starters = alignment_->allFootballers();
    std::stable_sort(starters.begin(), starters.end(),
                     [](const auto& a, const auto& b) { return a->positionInField() < b->positionInField(); });
    alignment_->fillWithFootballersArray(starters);
    updateUserValuesWithFactors();
    return true;
}

void AlignmentViewControllerCore::restoreSavedStates()
{
    // This resets the records only. The lists and totals follow when updateAlignment next runs.
    for (const SavedState& saved : savedStates_) {
        if (saved.footballer->playing() != saved.playing)
            saved.footballer->setPlaying(saved.playing);
        saved.footballer->setPositionInField(saved.positionInField);
    }
}

void AlignmentViewControllerCore::updateUserValuesWithFactors()
{
    // The totals of the line-up on screen, saved or not, go into the shared user object.
    UserManager& user = UserManager::sharedManager();
    user.setAttack(alignment_->getTotalAttack());
    user.setDefense(alignment_->getTotalDefense());
}

// ---- helpers

int AlignmentViewControllerCore::currentFormation() const
{
    // Indexed by position 1 to 4, with slot 0 unused; the range test keeps other values out of the
    // array. Position 1 is counted but left out of the result, so four, four and two in positions
    // 2, 3 and 4 give 400 + 40 + 2 = 442.
    int lines[5] = {0, 0, 0, 0, 0};
    for (const auto& footballer : alignment_->allFootballers())
        if (footballer->position() >= 1 && footballer->position() <= 4)
            ++lines[footballer->position()];
    return lines[2] * 100 + lines[3] * 10 + lines[4];
}

std::string AlignmentViewControllerCore::alignmentJSONText() const
{
    // Created as an array so that a line-up without starters gives "[]" and not "null".
    Json ids = Json::array();
    for (const auto& id : alignment_->getAlignmentArrayWithFootballersIds())
        ids.push_back(id);
    return ids.dump();
}

void AlignmentViewControllerCore::showInvalidAlignmentMessage()
{
    ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("alineacion", "MSG_error_titulares"));
}
