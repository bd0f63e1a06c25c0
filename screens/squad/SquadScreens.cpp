#include "screens/squad/SquadScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/ChangePlayerOverlay.h"
#include "screens/squad/EmployeeImproveView.h"
#include "screens/squad/EquipmentCell.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerFilterOverlay.h"
#include "screens/squad/ImprovementViewController.h"
#include "screens/squad/RecomendedLineUpOverlay.h"
#include "screens/squad/TacticsSelectionOverlay.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TrainingCell.h"
#include "screens/squad/TrainingViewController.h"

namespace SquadScreens {

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        FootballerCardView::registerClasses();
        KLViewController::registerScreenClass<AlignmentViewController>("AlignmentViewController");
        KLViewController::registerScreenClass<TrainingViewController>("TrainingViewController");
        KLViewController::registerScreenClass<ImprovementViewController>("ImprovementViewController");
        KLViewController::registerScreenClass<EmployeeImproveViewController>("EmployeeImproveViewController");
        ui::ClassRegistry::registerClass<TechnicalTokenOverlay>("TechnicalTokenOverlay");
        ui::ClassRegistry::registerClass<ChangePlayerOverlay>(ChangePlayerOverlay::kNibName);
        ui::ClassRegistry::registerClass<FootballerFilterOverlay>(FootballerFilterOverlay::kNibName);
        ui::ClassRegistry::registerClass<EmployeeImproveView>("EmployeeImproveView");
        ui::ClassRegistry::registerClass<TacticsSelectionOverlay>(TacticsSelectionOverlay::kNibName);
        ui::ClassRegistry::registerClass<RecomendedLineUpOverlay>(RecomendedLineUpOverlay::kNibName);
        ui::ClassRegistry::registerClass<EquipmentCell>(EquipmentCell::kNibName);
        ui::ClassRegistry::registerClass<TrainingCell>(TrainingCell::kNibName);
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
}

} // namespace SquadScreens
