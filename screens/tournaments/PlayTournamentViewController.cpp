/*
 * Runs the screen of a tournament being played: it turns the server's answer into a Tournament and
 * its fixtures, lists one round or leg at a time, and sends the request that plays a round or
 * draws the knockout. The latest answer is kept class-wide and has to be stored before the screen
 * appears. A match goes from sendRound through matchPlayed to the result screens; when this screen
 * appears again, afterMatch chooses between bracket, standings, award and leaving.
 * tournamentReaded rebuilds the state from an answer, and requestFinishedLoading redraws the
 * screen from that state.
 */
#include "screens/tournaments/PlayTournamentViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Shared.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/GrowHeightForBanner.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/RoundResultsOverlay.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentOverlayCalls.h"
#include "screens/tournaments/TournamentRoundCell.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ShopNotifications.h"

#include <iostream>

using namespace VSMSafeAccess;

namespace {

// Kept outside the screen object so that the static setter can store an answer before a screen
// exists. All instances share it: a new answer replaces the one another instance would read next.
struct PlayTournamentClassWide {
    Json answer;
};
constinit base::Shared<PlayTournamentClassWide> playTournamentClassWide{"PlayTournamentViewController", {base::SharedBand::Screens, 42}};

// Status 0 and 99 both count as a request carried out; any other stops matchPlayed and
// processedEliminatoryRounds from going on.
bool acted(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    return status == 0 || status == 99;
}

int matchCost() { return AppConfigManager::sharedManager().config_torneos_coste_partido(); }

// The flag lives in UserManager and so outlasts this screen. sendRound raises it, and a path that
// does not reach the result screen has to lower it itself.
void setChallengeAnimation(bool showing) { UserManager::sharedManager().setIsChallengeAnmationShowing(showing); }

} // namespace

// An empty name falls back to the screen's own interface file.
PlayTournamentViewController::PlayTournamentViewController(std::string nibName)
    : KLViewController(nibName.empty() ? std::string(kNibName) : std::move(nibName))
{
}

PlayTournamentViewController::~PlayTournamentViewController() = default;

std::string PlayTournamentViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "torneos");
}

// To be called before the screen appears, because viewDidAppear takes the tournament from here.
void PlayTournamentViewController::setMyTournamentDataDictionary(const Json& answer) { playTournamentClassWide.ref().answer = answer; }

Json PlayTournamentViewController::myTournamentDataDictionary() { return playTournamentClassWide.ref().answer; }

void PlayTournamentViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblRound", lblRound_);
    nib.outlet("tableView", tableView_);
    nib.outlet("btnPlayMatch", btnPlayMatch_);
    nib.outlet("btnReinforce", btnReinforce_);
    nib.outlet("btnPrevious", btnPrevious_);
    nib.outlet("btnNext", btnNext_);
    nib.outlet("lblEnergyCost", lblEnergyCost_);
    nib.outlet("bottomView", bottomView_);
    nib.action("playMatch", [this] { playMatch(); });
    nib.action("backPage", [this] { backPage(); });
    nib.action("nextPage", [this] { nextPage(); });
    nib.action("goToShop", [this] { goToShop(); });
}

void PlayTournamentViewController::viewDidLoad()
{
    navigationItem()->setPrompt(" ");
    KLViewController::viewDidLoad();
    btnReinforce_->setTitle(I18nManager::getTextWithSection("torneos", "reforzar_equipo"));
    // Each reuse name is also the name of the interface file, so tableViewCellForRowAtIndexPath
    // can dequeue or make a cell with the same constant.
    tableView_->registerNib(kRoundCell, kRoundCell);
    tableView_->registerNib(kGoalsCell, kGoalsCell);
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));
}

void PlayTournamentViewController::viewDidAppear(bool animated)
{
    KLViewController::viewDidAppear(animated);
    // Set by matchPlayed, so this is the return from the match's result. Any other appearance
    // reads the stored answer afresh.
    if (justPlayedMatch_)
        afterMatch();
    else
        tournamentReaded(playTournamentClassWide.ref().answer);
}

// ---- reading

bool PlayTournamentViewController::isKnockoutMode() const
{
    // A waiting award counts as knockout too, so backPage and nextPage still step through ties and
    // legs at that point.
    return myTournament_ &&
           (myTournament_->isInEliminatoryRound() || myTournament_->currentRound() == Tournament::kRoundAwardReady);
}

