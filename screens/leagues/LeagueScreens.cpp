#include "screens/leagues/LeagueScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/framework/HomeOpeners.h"
#include "screens/framework/LeagueOpeners.h"
#include "screens/leagues/AnimateMatch.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/CoorporativeSelectionButton.h"
#include "screens/leagues/CoorporativeTeamSelectionOverlay.h"
#include "screens/leagues/GoalCell.h"
#include "screens/leagues/HistoricChallengeCell.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/LeagueSelectionOverlay.h"
#include "screens/leagues/LeagueState1.h"
#include "screens/leagues/LeagueState3.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/MatchLineupViewController.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/leagues/PrizesOverlay.h"
#include "screens/leagues/RivalCellInfoView.h"
#include "screens/leagues/VacanciesViewController.h"
#include "screens/leagues/VacancieView.h"

namespace LeagueScreens {

namespace {

// The result screen on the selected tab's stack, given the match.
void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow)
{
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<MatchResultsViewController>(
        MatchResultsViewController::kNibName);
    if (!screen)
        return;
    screen->setMatchResults(result);
    if (appearNow)
        screen->viewWillAppear(false);
}

} // namespace

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        KLViewController::registerScreenClass<LeagueViewController>(LeagueViewController::kNibName);
        KLViewController::registerScreenClass<VacanciesViewController>(VacanciesViewController::kNibName);
        ui::ClassRegistry::registerClass<LeagueState1>("LeagueState1");
        ui::ClassRegistry::registerClass<LeagueState3>("LeagueState3");
        ui::ClassRegistry::registerClass<VacancieView>(VacancieView::kNibName);
        ui::ClassRegistry::registerClass<LeagueSelectionOverlay>(LeagueSelectionOverlay::kNibName);
        KLViewController::registerScreenClass<ChallengeViewController>("ChallengeViewController");
        ui::ClassRegistry::registerClass<PointsViewController>("PointsViewController");
        ui::ClassRegistry::registerClass<PrizesOverlay>("PrizesOverlay");
        ui::ClassRegistry::registerClass<LeagueClosedOverlay>("LeagueClosedOverlay");
        KLViewController::registerScreenClass<MatchResultsViewController>(MatchResultsViewController::kNibName);
        KLViewController::registerScreenClass<MatchLineupViewController>(MatchLineupViewController::kNibName);
        ui::ClassRegistry::registerClass<AnimateMatch>(AnimateMatch::kNibName);
        ui::ClassRegistry::registerClass<GoalCell>("GoalCell");
        ui::ClassRegistry::registerClass<RivalCellInfoView>(RivalCellInfoView::kNibName);
        ui::ClassRegistry::registerClass<HistoricChallengeCell>(HistoricChallengeCell::kNibName);
        ui::ClassRegistry::registerClass<CoorporativeTeamSelectionOverlay>(CoorporativeTeamSelectionOverlay::kNibName);
        ui::ClassRegistry::registerClass<CoorporativeSelectionButton>(CoorporativeSelectionButton::kNibName);
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
    LeagueOpeners::setChallengesOpener([](int idTeam) {
        ChallengeViewController::createControllerAutomaticallyWithNibName("ChallengeViewController", idTeam);
    });
    LeagueOpeners::setMatchResultsOpener(&openMatchResults);
    HomeOpeners openers = HomeOpeners::installed();
    openers.openMatchResults = [](const std::shared_ptr<MatchResults>& result) { openMatchResults(result, false); };
    HomeOpeners::install(std::move(openers));
}

} // namespace LeagueScreens
