/*
 * Draws one page of a shop for shields or cash and buys what the page shows. fillWithArray resets
 * the reused view, lets pageContent decide between beginner offer, free shields and pack, and
 * stores that decision in content_, which taps and finished countdowns then follow. Pictures are
 * asked for by address and arrive later in imageManager, which accepts only the awaited addresses.
 * A purchase puts up a loading cover that stays until the store reports that no purchase is in
 * progress. The free shields page shows a message first and opens its overlay once that has
 * closed.
 */
#include "screens/market/BuyShieldsCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/OfferWall.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/ScreenOverlay.h"
#include "screens/market/FreeShieldsOverlay.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <any>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <string_view>

using VSMSafeAccess::vsm_intForKey;
using VSMSafeAccess::vsm_longlongIntForKey;
using VSMSafeAccess::vsm_stringForKey;
using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace {

// The pointer form of any_cast gives null for another type instead of throwing. The stored type
// must be exactly std::string, which is why the requests below wrap the tag in one.
std::string userInfoTag(const std::any& userInfo)
{
    if (const auto* tag = std::any_cast<std::string>(&userInfo))
        return *tag;
    return {};
}

// The word is part of the picture names; any type other than kShieldsType counts as cash.
std::string typeWord(int type) { return type == BuyShieldsCell::kShieldsType ? "shield" : "cash"; }

// A picture name from its pattern: each "%@" or "%d" takes the next value.
std::string pictureName(std::string_view pattern, std::initializer_list<std::string> values)
{
    // For example "personalizada.box%@_mega_%d.png" with "shield" and "7" becomes
    // "personalizada.boxshield_mega_7.png". Once the values are used up, further placeholders are
    // copied as they stand, and so is a "%" at the very end.
    std::string name;
    auto value = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '@' || pattern[i + 1] == 'd') &&
            value != values.end()) {
            // Takes the value and steps to the next; the extra ++i skips the letter after the "%".
            name += *value++;
            ++i;
            continue;
        }
        name += pattern[i];
    }
    return name;
}

std::string club() { return std::to_string(UserManager::sharedManager().idTeam()); }

// "+<free part> <free>"
std::string freePartText(int freePart)
{
    return "+" + vsm_stringWithDecimalFormatFromInt(freePart) + " " + text("comun", "gratis");
}

// resetLooks gives the two part labels this colour on each fill; the beginner offer then replaces
// it with the next one.
const gfx::Color kPartsColour = VSMConvert::vsm_colorWithRed(0, 153, 255);
const gfx::Color kOfferPartsColour = VSMConvert::vsm_colorWithRed(255, 204, 51);
const gfx::Color kPopularColour = VSMConvert::vsm_colorWithRed(0, 51, 102);

} // namespace

// ---- the page rule

BuyShieldsCell::PageContent BuyShieldsCell::pageContent(int page, int type, bool offerRuns, bool offerWall)
{
    if (type != kShieldsType)
        return {PageKind::Pack, page};
    if (offerRuns) {
        // The offer takes the place of pack 0 and is sold under that pack's product, so pack 0 has
        // no page of its own while the offer runs.
        if (page == 0)
            return {PageKind::BeginnerOffer, 0};
        if (!offerWall)
            return {PageKind::Pack, page};
        if (page == 1)
            return {PageKind::FreeShields, -1};
        return {PageKind::Pack, page - 1};
    }
    if (!offerWall)
        return {PageKind::Pack, page};
    if (page == 0)
        return {PageKind::FreeShields, -1};
    return {PageKind::Pack, page - 1};
}

// Only the free shields add a page; the beginner offer replaces pack 0. Five shield packs with the
// offer wall make 6 pages, five cash packs stay 5. This has to agree with pageContent, or the last
// pack would be out of reach.
int BuyShieldsCell::numberOfPages(int packCount, int type, bool offerWall)
{
    return packCount + (offerWall && type == kShieldsType ? 1 : 0);
}

