/*
 * Ties class-name strings to C++ view types, so that a view named in an interface file can be made
 * as the right type. The work is one flat run of calls that keeps no state of its own: each call
 * passes a type as template argument and a name as text, and the registry holds the pairs. The
 * entries have to be in place before the first of these views is loaded from its interface file.
 */
#include "screens/squad/SquadScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/ChangePlayerOverlay.h"
#include "screens/squad/EmployeeImproveView.h"
#include "screens/squad/EquipmentCell.h"
#include "screens/squad/FacilityCollectedOverlay.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/FootballerCardAlign.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerTrainingCardView.h"
#include "screens/squad/PointsCell.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/ImprovementView.h"
#include "screens/squad/ImprovementViewController.h"
#include "screens/squad/RecomendedLineUpOverlay.h"
#include "screens/squad/TacticsSelectionOverlay.h"
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"
#include "screens/squad/TechnicalTokenEquipmentsSectionView.h"
#include "screens/squad/TechnicalTokenFacilitiesSectionView.h"
#include "screens/squad/TechnicalTokenGeneralSectionView.h"
#include "screens/squad/SimulateImprovementViewController.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TechnicalTokenTrophiesSectionView.h"
#include "screens/squad/TrainingCell.h"
#include "screens/squad/TrainingViewController.h"
#include "screens/squad/TrophyView.h"
#include "screens/squad/WoWAnimationOverlay.h"

namespace SquadScreens {

// A new view needs two things here: its header above, since both the template argument and a
// kNibName constant need the full type, and a line in this function.
void registerClasses()
{
    // The footballer cards, the big card and its points row.
    ui::ClassRegistry::registerClass<FootballerCardView>("FootballerCardView");
    ui::ClassRegistry::registerClass<FootballerCardAlign>("FootballerCardAlign");
    ui::ClassRegistry::registerClass<FootballerTrainingCardView>("FootballerTrainingCardView");
    // The team sheet's players section opens this type from two interface files, kNibName and
    // kSellNibName, yet the type has this single entry, under a literal and not under either
    // constant.
    ui::ClassRegistry::registerClass<FootballerCardBigView>("FootballerCardBigView");
    ui::ClassRegistry::registerClass<PointsCell>("PointsCell");
    ui::ClassRegistry::registerClass<TechnicalTokenOverlay>("TechnicalTokenOverlay");
    ui::ClassRegistry::registerClass<ChangePlayerOverlay>(ChangePlayerOverlay::kNibName);
    ui::ClassRegistry::registerClass<FootballerFilterOverlay>(FootballerFilterOverlay::kNibName);
    ui::ClassRegistry::registerClass<EmployeeImproveView>("EmployeeImproveView");
    // Registered under the same constant that TacticsSelectionOverlay::make() loads by, so the
    // interface file's name and the registered class name change together.
    ui::ClassRegistry::registerClass<TacticsSelectionOverlay>(TacticsSelectionOverlay::kNibName);
    ui::ClassRegistry::registerClass<RecomendedLineUpOverlay>(RecomendedLineUpOverlay::kNibName);
    ui::ClassRegistry::registerClass<EquipmentCell>(EquipmentCell::kNibName);
    ui::ClassRegistry::registerClass<FacilityCollectedOverlay>(FacilityCollectedOverlay::kNibName);
    ui::ClassRegistry::registerClass<TrainingCell>(TrainingCell::kNibName);
    ui::ClassRegistry::registerClass<TechnicalTokenGeneralSectionView>(TechnicalTokenGeneralSectionView::kNibName);
    ui::ClassRegistry::registerClass<TechnicalTokenAlignmentSectionView>(
        TechnicalTokenAlignmentSectionView::kNibName);
    // This section's make() loads by the same kNibName, so the constant serves as file name and
    // class name at once.
    ui::ClassRegistry::registerClass<TechnicalTokenEquipmentsSectionView>(
        TechnicalTokenEquipmentsSectionView::kNibName);
    ui::ClassRegistry::registerClass<TechnicalTokenTrophiesSectionView>(TechnicalTokenTrophiesSectionView::kNibName);
    ui::ClassRegistry::registerClass<TechnicalTokenFacilitiesSectionView>(
        TechnicalTokenFacilitiesSectionView::kNibName);
    ui::ClassRegistry::registerClass<TrophyView>(TrophyView::kNibName);
    ui::ClassRegistry::registerClass<ImprovementView>(ImprovementView::kNibName);
    ui::ClassRegistry::registerClass<WoWAnimationOverlay>(WoWAnimationOverlay::kNibName);
}

} // namespace SquadScreens
