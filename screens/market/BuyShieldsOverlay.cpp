/*
 * Runs the store overlay that sells shields or cash: a header with the balance and a paged strip
 * of BuyShieldsCell pages. Opening it sets the type, dresses the header and requests the packs.
 * The answer, a failed request and the store manager's product notice all end in
 * storeKitFinishedLoading, which reloads the strip and sets the page dots. The strip then calls
 * back for its page count and pages, built from arrayProducts_, type_ and the time the packs were
 * read. The store learns of gained shields or cash by watching the user's balances: a rise
 * refreshes the header and thanks the user.
 */
#include "screens/market/BuyShieldsOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/market/BuyShieldsCell.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <any>
#include <stdexcept>

namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so a user info
// that is not a std::string becomes an empty tag.
std::string userInfoTag(const std::any& userInfo)
{
    if (const auto* tag = std::any_cast<std::string>(&userInfo))
        return *tag;
    return {};
}

// The packs of an answer's "datos": the records that name a product. Null
// when "datos" is not a list or holds none.
Json packsOf(const Json& answer)
{
    // Null, unlike an empty list, tells productsReceived to keep the packs it already holds. Of
    // three records where one has an empty "product", the other two are returned in their order.
    if (!answer.is_object())
        return nullptr;
    const auto found = answer.find("datos");
    if (found == answer.end() || !found->is_array())
        return nullptr;
    Json packs = Json::array();
    for (const Json& pack : *found) {
        if (!pack.is_object())
            continue;
        const auto product = VSMSafeAccess::vsm_stringForKey(pack, "product");
        if (!product || product->empty())
            continue;
        packs.push_back(pack);
    }
    return packs.empty() ? Json(nullptr) : packs;
}

// Reads one header table of the interface file. A value that is not an object throws, so a
// malformed file stops the load instead of giving a misplaced header.
BuyShieldsOverlay::HeaderLayout readStoreHeaderPlaces(const Json& value, const std::string& name)
{
    if (!value.is_object())
        throw std::logic_error("Interface file: property \"" + name + "\" must be an object of header places");
    // A missing key is handed to the number reader as a null value together with its full name,
    // such as "shieldsHeader.captionX", so both cases go through the same check.
    auto at = [&](const char* key) {
        const auto found = value.find(key);
        return ui::nib::number(found == value.end() ? Json() : *found, name + "." + key);
    };
    // The values fill HeaderLayout by position, so their order here must follow the order of its
    // fields; a swap would still compile, as they are all numbers.
    return {at("captionX"), at("captionWidth"), at("captionHeight"), at("iconX"),
            at("iconY"),    at("balanceX"),     at("balanceWidth"),  at("titleWidth")};
}

} // namespace

// The table is built once and shared by all stores, which is why its setters receive the store as
// an argument and capture nothing. The base class is asked only about names the table does not
// take.
bool BuyShieldsOverlay::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<BuyShieldsOverlay> properties{
        {"shieldsHeader", [](BuyShieldsOverlay& store, const Json& v, const std::string& n) {
             store.shieldsHeader_ = readStoreHeaderPlaces(v, n);
         }},
        {"cashHeader", [](BuyShieldsOverlay& store, const Json& v, const std::string& n) {
             store.cashHeader_ = readStoreHeaderPlaces(v, n);
         }},
    };
    return properties.apply(*this, name, value) || ScreenOverlay::setNibProperty(name, value);
}

std::shared_ptr<BuyShieldsOverlay> BuyShieldsOverlay::make()
{
    return Kolvane::makeViewWithNibName<BuyShieldsOverlay>(kNibName);
}

