#include "screens/squad/TechnicalTokenOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/squad/SquadScreens.h"

std::shared_ptr<TechnicalTokenOverlay> TechnicalTokenOverlay::make()
{
    SquadScreens::registerClasses();
    return Kolvane::makeViewWithNibName<TechnicalTokenOverlay>(kNibName);
}
