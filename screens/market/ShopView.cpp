#include "screens/market/ShopView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/market/MarketScreens.h"

std::shared_ptr<ShopView> ShopView::make()
{
    MarketScreens::registerClasses();
    return Kolvane::makeViewWithNibName<ShopView>(kNibName);
}

void ShopView::showEquipmentsSection()
{
    equipmentsSection_ = true;
    show();
}