// Has to run before awakeFromNib, which uses the strip and the side images without checking them.
// The names are the ones the interface file uses, so a rename must be made in both places.
void BuyShieldsOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtShieldsCash", txtShieldsCash_);
    nib.outlet("lblAmountShieldsCash", lblAmountShieldsCash_);
    nib.outlet("txtBuyShieldsCash", txtBuyShieldsCash_);
    nib.outlet("icoShieldCash", icoShieldCash_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgBackShieldCash", imgBackShieldCash_);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.outlet("activityIndicator", activityIndicator_);
    nib.outlet("imgBackLeft", imgBackLeft_);
    nib.outlet("imgBackRight", imgBackRight_);
    nib.outlet("lblTimerHidden", lblTimerHidden_);
    nib.outlet("btnClose", btnClose_);
    nib.action("closeTapped", [this] { hide(); });
}

void BuyShieldsOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // The subscriptions below are kept in the store's own observations_. A handler that held the
    // store strongly would therefore keep it alive for good, so each one is bound weakly.
    auto me = base::sharedSelf(this);
    scrollView_->setNumberOfVisibleColumns(1);
    scrollView_->setNumberOfVisibleRows(1);
    scrollView_->setPagingEnabled(true);
    scrollView_->setIsHorizontal(true);
    scrollView_->setScrollRecycling(false);
    scrollView_->setAutocompleteScrollDelegate(std::weak_ptr<VSMScrollViewDelegate>(me));
    observations_.push_back(scrollView_->observe(
        "currentPage", base::bindWeak(me, [](BuyShieldsOverlay& store, const std::string&) { store.pageChanged(); })));
    imgBackLeft_->setHidden(true);
    imgBackRight_->setHidden(true);
    showOffer_ = false;

    UserManager& user = UserManager::sharedManager();
    observations_.push_back(user.observe(
        "shields", base::bindWeak(me, [](BuyShieldsOverlay& store, const std::string&) { store.shieldsChanged(); })));
    observations_.push_back(user.observe(
        "budget", base::bindWeak(me, [](BuyShieldsOverlay& store, const std::string&) { store.budgetChanged(); })));
    auto& center = base::NotificationCenter::defaultCenter();
    observations_.push_back(center.observe(
        RootViewControllerCore::kEnterForegroundNotification,
        base::bindWeak(me, [](BuyShieldsOverlay& store, const base::Notification&) { store.hide(); })));
    observations_.push_back(center.observe(
        StoreKitManager::kDidFinishFetchingProductsNotification,
        base::bindWeak(me, [](BuyShieldsOverlay& store, const base::Notification&) { store.storeKitFinishedLoading(); })));
    // A transaction finished (bought, failed or restored) may have changed
    // the packs offered (an offer bought is gone).
    observations_.push_back(center.observe(
        StoreKitManager::kDidFinishPurchaseingNotification,
        base::bindWeak(me, [](BuyShieldsOverlay& store, const base::Notification&) { store.loadProducts(); })));

    // The balances at creation are the starting point for shieldsChanged and budgetChanged.
    // Without them the first notice would compare with an unrelated number and could report the
    // whole balance as a gain.
    lastShields_ = user.shields();
    lastBudget_ = user.budget();
    // "personalizada.back_shieldcash_%d.png", the club's own
    askPicture(std::string("personalizada.back_shieldcash_") + std::to_string(user.idTeam()) + ".png",
               kBackgroundUserInfo);
}

// Shows a content-network picture by one path whether it is cached or not: a cached one is passed
// straight to imageManager, the others reach it when they arrive. Without a URL nothing is asked
// and the present picture stays.
void BuyShieldsOverlay::askPicture(const std::string& cdnName, const std::string& userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(cdnName));
    if (!url)
        return;
    // Noted before the request, because imageManager compares against iconURL_ and a cached
    // picture gets there within this same call.
    if (userInfo == kIconUserInfo)
        iconURL_ = *url;
    auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this), userInfo, true);
    if (cached)
        imageManager(*VSMImageManager::sharedManager(), cached, *url, userInfo);
}

void BuyShieldsOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                     const std::string& url, const std::any& userInfo)
{
    // A download that brought no image leaves the picture already on screen.
    if (!image)
        return;
    const std::string tag = userInfoTag(userInfo);
    if (tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
    // The cash store keeps its own icon whatever the shields picture does.
    else if (tag == kIconUserInfo && isShieldType() && url == iconURL_)
        icoShieldCash_->setImage(image);
}

// ---- opening

void BuyShieldsOverlay::showWithBuyType(int buyType)
{
    // Set first, since the texts, balance, icon and header places that follow are all chosen by
    // the type.
    type_ = buyType;
    txtBuyShieldsCash_->setText(text("shieldcash", isShieldType() ? "comprar_escudos" : "comprar_cash"));
    txtShieldsCash_->setText(text("comun", isShieldType() ? "escudos" : "presupuesto"));
    showBalance();
    if (isShieldType()) {
        // The built-in icon goes in before the club's own is asked for. In the other order a
        // cached club icon, which is set at once, would be overwritten by the built-in one.
        icoShieldCash_->setImageNamed("ico_shield.png");
        // "personalizada.ico_shield_%d.png", the club's own
        askPicture(std::string("personalizada.ico_shield_") +
                       std::to_string(UserManager::sharedManager().idTeam()) + ".png",
                   kIconUserInfo);
    } else {
        icoShieldCash_->setImageNamed("ico_budget.png");
    }
    loadProductsWithType(type_);
    repareViewPisitions();
    // The timer label serves the beginner offer, which belongs to the shields store. Otherwise it
    // is stopped, so that a countdown started by an earlier opening does not end in the cash store
    // and trigger coundtownTimerFinished there.
    if (BuyShieldsCell::beginnerOfferRuns() && isShieldType())
        lblTimerHidden_->startCountdownWithDelegate(base::weakSelf(this),
                                                    UserManager::sharedManager().megapremioTimer(),
                                                    BuyShieldsCell::kCountdownFormat);
    else
        lblTimerHidden_->stopTimer();
    show();
}

void BuyShieldsOverlay::showBalance()
{
    const UserManager& user = UserManager::sharedManager();
    lblAmountShieldsCash_->setText(
        VSMFormat::vsm_stringWithDecimalFormatFromInt(isShieldType() ? user.shields() : user.budget()));
}

// Places the header for the current type. Positions and widths come from the type's table, while
// values the table lacks, such as the caption's y or the icon's size, are taken from the present
// frames.
void BuyShieldsOverlay::repareViewPisitions()
{
    imgBackShieldCash_->setImageNamed(isShieldType() ? "ribbon_shield.png" : "ribbon_cash.png");
    const HeaderLayout& place = headerLayout(type_);
    const gfx::Rect caption = txtShieldsCash_->frame();
    // The caption starts where the table places it but ends inside the
    // header: its width would run it past the screen's right edge.
    const auto header = txtShieldsCash_->superview();
    // With a header 320 wide, a margin of 10 and a caption at 200, the room is 110, so a table
    // width of 150 is cut to 110. The outer max keeps the width from going negative when the
    // caption starts past the edge. Without a superview the table width is used as it is.
    const double room = header ? header->bounds().width() - kHeaderEdgeMargin - place.captionX : place.captionWidth;
    txtShieldsCash_->setFrame(
        {place.captionX, caption.y(), std::max(0.0, std::min(place.captionWidth, room)), place.captionHeight});
    const gfx::Rect icon = icoShieldCash_->frame();
    icoShieldCash_->setFrame({place.iconX, place.iconY, icon.width(), icon.height()});
    const gfx::Rect balance = lblAmountShieldsCash_->frame();
    lblAmountShieldsCash_->setFrame({place.balanceX, balance.y(), place.balanceWidth, balance.height()});
    const gfx::Rect title = txtBuyShieldsCash_->frame();
    txtBuyShieldsCash_->setFrame({title.x(), title.y(), place.titleWidth, title.height()});
}

// ---- the packs

void BuyShieldsOverlay::loadProductsWithType(int type)
{
    type_ = type;
    // Must come before the request, as it applies to the next one made to this script.
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(kScript);
    // A type that is neither shields nor cash is sent as an empty "tipo".
    const char* tipo = type == kBuyShields ? "shields" : type == kBuyCash ? "cash" : "";
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "dame_datos"}, {"tipo", tipo}}, false,
        base::bindWeak(this, [](BuyShieldsOverlay& store, const Json& answer) { store.productsReceived(answer); }),
        // No answer: the packs held stay on the strip (the request manager
        // has told the user).
        base::bindWeak(this, [](BuyShieldsOverlay& store) { store.storeKitFinishedLoading(); }));
}