// Returns the part before the last dot: "a.b.pack3.x" gives "pack3", and "pack3.x" gives "pack3"
// as well. No dot, or nothing in front of the last one as in ".x" or "a..x", gives no name, and
// the caller falls back to a general picture.
std::optional<std::string> BuyShieldsCell::imageNameOfProduct(const std::string& productId)
{
    const auto last = productId.rfind('.');
    if (last == std::string::npos)
        return std::nullopt;
    // A dot at position 0 is handled apart, because last - 1 would wrap around; the start is then
    // 0 and the name comes out empty.
    const auto before = productId.rfind('.', last == 0 ? std::string::npos : last - 1);
    const std::size_t start = before == std::string::npos || last == 0 ? 0 : before + 1;
    std::string name = productId.substr(start, last - start);
    if (name.empty())
        return std::nullopt;
    return name;
}

// Counts whole seconds only: 60 with 12.7 elapsed leaves 48. A negative elapsed time, as after the
// clock was set back, counts as 0, so the countdown cannot grow beyond what was sent.
int BuyShieldsCell::secondsLeft(std::int64_t countdown, double elapsed)
{
    const double left = double(countdown) - std::max(0.0, std::floor(elapsed));
    if (left < 1)
        return 0;
    // Converting a double too large for int is undefined, so it is capped first.
    return left >= double(INT_MAX) ? INT_MAX : int(left);
}

std::string BuyShieldsCell::defaultPackImage(int type) { return pictureName("box%@_pack.png", {typeWord(type)}); }

bool BuyShieldsCell::offerWallIsOn() { return AppConfigManager::sharedManager().tapjoyOpen() != 0; }

// Becomes false when coundtownTimerFinished sets the time to 0; pages filled after that show packs
// in the offer's place.
bool BuyShieldsCell::beginnerOfferRuns() { return UserManager::sharedManager().time_megapremio() > 0; }

// ---- making

std::shared_ptr<BuyShieldsCell> BuyShieldsCell::make()
{
    return Kolvane::makeViewWithNibName<BuyShieldsCell>(kNibName);
}

BuyShieldsCell::~BuyShieldsCell()
{
    // A page that goes while its purchase runs does not leave the screen
    // covered: the purchase goes on, and the balance shows its outcome.
    if (loading_)
        loading_->hide();
}

void BuyShieldsCell::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("lblName", lblName_);
    nib.outlet("lblAmount", lblAmount_);
    nib.outlet("lblRealAmount", lblRealAmount_);
    nib.outlet("lblFreeAmount", lblFreeAmount_);
    nib.outlet("lblCost", lblCost_);
    nib.outlet("lblPopular", lblPopular_);
    nib.outlet("btnBuy", btnBuy_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgPopular", imgPopular_);
    nib.outlet("lblTimerMegaPremio", lblTimerMegaPremio_);
    nib.action("buyTapped", [this] { buyTapped(); });
}

// ---- filling

void BuyShieldsCell::fillWithArray(const Json& packs, int position, double dateReaded, int type)
{
    type_ = type;
    position_ = position;
    // Anything but an array becomes an empty one, so the size checks and indexing further down
    // hold.
    arrayProducts_ = packs.is_array() ? packs : Json::array();
    // Forgetting the old addresses makes a picture requested for the previous content be dropped
    // when it arrives.
    awaitedURL_.clear();
    awaitedOfferURL_.clear();
    resetLooks();

    // Kept for buyTapped and coundtownTimerFinished, which must act on what was drawn even if the
    // offer has started or ended since.
    content_ = pageContent(position, type, beginnerOfferRuns(), offerWallIsOn());
    switch (content_.kind) {
    case PageKind::BeginnerOffer: fillBeginnerOffer(); return;
    case PageKind::FreeShields:
        // A countdown left from an earlier fill would otherwise run on and report its end to a
        // page that has none.
        stopCountdown();
        fillFreeShields();
        return;
    case PageKind::Pack:
        stopCountdown();
        fillPack(content_.packIndex, dateReaded);
        return;
    }
}

