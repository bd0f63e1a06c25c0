#include "screens/market/BuyShieldsOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/market/MarketScreens.h"

std::shared_ptr<BuyShieldsOverlay> BuyShieldsOverlay::make()
{
    MarketScreens::registerClasses();
    return Kolvane::makeViewWithNibName<BuyShieldsOverlay>(kNibName);
}

void BuyShieldsOverlay::showWithBuyType(int buyType)
{
    buyType_ = buyType;
    setTitleText("shieldcash", buyType == kBuyCash ? "comprar_cash" : "comprar_escudos");
    show();
}
