/*
 * Registers the market's overlays, views and cells with the class registry, each under a name that
 * stands for its C++ class. It has to run before the first of them is made from its interface
 * file.
 */
#include "screens/market/MarketScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/market/AuctionBidOverlay.h"
#include "screens/market/AuctionCell.h"
#include "screens/market/AuctionMessageOverlay.h"
#include "screens/market/AuctionViewController.h"
#include "screens/market/BankViewController.h"
#include "screens/market/BuyShieldsCell.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/market/DailyGiftView.h"
#include "screens/market/FreeShieldsOverlay.h"
#include "screens/market/LicenseBuyOverlay.h"
#include "screens/market/LicensePlayerCell.h"
#include "screens/market/LicensesViewController.h"
#include "screens/market/MegaPremioView.h"
#include "screens/market/PromotionCodeOverlay.h"
#include "screens/market/PromotionOverlay.h"
#include "screens/market/ShopItemView.h"
#include "screens/market/ShopView.h"
#include "screens/market/ShopViewCell.h"

namespace MarketScreens {

// A new overlay, view or cell that is made by name needs its own line here. The view controllers
// included above have none; LicensesViewController, for one, hands its interface file's name to
// its base in the constructor.
void registerClasses()
{
    ui::ClassRegistry::registerClass<ShopView>(ShopView::kNibName);
    // Where a literal is used, it must be changed by hand together with the name in the interface
    // file.
    ui::ClassRegistry::registerClass<ShopViewCell>("ShopViewCell");
    ui::ClassRegistry::registerClass<ShopItemView>("ShopItemView");
    ui::ClassRegistry::registerClass<CongratulationsOverlay>(CongratulationsOverlay::kNibName);
    ui::ClassRegistry::registerClass<BuyShieldsOverlay>("BuyShieldsOverlay");
    ui::ClassRegistry::registerClass<BuyShieldsCell>("BuyShieldsCell");
    ui::ClassRegistry::registerClass<FreeShieldsOverlay>("FreeShieldsOverlay");
    ui::ClassRegistry::registerClass<MegaPremioView>("MegaPremioView");
    ui::ClassRegistry::registerClass<DailyGiftView>(DailyGiftView::kNibName);
    ui::ClassRegistry::registerClass<PromotionCodeOverlay>(PromotionCodeOverlay::kNibName);
    ui::ClassRegistry::registerClass<PromotionOverlay>(PromotionOverlay::kNibName);
    ui::ClassRegistry::registerClass<AuctionMessageOverlay>("AuctionMessageOverlay");
    ui::ClassRegistry::registerClass<AuctionBidOverlay>(AuctionBidOverlay::kNibName);
    ui::ClassRegistry::registerClass<AuctionCell>(AuctionCell::kAuctionNibName);
    ui::ClassRegistry::registerClass<LicenseBuyOverlay>(LicenseBuyOverlay::kNibName);
    // This covers the cell alone; the card it shows is made from a different interface file, named
    // by kCardNibName.
    ui::ClassRegistry::registerClass<LicensePlayerCell>(LicensePlayerCell::kNibName);
}

} // namespace MarketScreens
