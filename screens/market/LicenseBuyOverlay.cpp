/*
 * Shows one club's licence with its price, pictures, players and twinkling stars, and takes the
 * user through buying it. The maker passes a block, setTheTeam gives the club and show() fills the
 * view from it. The buy button hands an equipable club straight to the block; otherwise
 * preparePayment asks the server, paymentPrepared reads the status, purchase queues the store
 * payment and checkStatus waits for its outcome. buying_ stays set along that path until
 * stopBuying clears it. Answers and delayed calls hold the overlay weakly, so it may go away in
 * between.
 */
#include "screens/market/LicenseBuyOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "Managers/StoreKitManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Random.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/market/LicensePlayerCell.h"
#include "screens/squad/records/FootballersList.h"

#include <cstdio>

namespace {

// Names of the delayed calls kept in calls_. Scheduling and cancelling find each other by name, so
// both have to use the same constant.
constexpr const char* kStarsCall = "stars";
constexpr const char* kSecondStarCall = "secondStar";
constexpr const char* kSkinCall = "skin";

} // namespace

// The block is stored for later: it receives the club's id when an equipable club is chosen and
// again after a paid purchase, both through callLicenseBlock.
std::shared_ptr<LicenseBuyOverlay> LicenseBuyOverlay::returnOnLicense(LicenseBlock block)
{
    auto overlay = Kolvane::makeViewWithNibName<LicenseBuyOverlay>(kNibName);
    overlay->licenseBlock_ = std::move(block);
    return overlay;
}

bool LicenseBuyOverlay::setNibProperty(const std::string& name, const Json& value)
{
    static const ui::NibProperties<LicenseBuyOverlay> properties{
        {"skinRisenY", ui::nib::field(&LicenseBuyOverlay::skinRisenY_, ui::nib::number)},
    };
    // This class's own properties are tried first and any other name goes on to the base class, so
    // the result is false only when neither knows it.
    return properties.apply(*this, name, value) || ScreenOverlay::setNibProperty(name, value);
}

void LicenseBuyOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtTeamName", txtTeamName_);
    nib.outlet("imgBackTeam", imgBackTeam_);
    nib.outlet("imgTeamSkin", imgTeamSkin_);
    nib.outlet("imgPurchased", imgPurchased_);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtDesc", txtDesc_);
    nib.outlet("btnEquipBuy", btnEquipBuy_);
    nib.outlet("btnPrize", btnPrize_);
    nib.outletCollection("imgFlashes", imgFlashes_);
    nib.outlet("lblDiscount", lblDiscount_);
    nib.outlet("collectionView", collectionView_);
    nib.action("btnBuyPressed", [this] { btnBuyPressed(); });
    nib.action("hide", [this] { hide(); });
}

void LicenseBuyOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    isDirectBuy_ = false;
    // One entry per star, so an index drawn for imgFlashes_ is also valid here.
    arrayFlashes_.assign(imgFlashes_.size(), 0);
    // Stars start invisible; flashAnimation is what lights them.
    for (const auto& star : imgFlashes_)
        star->setAlpha(0);
    // The cell has to be registered under this identifier before the list asks for one, as
    // collectionViewCellForItemAtIndexPath dequeues by it.
    collectionView_->registerNib(LicensePlayerCell::kNibName, kCellIdentifier);
    collectionView_->setBackgroundColor(gfx::Color::clear());
    collectionView_->setDataSource(base::weakSelf(this));
    collectionView_->setDelegate(base::sharedSelf(this));
    collectionView_->reloadData();
}

// Only the player list follows at once. Texts and pictures are filled by show(), so the club has
// to be set before it.
void LicenseBuyOverlay::setTheTeam(std::shared_ptr<RealTeam> team)
{
    theTeam_ = std::move(team);
    collectionView_->reloadData();
}

// ---- showing

void LicenseBuyOverlay::show()
{
    // A repeated call while on screen changes nothing; in particular it does not ask for the
    // pictures again.
    if (isShowing())
        return;
    fillTexts();
    loadPictures();
    collectionView_->reloadData();
    Kolvane::moveViewToYPosition(*collectionView_, collectionView_->frame().y(), 0, true);
    starsAnimation();
    ScreenOverlay::show();
}