// While this holds, the table has one section per group. A league has no groups, and from the
// knockout on the fixtures are looked up by round alone.
bool PlayTournamentViewController::isGroupStage() const
{
    return myTournament_ && myTournament_->type() != Tournament::kTypeLeague && !myTournament_->isInEliminatoryRound() &&
           !myTournament_->isReadyToReceiveAward();
}

// Replaces myTournament_, so a Tournament reference taken before the call must not be used after
// it. matches_ still belongs to the previous answer until buildMatches runs. An unexpected kind is
// logged, not refused.
void PlayTournamentViewController::readTournament(const Json& answer)
{
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    myTournament_ = Tournament::initWithDictionary(vsm_dictRefForKey(datos, "torneo"));
    if (myTournament_->type() != Tournament::kTypeLeague && myTournament_->type() != Tournament::kTypeGroups)
        std::clog << "[PlayTournamentViewController] tournament kind " << myTournament_->type()
                  << " is shown as groups then knockout, without standings\n";
}

// Takes the fixtures from the class-wide answer and the layout from myTournament_, not from
// arguments. Callers therefore store the answer and call readTournament first; myTournament_ must
// not be null.
void PlayTournamentViewController::buildMatches()
{
    // A knockout's fixtures (and those of an award after it) are keyed by
    // round code; a group stage's by group; a league's by round.
    const Tournament& t = *myTournament_;
    const int layout = t.isInEliminatoryRound() || t.isReadyToReceiveAward() ? TournamentMatches::kLayoutRounds
                       : t.type() == Tournament::kTypeLeague                 ? TournamentMatches::kLayoutRounds
                                                                             : TournamentMatches::kLayoutGroups;
    const Json& datos = vsm_dictRefForKey(playTournamentClassWide.ref().answer, "datos");
    matches_ = TournamentMatches::initWithMatchesDictionary(
        vsm_dictRefForKey(vsm_dictRefForKey(datos, "torneo"), "jornadas"), layout);
}

// Rebuilds everything from one answer: the tournament, whether it is over, the round and leg on
// view, the fixtures and then the screen. An answer with a status other than 0, or without
// "datos", changes nothing.
void PlayTournamentViewController::tournamentReaded(const Json& answer)
{
    if (vsm_intForKey(answer, "status") != 0 || !answer.contains("datos"))
        return;
    readTournament(answer);
    const Tournament& t = *myTournament_;
    // A group tournament's award after the knockout ends it as a finished
    // league's does, once the answer carries the award.
    const bool awardGiven = t.type() != Tournament::kTypeLeague && t.currentRound() == Tournament::kRoundAwardReady &&
                            vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "recompensa").is_object() &&
                            !vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "recompensa").empty();
    // A finished league's current round lies past its last one: with 10 rounds in all, round 11
    // sets isFinished_ and round 10 stays on view.
    if (t.currentRound() > t.totalRounds() || awardGiven) {
        isFinished_ = true;
        currentSeeingRound_ = t.totalRounds();
    } else {
        isFinished_ = false;
        // While the draw is due there is no round to play, so the last group round is shown;
        // otherwise the view follows the current round.
        currentSeeingRound_ = t.isReadyToEliminatoryRounds() ? t.totalRounds() : t.currentRound();
    }
    // Stored before buildMatches, which reads the fixtures from here.
    playTournamentClassWide.ref().answer = answer;
    buildMatches();
    // Needs the matches_ just built. It puts the leg that is due on view: the second one when the
    // round has got that far, else the first.
    if (t.isInEliminatoryRound())
        showingReturnRound_ = matches_->isNowOnReturnRound(currentSeeingRound_);
    // Set by processedEliminatoryRounds and cleared here at once, so the bracket and the notice
    // come up a single time after a draw.
    if (justProcessedEliminatory_) {
        justProcessedEliminatory_ = false;
        TournamentOverlayCalls::showBracket(matches_, currentSeeingRound_);
        Navigator::shared().showClassifiedNotice(true);
    }
    requestFinishedLoading();
}

