#include "screens/market/PromotionCodeOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/market/MarketScreens.h"

std::shared_ptr<PromotionCodeOverlay> PromotionCodeOverlay::make()
{
    MarketScreens::registerClasses();
    return Kolvane::makeViewWithNibName<PromotionCodeOverlay>(kNibName);
}