void LicenseBuyOverlay::hide()
{
    // The star loop schedules itself again on each round, so it has to be stopped here or it would
    // go on for as long as the hidden overlay lives.
    calls_.cancel(kStarsCall);
    calls_.cancel(kSecondStarCall);
    ScreenOverlay::hide();
}

void LicenseBuyOverlay::fillTexts()
{
    const RealTeam* team = theTeam_.get();
    txtTeamName_->setText(team ? team->name().value_or("") : "");
    txtTitle_->setText(team ? team->title().value_or("") : "");
    txtDesc_->setText(team ? team->description().value_or("") : "");

    // With no club the state counts as available and the index is -1, the value purchase() also
    // takes as no product; the texts are then empty and the discount 0.
    const int state = team ? team->licStatus() : RealTeam::kLicenceAvailable;
    const StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    const int index = team ? store.indexOfProductWithID(team->productID().value_or("")) : -1;
    btnPrize_->setTitle(store.localizedPriceForProductAtIndex(index).value_or(""));
    btnPrize_->setHidden(state == RealTeam::kLicenceOwned);
    // The purchased mark is hidden only in the available state, whereas the price is hidden only
    // in the owned one, so a third state would show both.
    ui::outlets::hideView(imgPurchased_, state == RealTeam::kLicenceAvailable);
    // An owned licence puts the button in its selected state, which switches it to the equip title
    // set below; the buy or unlock title belongs to the normal state.
    btnEquipBuy_->setSelected(state == RealTeam::kLicenceOwned);
    btnEquipBuy_->setTitle(isDirectBuy_ ? I18nManager::getTextWithSection("subasta", "desbloquear")
                                        : I18nManager::getTextWithSection("comun", "comprar"),
                           ui::ControlState::Normal);
    btnEquipBuy_->setTitle(I18nManager::getTextWithSection("licencias", "equipar"), ui::ControlState::Selected);
    char discount[32];
    // A discount of 25 gives "25% ", to which the translated word is added before the whole is put
    // in upper case.
    std::snprintf(discount, sizeof discount, "%d%% ", team ? team->discount() : 0);
    lblDiscount_->setText(
        LocaleUppercase::upper(discount + I18nManager::getTextWithSection("comun", "descuento") + " "));
}

void LicenseBuyOverlay::loadPictures()
{
    // Forgetting the old addresses first makes imageManager drop pictures still on their way for
    // an earlier club, even when there is no club now.
    pictureURLs_.clear();
    if (!theTeam_)
        return;
    askPicture("personalizada.skin_%d.png", kSkinUserInfo);
    askPicture("personalizada.skinclub_background_%d.jpg", kBackgroundUserInfo);
    askPicture("personalizada.skin_button_buy_%d.png", kBuyButtonUserInfo);
}

// Needs a club, which loadPictures has checked, and a format with exactly one %d. For team 12 the
// skin's name becomes personalizada.skin_12.png.
void LicenseBuyOverlay::askPicture(const char* format, const char* userInfo)
{
    char name[96];
    std::snprintf(name, sizeof name, format, theTeam_->idTeam());
    const auto url = AppConfigManager::CDNBaseURLWithImageName(name);
    if (!url)
        return;
    // Noted before the request, because imageManager accepts a picture only if its address matches
    // the one stored under the tag.
    pictureURLs_[userInfo] = *url;
    // The tag is sent as a std::string since imageManager looks for that very type; a plain
    // character pointer would not be recognized.
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(userInfo), true))
        placePicture(userInfo, cached);
}

void LicenseBuyOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                     const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    // A late picture of a club shown before is not this one's.
    const auto asked = pictureURLs_.find(*tag);
    if (asked == pictureURLs_.end() || asked->second != url)
        return;
    placePicture(*tag, image);
}

// Shared by pictures returned at once and those that arrive later, so both get the same treatment.
void LicenseBuyOverlay::placePicture(const std::string& userInfo, const gfx::ImageRef& image)
{
    if (userInfo == kSkinUserInfo) {
        imgTeamSkin_->setImage(image);
        std::weak_ptr<LicenseBuyOverlay> weak = base::sharedSelf(this);
        // The skin is set first and rises after kSkinDelay. The call holds the overlay weakly and
        // does nothing if it has gone.
        calls_.performAfter(kSkinCall, base::Duration(kSkinDelay), [weak] {
            if (auto overlay = weak.lock())
                overlay->animateSkinTeam();
        });
    } else if (userInfo == kBackgroundUserInfo) {
        imgBackTeam_->setImage(image);
    } else if (userInfo == kBuyButtonUserInfo) {
        btnEquipBuy_->setBackgroundImage(image);
    }
}

