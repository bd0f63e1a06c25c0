#include "screens/market/FreeShieldsOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/market/MarketScreens.h"

std::shared_ptr<FreeShieldsOverlay> FreeShieldsOverlay::make()
{
    MarketScreens::registerClasses();
    return Kolvane::makeViewWithNibName<FreeShieldsOverlay>(kNibName);
}