// Redraws from the present state without reading an answer, which is why the shop's notification
// can use it too. A tournament under way gets its title, round and rows; a finished one gets the
// award overlay instead.
void PlayTournamentViewController::requestFinishedLoading()
{
    if (!myTournament_)
        return;
    if (!isFinished_) {
        lblTitle_->setText(myTournament_->name().value_or(""));
        updateCurrentRound();
        tableView_->reloadData();
    }
    // Reset on each pass and set again only along with the award. playMatch takes it as the sign
    // that the button should just leave the screen.
    receivedPrize_ = false;
    if (isFinished_) {
        const Json& datos = vsm_dictRefForKey(playTournamentClassWide.ref().answer, "datos");
        // The award leaves the screen when it closes - not when some other
        // overlay (a level-up shown with the same answer) closes first.
        awardOverlay_ = TournamentOverlayCalls::showFinishTournament(
            vsm_dictRefForKey(datos, "recompensa"),
            base::bindWeak(this, [](PlayTournamentViewController& screen) { screen.goBack(); }));
        receivedPrize_ = true;
    } else {
        // The draw is offered without an energy cost, in line with playMatch, which does not check
        // the energy for it.
        const bool draw = myTournament_->isReadyToEliminatoryRounds();
        lblEnergyCost_->setText(draw ? std::string("0") : std::to_string(matchCost()));
        btnPlayMatch_->setTitle(draw ? I18nManager::getTextWithSection("torneos", "pasar_eliminatorias")
                                     : I18nManager::getTextWithSection("comun", "continuar"));
    }
    // The stored observer is also the mark that it is in place, so later passes do not register
    // again. It is bound weakly and does not keep the screen alive.
    if (!shopClosed_) {
        // A purchase in the shop redraws the screen.
        shopClosed_ = base::NotificationCenter::defaultCenter().observe(
            ShopNotifications::kShopViewWillHideHavingPurchasedSomething,
            base::bindWeak(this, [](PlayTournamentViewController& screen, const base::Notification&) {
                screen.requestFinishedLoading();
            }));
    }
}

// Writes the caption of the round on view: a number out of the total for league and group rounds,
// a name for the knockout's round codes and while an award is waiting.
void PlayTournamentViewController::updateCurrentRound()
{
    if (!myTournament_)
        return;
    const Tournament& t = *myTournament_;
    if (!t.isInEliminatoryRound() && currentSeeingRound_ != Tournament::kRoundFinal &&
        t.currentRound() != Tournament::kRoundAwardReady) {
        // Keeps the number within the total: round 7 of a tournament with 6 is shown as 6.
        const int shown = std::min(currentSeeingRound_, t.totalRounds());
        lblRound_->setText(I18nManager::getTextWithSection("comun", "jornada_de",
                                                           VSMFormat::vsm_stringWithDecimalFormatFromInt(shown))
                               .value_or("") +
                           " " + VSMFormat::vsm_stringWithDecimalFormatFromInt(t.totalRounds()));
        return;
    }
    lblRound_->setText(Tournament::getChampionsRoundName(currentSeeingRound_).value_or(""));
}

// ---- the rounds table

int PlayTournamentViewController::numberOfSectionsInTableView(ui::TableView& /*table*/)
{
    if (!myTournament_ || !matches_)
        return 0;
    // The cases are tried in this order: a league is one section, the final round is two, a group
    // stage has one per group, and any other knockout round is one.
    if (myTournament_->type() == Tournament::kTypeLeague)
        return 1;
    if (currentSeeingRound_ == Tournament::kRoundFinal)
        return 2;
    if (isGroupStage()) {
        const auto& groups = matches_->getGroups();
        return groups ? int(groups->size()) : 0;
    }
    return 1;
}

// Both the row count and the cells take their matches from here, so the two cannot disagree. A
// section outside the groups, or outside the matches of the final round, gives an empty list.
std::vector<std::shared_ptr<Match>> PlayTournamentViewController::sectionMatches(int section) const
{
    if (!matches_)
        return {};
    if (currentSeeingRound_ == Tournament::kRoundFinal) {
        // The final, then the match for third place.
        auto all = matches_->getMatchesOfRound(Tournament::kRoundFinal);
        if (section < 0 || std::size_t(section) >= all.size())
            return {};
        // Each match of the final round is a section of its own with a single row: section 0 has
        // the first match, section 1 the second.
        return {all[std::size_t(section)]};
    }
    std::optional<std::string> group;
    if (isGroupStage()) {
        const auto& groups = matches_->getGroups();
        if (!groups || section < 0 || std::size_t(section) >= groups->size())
            return {};
        group = (*groups)[std::size_t(section)];
    }
    // Outside the group stage `group` stays unset, which asks for the round without naming a
    // group.
    return matches_->getMatchesOfRound(currentSeeingRound_, group);
}

int PlayTournamentViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int section)
{
    return int(sectionMatches(section).size());
}

// Chooses between the cell with goals and the one for fixtures still to come. Whatever is on view
// is past once the draw or the award is due. Otherwise earlier rounds are past, and so is the
// current round's first leg when its second leg is next.
bool PlayTournamentViewController::isPastRound() const
{
    if (!myTournament_)
        return false;
    const Tournament& t = *myTournament_;
    if (t.isReadyToEliminatoryRounds() || t.isReadyToReceiveAward())
        return true;
    if (currentSeeingRound_ < t.currentRound())
        return true;
    return currentSeeingRound_ == t.currentRound() && matches_ && matches_->isNowOnReturnRound(currentSeeingRound_) &&
           !showingReturnRound_;
}

std::shared_ptr<ui::TableViewCell> PlayTournamentViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                              ui::IndexPath indexPath)
{
    const bool past = isPastRound();
    // Tried in turn: a reused cell, a new one from the interface file, then a plain cell, so the
    // table does not get a null.
    auto cell = std::dynamic_pointer_cast<TournamentRoundCell>(table.dequeueReusableCell(past ? kGoalsCell : kRoundCell));
    if (!cell)
        cell = TournamentRoundCell::make(past ? kGoalsCell : kRoundCell);
    if (!cell)
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    const auto fixtures = sectionMatches(indexPath.section);
    const std::size_t row = std::size_t(indexPath.row);
    // A row beyond the fixtures passes null instead of reading past the end of the list.
    cell->fillWithMatch(row < fixtures.size() ? fixtures[row] : nullptr, past, showingReturnRound_);
    return cell;
}

// A league has no titles. The final round names its two matches, the other knockout rounds name
// the leg on view, and a group stage gives the group's letter, left empty when the section has no
// group.
std::string PlayTournamentViewController::sectionTitle(int section) const
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return {};
    if (!isGroupStage()) {
        if (currentSeeingRound_ == Tournament::kRoundFinal)
            return I18nManager::getTextWithSection("torneos", section == 0 ? "final" : "tercer_puesto");
        return I18nManager::getTextWithSection("torneos", showingReturnRound_ ? "vuelta" : "ida");
    }
    const auto& groups = matches_ ? matches_->getGroups() : std::nullopt;
    const std::string letter =
        groups && section >= 0 && std::size_t(section) < groups->size() ? (*groups)[std::size_t(section)] : "";
    return I18nManager::getTextWithSection("torneos", "grupo", letter).value_or("");
}

// The league's exception has to stay the same here, in the header view and in sectionTitle: height
// 0, no view, no title.
double PlayTournamentViewController::tableViewHeightForHeaderInSection(ui::TableView& table, int /*section*/)
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return 0;
    return table.sectionHeaderHeight();
}

std::shared_ptr<ui::View> PlayTournamentViewController::tableViewViewForHeaderInSection(ui::TableView& table,
                                                                                       int section)
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return nullptr;
    auto header = Kolvane::makeViewWithNibName<ui::Button>(kSectionHeaderNibName);
    header->setFrame({0, 0, table.frame().size.width, table.sectionHeaderHeight()});
    header->setTitle(sectionTitle(section));
    return header;
}

// Footers are used as gaps between sections, so the last section has none. With 4 groups, sections
// 0 to 2 get one and section 3 does not; in the final round only section 0 does.
double PlayTournamentViewController::tableViewHeightForFooterInSection(ui::TableView& table, int section)
{
    if (!myTournament_ || myTournament_->type() == Tournament::kTypeLeague)
        return 0;
    if (!myTournament_->isInEliminatoryRound() && isGroupStage())
        return section < numberOfSectionsInTableView(table) - 1 ? table.sectionFooterHeight() : 0;
    return currentSeeingRound_ == Tournament::kRoundFinal && section == 0 ? table.sectionFooterHeight() : 0;
}

// ---- stepping through the rounds

void PlayTournamentViewController::enablePlayButton(bool enabled)
{
    btnPlayMatch_->setEnabled(enabled);
    // A button drawn by its background colour does not change its look when
    // disabled, and a label cannot be disabled here: both are dimmed, so the
    // button looks as dead as it is.
    btnPlayMatch_->setAlpha(enabled ? 1.0 : kDisabledAlpha);
    // Remembered separately because the label itself only carries the dimming.
    energyCostEnabled_ = enabled;
    lblEnergyCost_->setAlpha(enabled ? 1.0 : kDisabledAlpha);
}