// Moves the skin to the height read from the interface file's skinRisenY property, keeping its
// present x.
void LicenseBuyOverlay::animateSkinTeam()
{
    Kolvane::moveViewToYPosition(*imgTeamSkin_, skinRisenY_, imgTeamSkin_->frame().x(), true);
}

// ---- stars

void LicenseBuyOverlay::starsAnimation()
{
    // Drops a round still waiting, so calling this again from show() never leaves two loops
    // running side by side.
    calls_.cancel(kStarsCall);
    if (imgFlashes_.empty())
        return;
    const auto count = static_cast<std::uint32_t>(imgFlashes_.size());
    const std::uint32_t index = base::randomUniform(count);
    arrayFlashes_[index] = 1;
    flashAnimation(imgFlashes_[index]);
    auto weak = base::weakSelf(this);
    // Now and then a second star joins in: with 6 stars, indexes 0 and 3 do it, a third of the
    // rounds.
    if (index % 3 == 0) {
        calls_.performAfter(kSecondStarCall, base::Duration(kSecondFlashDelay), [weak, count] {
            auto overlay = weak.lock();
            // The index is drawn from the count taken earlier, so the call gives up if the number
            // of stars has changed meanwhile.
            if (!overlay || overlay->imgFlashes_.size() != count)
                return;
            const std::uint32_t other = base::randomUniform(count);
            overlay->arrayFlashes_[other] = 1;
            overlay->flashAnimation(overlay->imgFlashes_[other]);
        });
    }
    // The next round comes after 0.1 to 0.4 seconds, in steps of 0.1: a draw of 2 gives 0.3.
    const double again = 0.1 * double(1 + base::randomUniform(4));
    calls_.performAfter(kStarsCall, base::Duration(again), [weak] {
        if (auto overlay = weak.lock())
            overlay->starsAnimation();
    });
}

// Fades the star in and then out, each over kFlashDuration. It starts from 0, so a star drawn
// again while still lit begins anew.
void LicenseBuyOverlay::flashAnimation(const std::shared_ptr<ui::View>& star)
{
    if (!star)
        return;
    star->setAlpha(0);
    std::weak_ptr<ui::View> weakStar = star;
    ui::View::animate(
        kFlashDuration, [star] { star->setAlpha(1); },
        [weakStar](bool) {
            // The fade out starts only if the star still exists; the completion does not keep it
            // alive by itself.
            if (auto lit = weakStar.lock())
                ui::View::animate(kFlashDuration, [lit] { lit->setAlpha(0); });
        });
}

// ---- players

int LicenseBuyOverlay::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/, int /*section*/)
{
    // Without a club or a list there are no rows, so the collection can be reloaded before
    // setTheTeam.
    const auto& list = theTeam_ ? theTeam_->footballersList() : nullptr;
    return list ? list->amountOfFootballers() : 0;
}

std::shared_ptr<ui::CollectionViewCell> LicenseBuyOverlay::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<LicensePlayerCell>(
        collection.dequeueReusableCell(kCellIdentifier, indexPath));
    const auto& list = theTeam_ ? theTeam_->footballersList() : nullptr;
    // The row is checked against the list as it is now. For 11 footballers rows 0 to 10 are
    // filled; any other row returns the cell as it was dequeued.
    if (cell && list && indexPath.row >= 0 && indexPath.row < list->amountOfFootballers())
        cell->fillCellWithFootballer(list->allFootballers()[std::size_t(indexPath.row)]);
    return cell;
}

// ---- buying

void LicenseBuyOverlay::callLicenseBlock()
{
    if (!theTeam_)
        return;
    // The block may let go of this overlay.
    auto keep = base::sharedSelf(this);
    // Works on a copy, so the block may replace or clear licenseBlock_ while it runs. An unset
    // block is passed over.
    if (auto block = licenseBlock_)
        block(theTeam_->idTeam());
}

void LicenseBuyOverlay::showWaitForProducts()
{
    ErrorMessageOverlay::make()->showWithType(
        1, I18nManager::getTextWithSection("shieldcash", "msg_wait_retrieving_products"));
}

