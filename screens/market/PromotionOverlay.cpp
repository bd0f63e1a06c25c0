/*
 * Presents one promotion and turns its accept button from collecting into closing. Showing it
 * fills the texts, asks for the picture and remembers who to tell; the first accept asks the
 * server for the gift, and its answer replaces the promotion's content with the prize and hands
 * the next promotion to the caller. Pictures may arrive late, so the address asked for last
 * decides which one may still be drawn. Once an answer has come, a further accept only hides the
 * panel.
 */
#include "screens/market/PromotionOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/ViewFit.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/squad/records/ShopItem.h"

#include <any>
#include <iostream>

using namespace VSMSafeAccess;

std::shared_ptr<PromotionOverlay> PromotionOverlay::make()
{
    return Kolvane::makeViewWithNibName<PromotionOverlay>(kNibName);
}

void PromotionOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("txtViewDescription", txtViewDescription_);
    nib.outlet("imgGiftBox", imgGiftBox_);
    nib.outlet("imgMarker", imgMarker_);
    nib.outlet("viewEquipment", viewEquipment_);
    nib.action("acceptTapped", [this] { acceptTapped(); });
    nib.action("closeTapped", [this] { hide(); });
}

void PromotionOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // The panel starts as not collected, with the marker hidden until a prize is shown.
    received_ = false;
    imgMarker_->setHidden(true);
}

// Takes a key of the "comun" texts, not the text itself, and sets the translation in capitals.
void PromotionOverlay::setAcceptTitle(const char* reference)
{
    btnAccept_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", reference)));
}

void PromotionOverlay::showWithTitle(const std::string& title, const std::string& description,
                                     const std::string& imageName, std::weak_ptr<PromotionDelegate> caller,
                                     std::int32_t giftType)
{
    lblTitle_->setText(title);
    txtViewDescription_->setText(description);
    viewEquipment_->setHidden(true);
    imgMarker_->setHidden(true);
    // A special prize is offered with "ver" and any other gift with "recoger".
    setAcceptTitle(giftType == kSpecialPrize ? "ver" : "recoger");
    caller_ = std::move(caller);
    askPicture(imageName, {});
    // The panel does not wait for the picture, which may come later through imageManager.
    show();
}

void PromotionOverlay::askPicture(const std::string& imageName, std::any userInfo)
{
    // Forgetting the old address first means that an empty name or a missing address also turns
    // away a picture still on its way.
    expectedURL_.reset();
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(imageName));
    if (imageName.empty() || !url)
        return;
    // Set before the request goes out, so that an answer is compared with the new address however
    // soon it comes.
    expectedURL_ = *url;
    std::weak_ptr<VSMImageManagerDelgate> delegate = base::sharedSelf(this);
    // A picture returned here is drawn at once; otherwise it arrives through imageManager.
    if (auto cached = VSMImageManager::imageWithURL(*url, delegate, std::move(userInfo), true); cached)
        imgGiftBox_->setImage(cached);
}

void PromotionOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                    const std::any& /*userInfo*/)
{
    // The address alone decides, not the user info. When no picture is expected the optional is
    // empty, which equals no string, so a late picture is ignored.
    if (image && expectedURL_ == url)
        imgGiftBox_->setImage(image);
}

void PromotionOverlay::acceptTapped()
{
    // Any answer, good or bad, sets this flag, so the second tap closes without asking the server
    // again.
    if (received_) {
        hide();
        return;
    }
    collecting_.requestToPHPNameWithArgs(kScript, std::nullopt, true, base::sharedSelf(this),
                                         &PromotionOverlay::receivedPromo);
}

void PromotionOverlay::receivedPromo(const Json& answer)
{
    received_ = true;
    setAcceptTitle("btn_aceptar");
    const int status = vsm_intForKey(answer, "status");
    if (status != 0 && status != 99) {
        // Nothing was collected: the panel only closes now, and the home's
        // promotion stays as it was.
        std::clog << "[PromotionOverlay] the promotion was not collected (status " << status << ")\n";
        return;
    }
    txtViewDescription_->setText("");
    // This must come before showPrize, which may ask for the special prize's picture; clearing the
    // address afterwards would make that picture be dropped on arrival.
    expectedURL_.reset();
    imgGiftBox_->setImage(nullptr);
    // Shown for every prize first; showPrize hides it again for a special one, so the order
    // matters.
    imgMarker_->setHidden(false);
    showPrize(vsm_dictRefForKey(answer, "premio"));
    // The caller is held weakly and may be gone by now; the prize is shown all the same.
    if (auto caller = caller_.lock()) {
        const Json& next = vsm_dictRefForKey(answer, "promo");
        // The caller is told after every successful collection. With no promotion to follow it
        // gets a null value.
        caller->promotionReceived(next.is_object() ? next : Json(nullptr));
    }
}

// A special prize reuses the panel's own text and picture, while equipment, shields and cash get a
// view of their own inside viewEquipment_. A type with no branch leaves only the marker on the
// emptied panel.
void PromotionOverlay::showPrize(const Json& prize)
{
    const int type = vsm_intForKey(prize, "tipo");
    const Json& data = vsm_dictRefForKey(prize, "datos");
    if (type == kSpecialPrize) {
        imgMarker_->setHidden(true);
        txtViewDescription_->setText(vsm_stringForKey(data, "texto").value_or(""));
        // A missing name becomes an empty one, for which askPicture asks nothing, and the picture
        // stays blank.
        askPicture(vsm_stringForKey(data, "imagen").value_or(""), std::string(kSpecialPrizeUserInfo));
        return;
    }
    if (type == 3 || type == 4) {
        viewEquipment_->setHidden(false);
        auto view = BonusEquipmtBoostView::make();
        view->fillWithEquipment(ShopItem::initWithDictionary(data, ShopItem::kTypeEquipment), true, true);
        ViewFit::fitInto(*view, viewEquipment_->bounds(), ViewFit::kGrow);
        viewEquipment_->addSubview(view);
    } else if (type == BonusShieldCash::kTypeShields || type == BonusShieldCash::kTypeCash) {
        viewEquipment_->setHidden(false);
        auto view = BonusShieldCash::make();
        // The amount is read from the prize itself, not from its "datos".
        view->fillBonusWithAmount(vsm_intForKey(prize, "cantidad"), type);
        view->fitInto(*viewEquipment_);
        if (view->lblShieldCash())
            view->lblShieldCash()->setTextColor(gfx::Color::whiteColor());
        viewEquipment_->addSubview(view);
    }
}
