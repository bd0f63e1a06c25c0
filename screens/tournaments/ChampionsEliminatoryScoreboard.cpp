/*
 * Shows a knockout bracket as an overlay and steps through its rounds. Both ways of showing it end
 * in lay, which has the scroll view build the ties, notes which rounds have any, and centres on
 * the round being looked at. From then on paging needs no fixture list: backPage and nextPage
 * choose a target from the noted flags and the current round, and goToRound moves the scroll, the
 * name and the current round together.
 */
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/EliminatoriesScrollview.h"
#include "screens/tournaments/Tournament.h"
#include "screens/framework/Navigator.h"

std::shared_ptr<ChampionsEliminatoryScoreboard> ChampionsEliminatoryScoreboard::make()
{
    return Kolvane::makeViewWithNibName<ChampionsEliminatoryScoreboard>(kNibName);
}

std::shared_ptr<ChampionsEliminatoryScoreboard>
ChampionsEliminatoryScoreboard::showBracket(const std::shared_ptr<Tournament>& tournament)
{
    // When the interface file yields no overlay, the null pointer is handed back and nothing is
    // shown, so callers must check the result.
    auto overlay = make();
    if (overlay)
        overlay->showWithTournament(tournament);
    return overlay;
}

std::shared_ptr<ChampionsEliminatoryScoreboard>
ChampionsEliminatoryScoreboard::showBracket(const std::shared_ptr<TournamentMatches>& matches, int currentRound)
{
    auto overlay = make();
    if (overlay)
        overlay->showWithMatches(matches, currentRound);
    return overlay;
}