// Undoes the changes the fill methods make only in some cases: hidden or recoloured part labels,
// the popular badge and the visible timer. A new special look added to one of them needs its reset
// here.
void BuyShieldsCell::resetLooks()
{
    for (const auto& label : {lblRealAmount_, lblFreeAmount_}) {
        if (!label)
            continue;
        label->setHidden(false);
        label->setTextColor(kPartsColour);
    }
    imgPopular_->setHidden(true);
    lblTimerMegaPremio_->setHidden(true);
    lblPopular_->setText({});
    btnBuy_->setTitle(text("comun", "comprar"));
}

// Name and price come from the first pack, but the amounts come from the configuration. The first
// pack matches the index 0 that pageContent gives the offer, so a tap buys the product whose price
// is shown.
void BuyShieldsCell::fillBeginnerOffer()
{
    const auto& config = AppConfigManager::sharedManager();
    askBackground(pictureName("personalizada.box%@_mega_%d.png", {typeWord(type_), club()}),
                  pictureName("box%@_mega.png", {typeWord(type_)}));
    // With no packs an empty record stands in, and the name falls back to an empty text.
    const Json first = arrayProducts_.empty() ? Json::object() : arrayProducts_[0];
    lblName_->setText(vsm_stringForKey(first, "nombre").value_or(""));
    for (const auto& label : {lblRealAmount_, lblFreeAmount_})
        if (label)
            label->setTextColor(kOfferPartsColour);
    const int bought = config.escudosOferta();
    const int free = config.escudosGratisOferta();
    // Widened to 64 bits before adding, so the sum of two large int values does not overflow.
    lblAmount_->setText(vsm_stringWithDecimalFormatFromInt(std::int64_t(bought) + free));
    lblRealAmount_->setText(vsm_stringWithDecimalFormatFromInt(bought));
    lblFreeAmount_->setText(freePartText(free));
    lblTimerMegaPremio_->setHidden(false);
    lblTimerMegaPremio_->startCountdownWithDelegate(base::weakSelf(this),
                                                    UserManager::sharedManager().megapremioTimer(),
                                                    kCountdownFormat);
    const auto& store = StoreKitManager::sharedStoreKitManager();
    const int index = store.indexOfProductWithID(vsm_stringForKey(first, "product").value_or(""));
    lblCost_->setText(store.localizedPriceForProductAtIndex(index).value_or(""));
}

// Uses no pack data. The amount is blank and the price reads as free, since a tap opens the offer
// wall path instead of a purchase.
void BuyShieldsCell::fillFreeShields()
{
    askBackground(pictureName("personalizada.box%@_pack0_%d.png", {typeWord(type_), club()}),
                  pictureName("box%@_pack0.png", {typeWord(type_)}));
    lblName_->setText(text("shieldcash", "escudos_gratis"));
    lblRealAmount_->setHidden(true);
    lblFreeAmount_->setHidden(true);
    lblAmount_->setText({});
    lblCost_->setText(text("comun", "gratis"));
}