// Steps one page back. A page is a round in league and group play, but a leg in the knockout: from
// the second leg of round -5 to its first, then to the second leg of round -6 if the user has a
// tie there. With nowhere to go it returns before anything is redrawn.
void PlayTournamentViewController::backPage()
{
    if (!myTournament_ || !matches_)
        return;
    if (!isKnockoutMode()) {
        // Rounds count from 1, so round 1 is the first page.
        if (currentSeeingRound_ < 2)
            return;
        --currentSeeingRound_;
    } else if (showingReturnRound_) {
        showingReturnRound_ = false;
    } else if (matches_->getUserMatchInRound(currentSeeingRound_ - 1)) {
        --currentSeeingRound_;
        showingReturnRound_ = true;
    } else {
        return;
    }
    updateCurrentRound();
    tableView_->reloadData();
    if (!isKnockoutMode()) {
        // A finished tournament or a due draw keeps the button live on any round, because
        // playMatch does not look at the round on view.
        enablePlayButton(currentSeeingRound_ == myTournament_->currentRound() || isFinished_ ||
                         myTournament_->isReadyToEliminatoryRounds());
        return;
    }
    // Looked up after the step, so it is the user's tie in the round now on view.
    const auto mine = matches_->getUserMatchInRound(currentSeeingRound_);
    // True for the leg the user has to play next: the first leg on view and not yet played (false
    // == false), or the second on view with the first played (true == true). In a round without a
    // tie of the user's the button is off.
    const bool legToPlay = mine && showingReturnRound_ == mine->hasPlayedGoneRound();
    enablePlayButton(currentSeeingRound_ == myTournament_->currentRound() && legToPlay);
}

// The mirror of backPage: first leg, second leg, then the first leg of the next round if the user
// has a tie in it. Round codes rise towards the final, so counting up moves forward in the
// knockout as well.
void PlayTournamentViewController::nextPage()
{
    if (!myTournament_ || !matches_)
        return;
    if (!isKnockoutMode()) {
        if (currentSeeingRound_ >= myTournament_->totalRounds())
            return;
        // Cannot pass the total, because the test above returns on the last round.
        ++currentSeeingRound_;
    } else if (currentSeeingRound_ == Tournament::kRoundFinal) {
        // No round follows the final one, and its matches are not paged by leg.
        return;
    } else if (!showingReturnRound_) {
        showingReturnRound_ = true;
    } else if (matches_->getUserMatchInRound(currentSeeingRound_ + 1)) {
        ++currentSeeingRound_;
        showingReturnRound_ = false;
    } else {
        return;
    }
    updateCurrentRound();
    tableView_->reloadData();
    if (!isKnockoutMode()) {
        enablePlayButton(currentSeeingRound_ == myTournament_->currentRound() || isFinished_ ||
                         myTournament_->isReadyToEliminatoryRounds());
        return;
    }
    const auto mine = matches_->getUserMatchInRound(currentSeeingRound_);
    const bool legToPlay = mine && showingReturnRound_ == mine->hasPlayedGoneRound();
    enablePlayButton(currentSeeingRound_ == myTournament_->currentRound() && legToPlay);
}

// ---- playing

void PlayTournamentViewController::playMatch()
{
    // Has to come before the isFinished_ test: with the award on screen both flags are set, and
    // the button must leave the screen rather than do nothing.
    if (receivedPrize_) {
        if (auto header = HeaderView::getMasterHeaderView())
            header->goBackNoAnimated();
        return;
    }
    // isPlaying_ holds from sendRound until an answer or a failure comes back, so a second tap
    // meanwhile sends nothing.
    if (isFinished_ || !myTournament_ || isPlaying_)
        return;
    // Ahead of the energy check, so the draw is sent whatever energy the user has.
    if (myTournament_->isReadyToEliminatoryRounds()) {
        sendRound(true);
        return;
    }
    // Having exactly the cost is enough: at a cost of 10, energy 10 plays and 9 brings up the
    // message.
    if (UserManager::sharedManager().energy() < matchCost()) {
        ErrorMessageOverlay::make()->showWithType(kNoEnergyMessage);
        return;
    }
    sendRound(false);
}

