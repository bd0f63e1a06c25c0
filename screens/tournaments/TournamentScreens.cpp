/*
 * Enters the views, cells and overlays of the tournament and sprint screens in ui::ClassRegistry,
 * each under the name it is looked up by. One call to registerClasses does it all, with no state
 * kept here and no dependence between the entries. It belongs before the first of these views is
 * loaded from its interface file, since a loader can only build a class whose name it already
 * knows.
 */
#include "screens/tournaments/TournamentScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"
#include "screens/tournaments/ClockTickerView.h"
#include "screens/tournaments/EliminatoriesScrollview.h"
#include "screens/tournaments/EliminatoryMatchView.h"
#include "screens/tournaments/FinishTournamentOverlay.h"
#include "screens/tournaments/PlayTournamentViewController.h"
#include "screens/tournaments/RoundResultsOverlay.h"
#include "screens/tournaments/SprintCollectOverlay.h"
#include "screens/tournaments/SprintMenuButton.h"
#include "screens/tournaments/SprintOpponentsCell.h"
#include "screens/tournaments/SprintOpponentsViewController.h"
#include "screens/tournaments/SprintPrizeView.h"
#include "screens/tournaments/SprintRankView.h"
#include "screens/tournaments/SprintResumeAwardView.h"
#include "screens/tournaments/SprintResumeOverlay.h"
#include "screens/tournaments/SprintRewardsViewController.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "screens/tournaments/SprintRoundView.h"
#include "screens/tournaments/SprintUnitPrizeView.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentAwardView.h"
#include "screens/tournaments/TournamentAwardsOverlay.h"
#include "screens/tournaments/TournamentPackView.h"
#include "screens/tournaments/TournamentPackViewController.h"
#include "screens/tournaments/TournamentRoundCell.h"
#include "screens/tournaments/TournamentScoreboardCell.h"
#include "screens/tournaments/TournamentScoreboardOverlay.h"
#include "screens/tournaments/TournamentView.h"
#include "screens/tournaments/TournamentViewController.h"
#include "screens/tournaments/TournamentWorldSelectionOverlay.h"

namespace TournamentScreens {

// Each line pairs a C++ type with a name. Where the class declares kNibName, the same constant is
// used here and by the code that loads the view, so the two can't drift apart. A new view needs
// its header included above, because the template has to see the complete class.
void registerClasses()
{
    // Registered by a literal name, as are SprintRoundButtonsView, EliminatoriesScrollview and
    // EliminatoryMatchView. No constant ties these strings to their users, so a renamed class
    // needs its string checked by hand.
    ui::ClassRegistry::registerClass<ClockTickerView>("ClockTickerView");
    ui::ClassRegistry::registerClass<SprintRoundView>(SprintRoundView::kNibName);
    ui::ClassRegistry::registerClass<SprintRoundButtonsView>("SprintRoundButtonsView");
    ui::ClassRegistry::registerClass<SprintMenuButton>(SprintMenuButton::kNibName);
    ui::ClassRegistry::registerClass<SprintOpponentsCell>(SprintOpponentsCell::kNibName);
    ui::ClassRegistry::registerClass<SprintResumeOverlay>(SprintResumeOverlay::kNibName);
    // The award row takes its name from the overlay that shows it, not from its own class, so
    // kRowNibName has to change there.
    ui::ClassRegistry::registerClass<SprintResumeAwardView>(SprintResumeOverlay::kRowNibName);
    ui::ClassRegistry::registerClass<SprintCollectOverlay>(SprintCollectOverlay::kNibName);
    ui::ClassRegistry::registerClass<SprintRankView>(SprintRankView::kNibName);
    ui::ClassRegistry::registerClass<SprintPrizeView>(SprintPrizeView::kNibName);
    ui::ClassRegistry::registerClass<SprintUnitPrizeView>(SprintUnitPrizeView::kNibName);
    ui::ClassRegistry::registerClass<TournamentPackView>(TournamentPackView::kNibName);
    ui::ClassRegistry::registerClass<TournamentWorldSelectionOverlay>(TournamentWorldSelectionOverlay::kNibName);
    ui::ClassRegistry::registerClass<TournamentAwardView>(TournamentAwardView::kNibName);
    ui::ClassRegistry::registerClass<TournamentAwardsOverlay>(TournamentAwardsOverlay::kNibName);
    ui::ClassRegistry::registerClass<FinishTournamentOverlay>(FinishTournamentOverlay::kNibName);
    ui::ClassRegistry::registerClass<TournamentScoreboardOverlay>(TournamentScoreboardOverlay::kNibName);
    // TournamentScoreboardCell::make casts the loaded cell to this class and gives null for any
    // other, so the standings depend on this entry for their rows.
    ui::ClassRegistry::registerClass<TournamentScoreboardCell>(TournamentScoreboardCell::kNibName);
    ui::ClassRegistry::registerClass<TournamentView>(TournamentView::kNibName);
    ui::ClassRegistry::registerClass<RoundResultsOverlay>(RoundResultsOverlay::kNibName);
    ui::ClassRegistry::registerClass<TournamentRoundCell>(TournamentRoundCell::kNibName);
    ui::ClassRegistry::registerClass<ChampionsEliminatoryScoreboard>(ChampionsEliminatoryScoreboard::kNibName);
    ui::ClassRegistry::registerClass<EliminatoriesScrollview>("EliminatoriesScrollview");
    ui::ClassRegistry::registerClass<EliminatoryMatchView>("EliminatoryMatchView");
}

} // namespace TournamentScreens