// Draws an ordinary pack. An index outside the list returns early and leaves the page as
// resetLooks made it.
void BuyShieldsCell::fillPack(int index, double dateReaded)
{
    if (index < 0 || index >= int(arrayProducts_.size()))
        return;
    const Json& pack = arrayProducts_[std::size_t(index)];
    const std::string product = vsm_stringForKey(pack, "product").value_or("");
    const std::string word = typeWord(type_);
    const bool offer = vsm_intForKey(pack, "oferta") != 0;

    const auto imageName = imageNameOfProduct(product);
    if (offer) {
        if (isShieldType()) {
            askBackground(pictureName("personalizada.boxshieldoferta_%d.png", {club()}), "boxshield_packoferta.png");
            // The request for the pack's own picture below overwrites awaitedURL_. Keeping the
            // offer's address separately lets imageManager accept both pictures.
            awaitedOfferURL_ = awaitedURL_;
        } else {
            setBuiltInBackground("boxcash_packoferta.png");
        }
        // The pack's own picture is still asked for: it replaces the offer
        // look when it arrives.
        if (imageName) {
            const auto url = AppConfigManager::CDNBaseURLWithImageName(
                Json(pictureName("personalizada.box%@_%@_%d.png", {word, *imageName, club()})));
            if (url) {
                awaitedURL_ = *url;
                VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                              std::string(kBackgroundUserInfo), true);
            }
        }
    } else if (imageName) {
        askBackground(pictureName("personalizada.box%@_%@_%d.png", {word, *imageName, club()}),
                      pictureName("box%@_%@.png", {word, *imageName}));
    } else {
        // No part of the id names a picture: the type's own pack.
        setBuiltInBackground(defaultPackImage(type_));
    }

    lblName_->setText(vsm_stringForKey(pack, "nombre").value_or(""));
    const std::int64_t amount = vsm_intForKey(pack, isShieldType() ? "escudos" : "cash");
    const std::int64_t free = vsm_intForKey(pack, isShieldType() ? "escudos_gratis" : "cash_gratis");
    lblAmount_->setText(vsm_stringWithDecimalFormatFromInt(amount));
    // The pack's amount already includes the free part. With 120 in all and 20 free, the labels
    // show 120, 100 and "+20" with the word for free; without a free part the two smaller labels
    // stay empty.
    lblRealAmount_->setText(free > 0 ? vsm_stringWithDecimalFormatFromInt(amount - free) : std::string());
    lblFreeAmount_->setText(free > 0 ? freePartText(int(free)) : std::string());

    // The countdown was right when the packs were read, so the time since then is taken off. A
    // pack sent with 3600 and drawn 100.5 seconds later starts at 3500. A result of 0 hides the
    // timer, but the pack itself stays on the page.
    const int left = secondsLeft(vsm_longlongIntForKey(pack, "countdown"), base::now() - dateReaded);
    if (left < 1) {
        stopCountdown();
        lblTimerMegaPremio_->setHidden(true);
    } else {
        lblTimerMegaPremio_->startCountdownWithDelegate(base::weakSelf(this),
                                                        left, kCountdownFormat);
        lblTimerMegaPremio_->setHidden(false);
    }

    const auto& store = StoreKitManager::sharedStoreKitManager();
    lblCost_->setText(store.localizedPriceForProductAtIndex(store.indexOfProductWithID(product)).value_or(""));
    checkSpecialCell(index);
}

// Only turns the badge on. Turning it off is left to resetLooks, which must have run before, as it
// does in fillWithArray.
void BuyShieldsCell::checkSpecialCell(int index)
{
    if (index < 0 || index >= int(arrayProducts_.size()))
        return;
    if (vsm_intForKey(arrayProducts_[std::size_t(index)], "popular") != 1)
        return;
    imgPopular_->setHidden(false);
    lblPopular_->setText(text("shieldcash", "popular"));
    lblPopular_->setTextColor(kPopularColour);
}

// ---- pictures

void BuyShieldsCell::askBackground(const std::string& cdnName, const std::string& builtIn)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(cdnName));
    if (!url) {
        setBuiltInBackground(builtIn);
        return;
    }
    // Set before the request, because imageManager drops a picture whose address is not awaited.
    awaitedURL_ = *url;
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(kBackgroundUserInfo), true)) {
        setBackground(cached, *url);
        return;
    }
    setBuiltInBackground(builtIn);
}

// Records the address, or in the method below the built-in name, together with the picture, so
// backgroundName_ tells which background was set last.
void BuyShieldsCell::setBackground(const gfx::ImageRef& image, const std::string& name)
{
    backgroundName_ = name;
    imgBackground_->setImage(image);
}

void BuyShieldsCell::setBuiltInBackground(const std::string& name)
{
    backgroundName_ = name;
    imgBackground_->setImageNamed(name);
}

// Called when a requested picture is there. A null image or another tag changes nothing, and the
// background already shown remains.
void BuyShieldsCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                  const std::any& userInfo)
{
    if (!image || userInfoTag(userInfo) != kBackgroundUserInfo)
        return;
    // A page filled anew since it asked takes only what it waits for now.
    if (url != awaitedURL_ && url != awaitedOfferURL_)
        return;
    setBackground(image, url);
}

// ---- countdowns

void BuyShieldsCell::stopCountdown()
{
    lblTimerMegaPremio_->stopTimer();
}

