#include "screens/progress/ReputationOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/progress/ProgressScreens.h"

std::shared_ptr<ReputationOverlay> ReputationOverlay::make()
{
    ProgressScreens::registerClasses();
    return Kolvane::makeWideViewWithNibName<ReputationOverlay>(kNibName);
}