void BuyShieldsOverlay::productsReceived(const Json& answer)
{
    // The user record is applied and the policy shows what the status calls
    // for; the strip is refreshed whatever it decides.
    KLRequestHandler::checkAnswer(answer);
    // An answer without a usable pack leaves arrayProducts_ as it was, so the strip is not emptied
    // by a bad reply.
    if (Json packs = packsOf(answer); !packs.is_null())
        arrayProducts_ = StoreKitManager::comparePacksForStore(packs, type_);
    // Pages count a pack's countdown from this moment: 600 seconds read 45 seconds ago leave 555.
    // It is set before the reload below, which hands it to the pages.
    dateReadedFromDatabase_ = base::now();
    storeKitFinishedLoading();
}

// Common end of a load, reached with new packs, after a failed request and when the store manager
// has fetched its products. It can run several times for one opening, so it works only from the
// state held now.
void BuyShieldsOverlay::storeKitFinishedLoading()
{
    activityIndicator_->stopAnimating();
    activityIndicator_->setHidden(true);
    if (!arrayProducts_.empty())
        scrollView_->reloadData();
    // Counted after the reload, so that the dots match the strip's new contents.
    const int pages = scrollView_->calculateNumberOfPages();
    pageControl_->setNumberOfPages(pages);
    // A reload keeps the strip where it stands unless its pages shrink (a
    // purchase's refresh): the dots say the page on screen, not the first.
    pageControl_->setCurrentPage(std::clamp(scrollView_->currentPage(), 0, std::max(0, pages - 1)));
    pageControl_->setHidden(pages <= 1);
    if (pages > 1)
        imgBackRight_->setHidden(false);
    // The target is read when the delay ends, not now, because offerPosition_ is found by
    // getViewForScroll while the strip builds its pages.
    if (showOffer_)
        calls_.performAfter("offer", base::Duration(kOfferScrollDelay),
                            base::bindWeak(this, [](BuyShieldsOverlay& store) {
                                store.scrollToPage(store.offerPosition_);
                            }));
}

// Uses the page rule shared with the cell, so the count agrees with what fillWithArray can show.
// Five packs in the shields store with the offer wall on make six pages; in the cash store they
// stay five.
int BuyShieldsOverlay::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    return BuyShieldsCell::numberOfPages(int(arrayProducts_.size()), type_, BuyShieldsCell::offerWallIsOn());
}

std::shared_ptr<VSMItemScrollView> BuyShieldsOverlay::getViewForScroll(VSMScrollView& grid, int position)
{
    // The cast gives null both when there is no view to reuse and when it is of another class;
    // either way a new page is made. A reused page is filled again just like a new one.
    auto cell = std::dynamic_pointer_cast<BuyShieldsCell>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!cell)
        cell = BuyShieldsCell::make();
    cell->fillWithArray(arrayProducts_, position, dateReadedFromDatabase_, type_);
    // Here the position is used as a pack index, and the bounds check is needed because the strip
    // can have one page more than there are packs. With the free-shields page present a pack sits
    // one page further on, so an offer at index 2 is noted as page 3.
    if (showOffer_ && position >= 0 && position < int(arrayProducts_.size()) &&
        VSMSafeAccess::vsm_intForKey(arrayProducts_[std::size_t(position)], "oferta") != 0)
        offerPosition_ = position + (BuyShieldsCell::offerWallIsOn() && isShieldType() ? 1 : 0);
    return cell;
}