// Goes by the stored content and not by the offer's present state. content_ is left as it is, so
// the page remains the beginner offer until it is filled again.
void BuyShieldsCell::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    label.stopTimer();
    // Only the beginner offer's own countdown ends the offer; a timed pack
    // that runs out only loses its countdown.
    if (content_.kind == PageKind::BeginnerOffer) {
        UserManager::sharedManager().setTime_megapremio(0);
        return;
    }
    label.setHidden(true);
}

// ---- buying

void BuyShieldsCell::buyTapped()
{
    // A tap buys what the page shows. The beginner offer may have started
    // or ended since the page was drawn; deciding again from today's state
    // would charge for a pack the player never saw on this page.
    if (content_.kind == PageKind::FreeShields) {
        openFreeShields();
        return;
    }
    auto& store = StoreKitManager::sharedStoreKitManager();
    // No products have come from the store yet, so there is nothing to buy. The user is told to
    // wait and the products are requested again; the purchase is not resumed, it takes another
    // tap.
    if (store.productCount() < 1) {
        ErrorMessageOverlay::make()->showWithType(1, text("shieldcash", "msg_wait_retrieving_products"));
        store.serverProductsReceived(AppConfigManager::sharedManager().iAPPproductInformation());
        return;
    }
    const int index = content_.packIndex;
    if (index < 0 || index >= int(arrayProducts_.size()))
        return;
    // The store keeps its own product list with its own order, so the pack's index cannot be used
    // there. The product id links the two, and -1 means the store does not have it.
    const int productIndex =
        store.indexOfProductWithID(vsm_stringForKey(arrayProducts_[std::size_t(index)], "product").value_or(""));
    if (productIndex == -1)
        return;
    // Nothing queued (a purchase already runs, payments off): no cover to
    // wait under.
    if (!store.purchaseProductAtIndex(productIndex))
        return;
    // Set only after the purchase was accepted, so a refused tap does not change the store's type.
    store.setType(type_);
    // A cover from an earlier purchase has to be hidden before the pointer is replaced; afterwards
    // this page could no longer reach it.
    if (loading_)
        loading_->hide();
    loading_ = LoadingOverlay::make();
    loading_->show();
    purchaseObservation_ = store.observe(
        StoreKitManager::kPurchaseStateKey,
        base::bindWeak(this, [](BuyShieldsCell& cell, const std::string&) { cell.purchaseStateChanged(); }));
}

// Called for each change of the purchase state and waits for the one where nothing is in progress.
// Success and failure end alike here: the observation stops and the cover goes.
void BuyShieldsCell::purchaseStateChanged()
{
    if (StoreKitManager::sharedStoreKitManager().isPurchaseInProgress())
        return;
    purchaseObservation_.reset();
    if (loading_)
        loading_->hide();
    loading_.reset();
}

// ---- the free shields

void BuyShieldsCell::openFreeShields()
{
    // Without a user id the offer wall keeps whatever it had; the message and the overlay follow
    // all the same.
    if (const auto userId = UserManager::sharedManager().userId())
        services::OfferWall::shared().setUserID(*userId);
    freeShieldsMessage_ = ErrorMessageOverlay::make();
    freeShieldsMessage_->showWithType(1, text("shieldcash", "puede_tardar"));
    // The closing notice is not tied to one overlay, so the handler checks that this page's own
    // message is the one no longer showing. That is why the message is kept in a member.
    messageClosed_ = base::NotificationCenter::defaultCenter().observe(
        ScreenOverlay::kHasClosedNotification, base::bindWeak(this, [](BuyShieldsCell& cell, const base::Notification&) {
            if (cell.freeShieldsMessage_ && !cell.freeShieldsMessage_->isShowing())
                cell.freeShieldsMessageClosed();
        }));
}

// Ends the observation first: the notice posted below closes further overlays, whose closing must
// not start this path again.
void BuyShieldsCell::freeShieldsMessageClosed()
{
    messageClosed_.reset();
    freeShieldsMessage_.reset();
    // Every overlay closes, the store with this page included; the free
    // shields open over whatever screen is left.
    base::dispatchMain([] {
        base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
        FreeShieldsOverlay::make()->show();
    });
}
