/*
 * Loads the shop's catalogue and sorts it into the lists that the visible shop reads. Both a
 * refresh and a finished purchase end in fillViewWithDictionary(), which rebuilds the lists and
 * then calls requestFinishedLoading() so the subclass can redraw. Notifications drive the rest: a
 * purchase updates the lists, a return to the foreground closes the shop, and a refresh request
 * reloads it while it is showing. anyChanges_ remembers a purchase until hide() announces it.
 */
#include "screens/market/ShopViewCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/InterstitialNetwork.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/TipsView.h"
#include "screens/squad/records/ShopItem.h"
#include "screens/framework/ShopNotifications.h"

using namespace VSMSafeAccess;

namespace {

// The item dictionaries of one list of "datos": a missing list reads as
// empty, a single dictionary as a list of one.
Json itemsOf(const Json& datos, const char* key)
{
    // Lets callers pass the null "datos" of an unusable answer and get an empty list back.
    if (!datos.is_object())
        return Json::array();
    Json items = Json::array();
    // Something that is not an item dictionary is no item at all.
    for (Json& entry : vsm_arrayValueForKey(datos, key))
        if (entry.is_object())
            items.push_back(std::move(entry));
    return items;
}

} // namespace

void ShopViewCore::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto me = base::weakSelf(this);
    auto& center = base::NotificationCenter::defaultCenter();
    observations_.push_back(center.observe(
        ShopNotifications::kShopItemBoughtNotification,
        base::bindWeak(me, [](ShopViewCore& shop, const base::Notification& n) { shop.itemHasBeenBought(n.userInfo); })));
    // Closing goes through hide(), so purchases made before the app left the foreground are still
    // announced.
    observations_.push_back(center.observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(me, [](ShopViewCore& shop, const base::Notification&) { shop.hide(); })));
    observations_.push_back(center.observe(
        kRefreshDataNotification, base::bindWeak(me, [](ShopViewCore& shop, const base::Notification&) {
            // A shop made but not (or no longer) on screen has nothing to
            // show the new catalogue in.
            if (shop.isShowing())
                shop.refreshData();
        })));
}

void ShopViewCore::show()
{
    if (isShowing())
        return;
    // The overlay opens without waiting for the answer; until it arrives, the lists hold what was
    // loaded before.
    refreshData();
    ScreenOverlay::show();
}

void ShopViewCore::hide()
{
    // With the shop not showing, the advert and the purchase announcement are skipped, and a
    // pending anyChanges_ is kept.
    if (!isShowing()) {
        ScreenOverlay::hide();
        return;
    }
    if (UserManager::sharedManager().showChartBoostAd()) {
        auto& interstitials = services::InterstitialNetwork::shared();
        interstitials.showInterstitial(kInterstitialLocation);
        // Asks for the next advert right after showing this one, so it can be ready for a later
        // close.
        interstitials.cacheInterstitial(kInterstitialLocation);
    }
    if (anyChanges_) {
        // Cleared before posting, so an observer that calls hide() again does not cause a second
        // announcement.
        anyChanges_ = false;
        base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);
    }
    ScreenOverlay::hide();
}

void ShopViewCore::refreshData()
{
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}}, true,
        base::bindWeak(this, [](ShopViewCore& shop, const Json& answer) { shop.fillViewWithDictionary(answer); }));
}

void ShopViewCore::fillViewWithDictionary(const Json& answer)
{
    // An answer that is not an object leaves "datos" null, and all the lists end up empty.
    const Json datos = answer.is_object() ? vsm_dictValueForKey(answer, "datos") : Json(nullptr);
    arrayLimited_.clear();
    arrayEquipments_.clear();
    arrayGeneral_.clear();
    arrayLimitedGeneral_.clear();
    arrayLimitedEquipment_.clear();

    for (const Json& entry : itemsOf(datos, "limited")) {
        auto item = ShopItem::initWithDictionary(entry, ShopItem::kTypeLimitedEdition);
        arrayLimited_.push_back(item);
        (item->type() == ShopItem::kTypeGeneral ? arrayLimitedGeneral_ : arrayLimitedEquipment_).push_back(item);
    }
    for (const Json& entry : itemsOf(datos, "equipamientos"))
        arrayEquipments_.push_back(ShopItem::initWithDictionary(entry, ShopItem::kTypeEquipment));
    for (const Json& entry : itemsOf(datos, "general"))
        arrayGeneral_.push_back(ShopItem::initWithDictionary(entry, ShopItem::kTypeGeneral));

    TipsView::checkAndShowTipsWithSection(kTipsSection);
    // Must stay after the lists are filled, because ShopView copies the equipment list in this
    // call.
    requestFinishedLoading();
}

void ShopViewCore::itemHasBeenBought(const Json& answer)
{
    // The answer to a purchase is read as a whole catalogue, so a list it lacks becomes empty.
    anyChanges_ = true;
    fillViewWithDictionary(answer);
}

int ShopViewCore::getPositionOfSearchedItemWithType(int kind) const
{
    // Any kind other than equipment searches the general list; limited editions are not searched.
    // The result is an index into the unfiltered list, and 0 can mean the first item or no match.
    const Items& list = kind == kKindEquipment ? arrayEquipments_ : arrayGeneral_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->myId() == idSearchedItem_)
            return int(i);
    return 0;
}