std::vector<std::shared_ptr<BuyShieldsCell>> BuyShieldsOverlay::pages() const
{
    std::vector<std::shared_ptr<BuyShieldsCell>> found;
    for (const auto& item : scrollView_->visibleViews())
        if (auto cell = std::dynamic_pointer_cast<BuyShieldsCell>(item))
            found.push_back(cell);
    // Sorted by place on the strip, so callers need not depend on the order in which the strip
    // holds its views.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
    return found;
}

void BuyShieldsOverlay::scrollToPage(int page)
{
    // Cleared so that the scroll to the offer happens once; otherwise each later refresh, such as
    // the one after a purchase, would pull the user back to it.
    showOffer_ = false;
    // Pages are as wide as the strip: page 2 of a strip 320 wide starts at 640.
    scrollView_->setContentOffset({page * scrollView_->frame().width(), 0}, true);
    // The items are locked while the strip moves and unlocked by the delayed call below. Dropping
    // that call would leave the pages disabled.
    scrollView_->disableItems();
    calls_.performAfter("unlock", base::Duration(kScrollLockSeconds), base::bindWeak(this, [](BuyShieldsOverlay& store) {
                            if (store.scrollView_)
                                store.scrollView_->enableItems();
                        }));
}

// ---- watching

void BuyShieldsOverlay::shieldsChanged()
{
    const int shields = UserManager::sharedManager().shields();
    // Only a gain is handled here; spending shields brings no thanks and no analytics event.
    if (shields <= lastShields_)
        return;
    const int increase = shields - lastShields_;
    const auto& config = AppConfigManager::sharedManager();
    // The offer is recognised by its size, the paid shields plus the free ones: with 100 and 50, a
    // rise from 20 to 170 matches. The offer's time is zeroed before the packs are loaded again.
    if (increase == config.escudosOferta() + config.escudosGratisOferta()) {
        // The beginner offer was bought: it ends here.
        UserManager::sharedManager().setTime_megapremio(0);
        loadProducts();
    }
    lastShields_ = shields;
    showBalance();
    services::GameAnalytics::shared().addDesignEvent("Comprar:Escudos", increase);
    // The message is posted to the main loop instead of being opened inside the balance notice,
    // and the weak binding drops it if the store has gone by then.
    base::dispatchMain(base::bindWeak(this, [](BuyShieldsOverlay& store) { store.showCongratulationsMessage(); }));
}

// The cash counterpart of shieldsChanged, without the offer check, since the beginner offer is
// counted in shields.
void BuyShieldsOverlay::budgetChanged()
{
    const int budget = UserManager::sharedManager().budget();
    if (budget <= lastBudget_)
        return;
    const int increase = budget - lastBudget_;
    lastBudget_ = budget;
    showBalance();
    services::GameAnalytics::shared().addDesignEvent("Comprar:Cash", increase);
    base::dispatchMain(base::bindWeak(this, [](BuyShieldsOverlay& store) { store.showCongratulationsMessage(); }));
}

void BuyShieldsOverlay::pageChanged()
{
    const int page = scrollView_->currentPage();
    pageControl_->setCurrentPage(page);
    imgBackLeft_->setHidden(page == 0);
    // The right-hand image goes away on the last page: with five views on the strip, that is page
    // index 4.
    imgBackRight_->setHidden(int(scrollView_->visibleViews().size()) == page + 1);
}

void BuyShieldsOverlay::showCongratulationsMessage()
{
    ErrorMessageOverlay::make()->showWithType(kThanksMessageType, text("shieldcash", "wac_pago_completado"));
}

// Called when the beginner offer's time runs out. The label is stopped and the offer's time zeroed
// before the packs are loaded again, so the refreshed strip is built with the offer already over.
void BuyShieldsOverlay::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    label.stopTimer();
    UserManager::sharedManager().setTime_megapremio(0);
    loadProducts();
}