// The draw and a match send the same operation; `draw` only picks the method that takes the
// answer. The callbacks hold the screen weakly, so a pending request does not keep a closed screen
// alive.
void PlayTournamentViewController::sendRound(bool draw)
{
    isPlaying_ = true;
    setChallengeAnimation(true);
    auto screen = base::weakSelf(this);
    std::weak_ptr<PlayTournamentViewController> weak = screen;
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "disputar_jornada"}, {"id_torneo", std::to_string(myTournament_->myId())}},
        false,
        [weak, draw](const Json& answer) {
            if (auto self = weak.lock()) {
                if (draw)
                    self->processedEliminatoryRounds(answer);
                else
                    self->matchPlayed(answer);
            } else {
                // Nobody is left to show the match: the flag must not stay set.
                setChallengeAnimation(false);
            }
        },
        [weak] {
            if (auto self = weak.lock())
                self->playFailed();
            else
                setChallengeAnimation(false);
        });
}

void PlayTournamentViewController::playFailed()
{
    isPlaying_ = false;
    // No result screen follows, so nothing else would clear the flag.
    setChallengeAnimation(false);
}

// Takes in a played round: it stores the answer, rebuilds the tournament and the fixtures, and
// puts the round's results on an overlay. The user's own match waits in matchResults_ until
// resultsHasBeenSeen opens it.
void PlayTournamentViewController::matchPlayed(const Json& answer)
{
    isPlaying_ = false;
    KLRequestHandler::checkAnswer(answer);
    if (!acted(answer)) {
        setChallengeAnimation(false);
        return;
    }
    const Json& datos = vsm_dictRefForKey(answer, "datos");
    const Json& match = vsm_dictRefForKey(datos, "mi_partido");
    if (!vsm_dictRefForKey(datos, "torneo").is_object() || !match.is_object() || match.empty()) {
        // Without the tournament and the match there is nothing to show,
        // and no result screen would clear the flag.
        std::clog << "[PlayTournamentViewController] a played round came back without its tournament or match\n";
        setChallengeAnimation(false);
        return;
    }
    auto overlay = RoundResultsOverlay::make();
    if (overlay)
        overlay->show();
    // The order counts from here: buildMatches reads both this stored answer and the tournament
    // made from it.
    playTournamentClassWide.ref().answer = answer;
    readTournament(answer);
    playerHasBeenEliminated_ = vsm_intForKey(datos, "eliminado") != 0;
    buildMatches();
    // Sends the next viewDidAppear to afterMatch.
    justPlayedMatch_ = true;
    // currentSeeingRound_ has not moved on yet, so the overlay gets the round that was on view
    // when the match was played, although myTournament_ is already the new one.
    if (overlay)
        overlay->fillWithMatches(matches_, myTournament_, currentSeeingRound_, base::sharedSelf(this));
    matchResults_ = MatchResults::initWithDictionary(match);
    lblEnergyCost_->setText(std::to_string(matchCost()));
    btnPlayMatch_->setTitle(I18nManager::getTextWithSection("comun", "continuar"));
    // With no overlay in between, the match result opens right away. It needs matchResults_, so
    // this has to stay below the line that sets it.
    if (!overlay)
        resultsHasBeenSeen();
}

// Without a match result no screen is opened, and the flag raised by sendRound has to be lowered
// here.
void PlayTournamentViewController::resultsHasBeenSeen()
{
    if (!matchResults_) {
        setChallengeAnimation(false);
        return;
    }
    // The result screen clears the challenge-animation flag when its
    // animation ends.
    Navigator::shared().openMatchResults(matchResults_, false);
}

// Carries on after the result screen with the state matchPlayed left behind. The cases are tried
// in order: eliminated, still in the knockout, award due, and otherwise the standings. An
// eliminated user leaves before the other cases are looked at.
void PlayTournamentViewController::afterMatch()
{
    // Cleared first, so that a later appearance reads the stored answer in the ordinary way.
    justPlayedMatch_ = false;
    if (!myTournament_)
        return;
    const Tournament& t = *myTournament_;
    if (playerHasBeenEliminated_) {
        if (!t.arrayRankingData().empty())
            TournamentOverlayCalls::showStandings(myTournament_, base::weakSelf(this));
        Navigator::shared().showClassifiedNotice(false);
        goBack();
        return;
    }
    if (t.isInEliminatoryRound()) {
        // Round and leg are brought up to date before the bracket opens, since it is given the
        // round. tournamentReaded then works them out again with the rest of the state.
        currentSeeingRound_ = t.currentRound();
        showingReturnRound_ = matches_ && matches_->isNowOnReturnRound(currentSeeingRound_);
        TournamentOverlayCalls::showBracket(matches_, currentSeeingRound_);
        tournamentReaded(playTournamentClassWide.ref().answer);
        updateCurrentRound();
        return;
    }
    if (t.isReadyToReceiveAward() && t.type() != Tournament::kTypeLeague) {
        if (t.type() == Tournament::kTypeGroups)
            TournamentOverlayCalls::showBracket(matches_, currentSeeingRound_);
        // Set directly because this path does not go through tournamentReaded;
        // requestFinishedLoading needs it to bring up the award.
        isFinished_ = true;
        requestFinishedLoading();
        updateCurrentRound();
        return;
    }
    showStandings();
}