void ChampionsEliminatoryScoreboard::bindOutlets(ui::NibBinder& nib)
{
    // The names must match those in the interface file. lay and goToRound use these outlets
    // directly, so binding has to come before any call that shows or pages the bracket.
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("btnReinforce", btnReinforce_);
    nib.outlet("btnContinuar", btnContinuar_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("lblState", lblState_);
    nib.outlet("btnPrevious", btnPrevious_);
    nib.outlet("btnNext", btnNext_);
    nib.action("reinforceTeam", [this] { reinforceTeam(); });
    nib.action("hide", [this] { hide(); });
    nib.action("backPage", [this] { backPage(); });
    nib.action("nextPage", [this] { nextPage(); });
}

void ChampionsEliminatoryScoreboard::showWithTournament(const std::shared_ptr<Tournament>& tournament)
{
    // No tournament gives an empty set of rounds and round 0, which still opens the overlay, with
    // no ties in it. The list can be a local because lay keeps only flags from it, while the tie
    // views hold the matches themselves.
    const Json rounds = tournament ? tournament->dictRounds() : Json::object();
    const TournamentMatches matches(rounds, TournamentMatches::kLayoutRounds);
    lay(matches, tournament ? tournament->currentRound() : 0);
}

void ChampionsEliminatoryScoreboard::showWithMatches(const std::shared_ptr<TournamentMatches>& matches, int currentRound)
{
    if (matches)
        lay(*matches, currentRound);
    else
        lay(TournamentMatches(Json::object(), TournamentMatches::kLayoutRounds), currentRound);
}

void ChampionsEliminatoryScoreboard::lay(const TournamentMatches& matches, int currentRound)
{
    fillStaticTexts();
    // Must come before getViewOfRound below, which searches the tie views this call builds.
    scrollView_->fillWithMatches(matches);
    // A finished knockout is looked at from its final: its name shows, and
    // the steps go back through the rounds instead of starting over.
    currentRoundSeeing_ = currentRound == Tournament::kRoundAwardReady ? Tournament::kRoundFinal : currentRound;
    // Reads currentRoundSeeing_ to choose the name shown, so the round has to be set first.
    checkNavigationDeepWithMatches(matches);
    scrollView_->centerScrollOnView(scrollView_->getViewOfRound(currentRoundSeeing_));
    show();
}

void ChampionsEliminatoryScoreboard::checkNavigationDeepWithMatches(const TournamentMatches& matches)
{
    // A round counts as present once it has at least one match, the same test by which the scroll
    // view gives it a column, so paging targets are rounds that were laid out.
    auto has = [&](int round) { return !matches.getMatchesOfRound(round, std::nullopt).empty(); };
    thereAreSixteenths_ = has(Tournament::kRoundOf32);
    thereAreEighters_ = has(Tournament::kRoundOf16);
    thereAreQuarts_ = has(Tournament::kRoundQuarterFinal);
    thereAreSemifinal_ = has(Tournament::kRoundSemiFinal);
    thereAreFinal_ = has(Tournament::kRoundFinal);
    // For a round code outside the knockout, such as one from before it starts, the label keeps
    // the text it had.
    if (currentRoundSeeing_ >= Tournament::kRoundOf32 && currentRoundSeeing_ <= Tournament::kRoundFinal)
        lblState_->setText(Tournament::getChampionsRoundName(currentRoundSeeing_).value_or(""));
}

void ChampionsEliminatoryScoreboard::goToRound(int round)
{
    // A round without ties gives a null view, which leaves the scroll where it is; the name and
    // the current round below change all the same.
    scrollView_->centerScrollOnView(scrollView_->getViewOfRound(round));
    lblState_->setText(Tournament::getChampionsRoundName(round).value_or(""));
    currentRoundSeeing_ = round;
}

void ChampionsEliminatoryScoreboard::goToSixteenths() { goToRound(Tournament::kRoundOf32); }
void ChampionsEliminatoryScoreboard::goToEighters() { goToRound(Tournament::kRoundOf16); }
void ChampionsEliminatoryScoreboard::goToQuarts() { goToRound(Tournament::kRoundQuarterFinal); }
void ChampionsEliminatoryScoreboard::goToSemifinals() { goToRound(Tournament::kRoundSemiFinal); }
void ChampionsEliminatoryScoreboard::goToFinal() { goToRound(Tournament::kRoundFinal); }

void ChampionsEliminatoryScoreboard::backPage()
{
    const int round = currentRoundSeeing_;
    if (round == Tournament::kRoundOf32)
        return;
    // The order relies on round codes rising from the round of 32 to the final. The nearest
    // earlier round is tested first and an absent one falls through: from the final, with no
    // semi-final ties but some quarter-finals, the second test holds and the step lands on the
    // quarter-finals. With no earlier round present, nothing moves.
    if (thereAreSemifinal_ && round >= Tournament::kRoundFinal)
        goToSemifinals();
    else if (thereAreQuarts_ && round >= Tournament::kRoundSemiFinal)
        goToQuarts();
    else if (thereAreEighters_ && round >= Tournament::kRoundQuarterFinal)
        goToEighters();
    else if (thereAreSixteenths_ && round >= Tournament::kRoundOf16)
        goToSixteenths();
}

void ChampionsEliminatoryScoreboard::nextPage()
{
    const int round = currentRoundSeeing_;
    if (round == Tournament::kRoundFinal)
        return;
    // Mirror of backPage, again nearest round first. From the round of 16 the first test fails
    // because the code is already past the round of 32, and the second goes to the quarter-finals,
    // or further on if those have no ties.
    if (thereAreEighters_ && round <= Tournament::kRoundOf32)
        goToEighters();
    else if (thereAreQuarts_ && round <= Tournament::kRoundOf16)
        goToQuarts();
    else if (thereAreSemifinal_ && round <= Tournament::kRoundQuarterFinal)
        goToSemifinals();
    else if (thereAreFinal_ && round <= Tournament::kRoundSemiFinal)
        goToFinal();
}

void ChampionsEliminatoryScoreboard::fillStaticTexts()
{
    btnReinforce_->setTitle(I18nManager::getTextWithSection("torneos", "reforzar_equipo"));
    btnContinuar_->setTitle(I18nManager::getTextWithSection("comun", "continuar"));
}

void ChampionsEliminatoryScoreboard::reinforceTeam() { Navigator::shared().showShopViewEquipmentsSection(); }
