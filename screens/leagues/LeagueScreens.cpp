/*
 * Ties the class names written in the interface files to the C++ types of the league views, so
 * that the registry can create a view knowing only its name. It holds no state and draws nothing;
 * its one function hands each type to ui::ClassRegistry together with a string. The function has
 * to run before the first of these views is loaded by name. The long include list is needed
 * because a template call on a class requires its full definition.
 */
#include "screens/leagues/LeagueScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/leagues/AnimateMatch.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/ClubShieldButton.h"
#include "screens/leagues/CoorporativeSelectionButton.h"
#include "screens/leagues/CoorporativeTeamSelectionOverlay.h"
#include "screens/leagues/GoalCell.h"
#include "screens/leagues/HistoricChallengeCell.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/LeaguePrizesCell.h"
#include "screens/leagues/LeaguePrizesViewController.h"
#include "screens/leagues/LeagueRankingCell.h"
#include "screens/leagues/LeagueRankingViewController.h"
#include "screens/leagues/LeagueRoundCell.h"
#include "screens/leagues/LeagueRoundViewController.h"
#include "screens/leagues/LeagueSelectionOverlay.h"
#include "screens/leagues/LeagueState1.h"
#include "screens/leagues/LeagueState3.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/MatchLineupViewController.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/NewPointsAnimationOverlay.h"
#include "screens/leagues/NewPointsHeaderView.h"
#include "screens/leagues/PhysicsPrizesCell.h"
#include "screens/leagues/PhysicsPrizesOverlay.h"
#include "screens/leagues/PointsMatchResultCell.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/leagues/PrizesOverlay.h"
#include "screens/leagues/RivalCellInfoView.h"
#include "screens/leagues/VacanciesViewController.h"
#include "screens/leagues/VacancieView.h"

namespace LeagueScreens {

void registerClasses()
{
    // This name is a plain literal, so renaming the C++ class leaves it untouched. It has to stay
    // equal to the class name that the interface files use.
    ui::ClassRegistry::registerClass<LeagueState1>("LeagueState1");
    ui::ClassRegistry::registerClass<LeagueState3>("LeagueState3");
    ui::ClassRegistry::registerClass<VacancieView>(VacancieView::kNibName);
    // LeagueSelectionOverlay::make() loads its interface file with this same constant, so the
    // loading and the registration cannot drift apart.
    ui::ClassRegistry::registerClass<LeagueSelectionOverlay>(LeagueSelectionOverlay::kNibName);
    ui::ClassRegistry::registerClass<PointsViewController>("PointsViewController");
    ui::ClassRegistry::registerClass<PrizesOverlay>("PrizesOverlay");
    ui::ClassRegistry::registerClass<LeagueClosedOverlay>("LeagueClosedOverlay");
    ui::ClassRegistry::registerClass<AnimateMatch>(AnimateMatch::kNibName);
    ui::ClassRegistry::registerClass<GoalCell>("GoalCell");
    ui::ClassRegistry::registerClass<RivalCellInfoView>(RivalCellInfoView::kNibName);
    ui::ClassRegistry::registerClass<HistoricChallengeCell>(HistoricChallengeCell::kNibName);
    ui::ClassRegistry::registerClass<CoorporativeTeamSelectionOverlay>(CoorporativeTeamSelectionOverlay::kNibName);
    ui::ClassRegistry::registerClass<CoorporativeSelectionButton>(CoorporativeSelectionButton::kNibName);
    // This one registers under kClassName, where the neighbouring entries use kNibName.
    ui::ClassRegistry::registerClass<ClubShieldButton>(ClubShieldButton::kClassName);
    ui::ClassRegistry::registerClass<LeagueRankingCell>(LeagueRankingCell::kNibName);
    ui::ClassRegistry::registerClass<LeagueRoundCell>(LeagueRoundCell::kNibName);
    ui::ClassRegistry::registerClass<LeaguePrizesCell>(LeaguePrizesCell::kNibName);
    ui::ClassRegistry::registerClass<NewPointsAnimationOverlay>(NewPointsAnimationOverlay::kNibName);
    ui::ClassRegistry::registerClass<NewPointsHeaderView>(NewPointsHeaderView::kNibName);
    ui::ClassRegistry::registerClass<PointsMatchResultCell>(PointsMatchResultCell::kNibName);
    ui::ClassRegistry::registerClass<PhysicsPrizesOverlay>(PhysicsPrizesOverlay::kNibName);
    // A further league view that is to be created by name needs its own entry in this list, plus
    // its header above.
    ui::ClassRegistry::registerClass<PhysicsPrizesCell>(PhysicsPrizesCell::kNibName);
}

} // namespace LeagueScreens