// Whether or not the standings could be shown, scoreboardDidHide is where the screen takes up the
// new round.
void PlayTournamentViewController::showStandings()
{
    auto standings =
        TournamentOverlayCalls::showStandings(myTournament_, base::weakSelf(this));
    // Without the standings the story goes on at once.
    if (!standings)
        scoreboardDidHide();
}

// Reads the answer stored by matchPlayed again, which moves the view on to the new current round
// or to the end of the tournament.
void PlayTournamentViewController::scoreboardDidHide()
{
    tournamentReaded(playTournamentClassWide.ref().answer);
}

// Takes the answer to the draw. A user who did not qualify goes back with a notice; one who did
// goes on to the bracket by way of tournamentReaded.
void PlayTournamentViewController::processedEliminatoryRounds(const Json& answer)
{
    isPlaying_ = false;
    KLRequestHandler::checkAnswer(answer);
    playTournamentClassWide.ref().answer = answer;
    // No result screen follows the draw, so the flag is cleared here.
    setChallengeAnimation(false);
    if (!acted(answer))
        return;
    const Json& torneo = vsm_dictRefForKey(vsm_dictRefForKey(answer, "datos"), "torneo");
    if (vsm_intForKey(torneo, "clasificado") == 0) {
        goBack();
        // Makes any later press of the play button only go back, ahead of every other test in
        // playMatch.
        receivedPrize_ = true;
        Navigator::shared().showClassifiedNotice(false);
        return;
    }
    // Must be set before tournamentReaded runs, as that call uses it up to show the bracket and
    // the notice.
    justProcessedEliminatory_ = true;
    services::GameAnalytics::shared().addDesignEvent("EnergiaGastada:Torneos", double(matchCost()));
    tournamentReaded(playTournamentClassWide.ref().answer);
}

void PlayTournamentViewController::goToShop()
{
    Navigator::shared().showShopViewEquipmentsSection();
}

// Takes the overlays lying on this screen's view off before going back. They are removed directly,
// not by hide(), which for the award would run the callback that leads here.
void PlayTournamentViewController::goBack()
{
    if (auto own = view()) {
        // A copy, because removeFromSuperview changes the view's own list while the loop walks it.
        const auto subviews = own->subviews();
        for (const auto& subview : subviews)
            if (std::dynamic_pointer_cast<ScreenOverlay>(subview))
                subview->removeFromSuperview();
    }
    if (auto header = HeaderView::getMasterHeaderView())
        header->goBack();
}

// ---- the banner

void PlayTournamentViewController::adViewDidAppear()
{
    // The table gives up the banner's height and the bottom bar moves up by the same amount. The
    // moves are relative, so this and adViewDidDisappear must come in pairs: two appearances in a
    // row would shift the bar twice.
    growHeightForBanner(tableView_, -kBannerHeight);
    gfx::Rect frame = bottomView_->frame();
    frame.origin.y -= kBannerHeight;
    bottomView_->setFrame(frame);
}

void PlayTournamentViewController::adViewDidDisappear()
{
    // Undoes adViewDidAppear exactly. With a banner 50 high, a bar at 400 went up to 350 and
    // returns to 400 here.
    growHeightForBanner(tableView_, kBannerHeight);
    gfx::Rect frame = bottomView_->frame();
    frame.origin.y += kBannerHeight;
    bottomView_->setFrame(frame);
}

// Also false before the interface file has been bound, when there is no button yet.
bool PlayTournamentViewController::isPlayButtonEnabled() const
{
    return btnPlayMatch_ && btnPlayMatch_->isEnabled();
}