// The order of the checks decides the outcome: a press during a purchase is ignored, an equipable
// club goes to the block without payment, and only an available one can go on to the store.
void LicenseBuyOverlay::btnBuyPressed()
{
    if (!theTeam_ || buying_)
        return;
    if (theTeam_->isEquipable()) {
        callLicenseBlock();
        return;
    }
    if (!theTeam_->isAvailable())
        return;
    StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    // Without products there is nothing to buy yet, so the user is told to wait and the store is
    // given the product information again; buying_ stays clear and a later press can succeed.
    if (store.productCount() < 1) {
        showWaitForProducts();
        store.serverProductsReceived(AppConfigManager::sharedManager().iAPPproductInformation());
        return;
    }
    preparePayment();
}

void LicenseBuyOverlay::preparePayment()
{
    // Set before the request goes out, so a second press cannot prepare another payment. Each way
    // out from here has to reach stopBuying or the button stays dead.
    buying_ = true;
    // Applies to the next request of this script, so it has to come right before that request.
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(kScript);
    auto weak = base::weakSelf(this);
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", "preparar_pago"}, {"id_franquicia", theTeam_->idTeam()}}, false,
        [weak](const Json& answer) {
            if (auto overlay = weak.lock())
                overlay->paymentPrepared(answer);
        },
        [weak] {
            // No answer: the user may try again.
            if (auto overlay = weak.lock())
                overlay->stopBuying();
        });
}

void LicenseBuyOverlay::paymentPrepared(const Json& answer)
{
    const auto& status = answer.is_object() ? answer.value("status", Json()) : Json();
    // A missing status, or one that is neither a number nor a string, counts as -1 and so ends the
    // purchase instead of passing for 0.
    const bool readable = status.is_number() || status.is_string();
    const int code = readable ? VSMSafeAccess::vsm_intForKey(answer, "status") : -1;
    if (code == 99) {
        ErrorMessageOverlay::make()->showWithType(
            1, VSMSafeAccess::vsm_stringForKey(answer, "mensaje").value_or(""));
    } else if (code != 0) {
        showWaitForProducts();
        stopBuying();
        return;
    }
    purchase();
}

void LicenseBuyOverlay::purchase()
{
    StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    // The index is looked up afresh, since the club or the store's products may have changed while
    // the server was answering.
    const int index = theTeam_ ? store.indexOfProductWithID(theTeam_->productID().value_or("")) : -1;
    if (index < 0) {
        showWaitForProducts();
        stopBuying();
        return;
    }
    if (!store.purchaseProductAtIndex(index)) {
        // Nothing was queued: nothing to wait for.
        stopBuying();
        return;
    }
    // The purchase just started is a licence.
    store.setType(kPurchaseType);
    // Kept in a member because the wait ends in another call: stopBuying hides it and lets it go.
    loadingOverlay_ = LoadingOverlay::make();
    loadingOverlay_->show();
    // Observed from the queued payment on: where the state goes next is
    // this purchase's outcome, never one left by an earlier purchase.
    purchaseObservation_ = store.observe(
        StoreKitManager::kPurchaseStateKey,
        base::bindWeak(this, [](LicenseBuyOverlay& overlay, const std::string&) { overlay.checkStatus(); }));
}

void LicenseBuyOverlay::checkStatus()
{
    const StoreKitManager& store = StoreKitManager::sharedStoreKitManager();
    // Changes of state while the purchase is still running are passed over; the observation stays
    // in place until a final one comes.
    if (store.isPurchaseInProgress())
        return;
    // The outcome is read before stopBuying ends the observation, and the loading overlay is gone
    // before paymentDone calls the block.
    const bool paid = store.wpurchaseState() == PurchaseState::Succeeded;
    stopBuying();
    if (paid)
        paymentDone();
}

// Common end of each path through a purchase: no answer, a refusal, no product, nothing queued or
// a settled payment. It also works before the payment is queued, when there is no loading overlay
// yet.
void LicenseBuyOverlay::stopBuying()
{
    buying_ = false;
    purchaseObservation_.reset();
    if (loadingOverlay_)
        loadingOverlay_->hide();
    loadingOverlay_.reset();
}

void LicenseBuyOverlay::paymentDone()
{
    if (!theTeam_)
        return;
    // Marked as owned before the block runs, so code called from it already sees the new status.
    // The texts change at the next show().
    theTeam_->setLicStatus(RealTeam::kLicenceOwned);
    callLicenseBlock();
}
