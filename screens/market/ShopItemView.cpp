/*
 * Draws one shop item and carries its purchase from the tap to the server's answer. Filling resets
 * what an earlier item left behind, sets the price buttons, then either locks the item by level or
 * asks for the club's button pictures; those and the item's picture may arrive later and are told
 * apart by a tag. A tap on buy compares the user's balance with the price and opens a question,
 * and the reply comes back through userSaidYes or userSaidNo. Two fields carry the meaning of that
 * reply: the currency to top up, and the item asked about. The result is handled without the view,
 * which may show something else by then.
 */
#include "screens/market/ShopItemView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/market/ShopViewCore.h"
#include "screens/squad/records/ShopItem.h"
#include "screens/framework/ScreenText.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ShopNotifications.h"

#include <any>

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace {

// The pointer form of any_cast gives null for another type instead of throwing, so an unknown tag
// becomes an empty string. The match is exact: a tag stored as a const char* would not be found,
// which is why tags go out as std::string.
std::string userInfoTag(const std::any& userInfo)
{
    if (const auto* tag = std::any_cast<std::string>(&userInfo))
        return *tag;
    return {};
}

using ui::outlets::setText;

using ui::outlets::hideView;

// Positions outside 1 to 4 share the icon for all.
const char* positionIcon(int position)
{
    switch (position) {
    case 1:
        return "ico_gk.png";
    case 2:
        return "ico_df.png";
    case 3:
        return "ico_md.png";
    case 4:
        return "ico_fw.png";
    default:
        return "ico_all.png";
    }
}

} // namespace

// A limited general item gives "GeneralItemLEView", and a plain equipment item gives
// "EquipmentItemView". The results must match the names of the interface files.
std::string ShopItemView::nibNameFor(int kind, bool limited)
{
    return std::string(kind == kKindGeneral ? "GeneralItem" : "EquipmentItem") + (limited ? "LE" : "") + "View";
}

// Every type other than the general one takes the equipment look.
int ShopItemView::kindOfItem(const ShopItem& item)
{
    return item.type() == ShopItem::kTypeGeneral ? kKindGeneral : kKindEquipment;
}

std::shared_ptr<ShopItemView> ShopItemView::make(int kind, bool limited)
{
    // Brings any other value down to one of the two kinds, so the file name and the stored kind
    // agree.
    const int viewKind = kind == kKindGeneral ? kKindGeneral : kKindEquipment;
    auto view = Kolvane::makeViewWithNibName<ShopItemView>(nibNameFor(viewKind, limited));
    // The look is recorded only when the interface file gave a view; otherwise the caller receives
    // null.
    if (view) {
        view->kind_ = viewKind;
        view->limitedLook_ = limited;
    }
    return view;
}

void ShopItemView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblBloqued", lblBloqued_);
    nib.outlet("btnBuy", btnBuy_);
    nib.outlet("imgItem", imgItem_);
    nib.outlet("imgNew", imgNew_);
    nib.outlet("containerView", containerView_);
    nib.outlet("imgBloqued", imgBloqued_);
    nib.outlet("imgShadow", imgShadow_);
    nib.outlet("btnBuyOffer", btnBuyOffer_);
    nib.outlet("btnBuyOldPrize", btnBuyOldPrize_);
    // The equipment files (EquipmentItemView, EquipmentItemLEView) have no
    // description and info button; the general-item files (GeneralItemView,
    // GeneralItemLEView) no position, attack, defence and amounts; only the
    // limited-edition ones (*LEView) have the date.
    nib.optionalOutlet("btnInfo", btnInfo_);
    nib.optionalOutlet("lblDescription", lblDescription_);
    nib.optionalOutlet("descView", descView_);
    nib.optionalOutlet("lblLimitedDate", lblLimitedDate_);
    nib.optionalOutlet("lblAttack", lblAttack_);
    nib.optionalOutlet("lblDefense", lblDefense_);
    nib.optionalOutlet("lblAmountGiven", lblAmountGiven_);
    nib.optionalOutlet("lblYouHave", lblYouHave_);
    nib.optionalOutlet("imgPosition", imgPosition_);
    nib.action("buttonBuyPressed", [this] { buttonBuyPressed(); });
    nib.action("flipAction", [this] { flipAction(); });
}

// Any difference between the two prices counts as an offer: cost 100 with offer price 80 is one,
// 100 with 100 is not. Without an item there is none.
bool ShopItemView::isOnOffer() const { return item_ && item_->cost() != item_->costOffer(); }

// ---- filling

void ShopItemView::fillWithItem(const std::shared_ptr<ShopItem>& item)
{
    // A null item leaves the view showing what it had.
    if (!item)
        return;
    // Stored before anything else, because isOnOffer and the fill methods below read item_ and not
    // the argument.
    item_ = item;
    lblName_->setText(item->name().value_or(""));
    imgShadow_->setHidden(false);
    imgBloqued_->setHidden(true);
    // A refilled view shows the front again.
    imgItem_->setHidden(false);
    hideView(descView_, true);

    // The badge serves both new items and offers. Its highlighted look means an offer, which wins
    // when an item is both.
    imgNew_->setHidden(!(item->isNew() || isOnOffer()));
    imgNew_->setHighlighted(isOnOffer());

    // The stock picture goes in first, so a reused view does not keep the previous item's picture
    // while the new one loads.
    imgItem_->setImageNamed(kindOfItem(*item) == kKindGeneral ? "img_general.jpg" : "img_equipment.jpg");
    if (const auto url = item->imageURL()) {
        // The image name travels as the tag, by which imageManager can tell whether the picture
        // still belongs to the item shown.
        auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    item->imageName().value_or(""), true);
        if (cached)
            imgItem_->setImage(cached);
    }

    if (item->type() == ShopItem::kTypeEquipment)
        fillEquipment();
    else
        setText(lblDescription_, item->itemDescription().value_or(""));

    const auto& description = item->itemDescription();
    // An absent description and an empty one both leave nothing to flip to, so the info button
    // goes.
    hideView(btnInfo_, !description || description->empty());

    if (item->isLimitedEdition())
        fillLimited();

    imgItem_->setAlpha(1.0);
    lblBloqued_->setText("");

    // Must run before the level check: it shows buttons again, and a locked item needs them hidden
    // afterwards.
    fillPriceButtons();
    // Reaching the minimum level is enough: with a minimum of 5, level 5 may buy and level 4 sees
    // the lock. A locked item returns before any button picture is asked for.
    if (UserManager::sharedManager().nivel() < item->minLevel()) {
        btnBuy_->setHidden(true);
        btnBuyOffer_->setHidden(true);
        btnBuyOldPrize_->setHidden(true);
        lblBloqued_->setText(I18nManager::getTextWithSection("comun", "bloqueado_nivel",
                                                             std::optional<std::string>(std::to_string(item->minLevel())))
                                 .value_or(""));
        imgBloqued_->setHidden(false);
        return;
    }

    const int idTeam = UserManager::sharedManager().idTeam();
    // The club's pictures end in the team's id, so team 7 asks for
    // "personalizada.store_shield_7.png" on a plain shields item.
    const std::string club = std::to_string(idTeam) + ".png";
    switch (item->buyType()) {
    case kBuyShields:
        if (isOnOffer()) {
            askButtonPicture(btnBuyOffer_, "personalizada.store_offer_shield_" + club, kBtnBuyOfferUserInfo,
                             "store_offer_shield.png", false);
            // The old price sits on a disabled button, so its picture is set for that state.
            askButtonPicture(btnBuyOldPrize_, "personalizada.store_old_prize_shield_" + club, kBtnBuyOldPrizeUserInfo,
                             "store_old_prize_shield.png", true);
        } else {
            askButtonPicture(btnBuy_, "personalizada.store_shield_" + club, kBtnBuyUserInfo, "store_shield.png", false);
        }
        break;
    case kBuyCash:
        askButtonPicture(btnBuy_, "personalizada.store_cash_" + club, kBtnBuyUserInfo, "store_cash.png", false);
        break;
    default:
        askButtonPicture(btnBuy_, "personalizada.store_buy_" + club, kBtnBuyUserInfo, "store_buy.png", false);
        // Replaces the price that fillPriceButtons wrote, so it has to come after it.
        btnBuy_->setTitle(text("comun", "comprar_mas"));
        break;
    }
}

void ShopItemView::fillEquipment()
{
    setText(lblYouHave_, text("comun", "tienes") + " " + vsm_stringWithDecimalFormatFromInt(item_->amountYouHave()));
    // Appended rather than added: GCC 12 at -O2 warns falsely of
    // overlapping copies on "x" + text.
    std::string given = "x";
    // Shows the item's duration as the amount given: a duration of 10 reads "x10".
    given += std::to_string(item_->duration());
    setText(lblAmountGiven_, given);
    setText(lblAttack_, vsm_stringWithDecimalFormatFromInt(item_->attack()));
    setText(lblDefense_, vsm_stringWithDecimalFormatFromInt(item_->defense()));
    // An interface file without the position picture leaves this null.
    if (imgPosition_)
        imgPosition_->setImageNamed(positionIcon(item_->position()));
}

void ShopItemView::fillLimited()
{
    // Only the limited-edition files have this label, so a limited item drawn in a plain view
    // shows no date.
    if (!lblLimitedDate_)
        return;
    // A reused label may still be counting for the previous item, and its end would trigger a
    // refresh for an item no longer shown.
    lblLimitedDate_->stopTimer();
    // Units left, or none left (a negative count is none): no countdown,
    // which would only reload the same catalogue every second.
    if (item_->limitedUnits() != 0) {
        // Three units left give "3" before the word, and a count of -1 is written as 0.
        lblLimitedDate_->setText(std::to_string(std::max(item_->limitedUnits(), 0)) + " " +
                                 text("comun", "unidades"));
        return;
    }
    // Reached only when the count is exactly 0. The end of the countdown comes back through
    // coundtownTimerFinished.
    lblLimitedDate_->startCountdownWithDelegate(base::weakSelf(this),
                                                item_->limitedTime(), kCountdownFormat);
}

// Shows either the single buy button or the pair of new and old price, never both. Each call sets
// all three, so a refilled view can change from one layout to the other.
void ShopItemView::fillPriceButtons()
{
    const bool offer = isOnOffer();
    btnBuy_->setHidden(offer);
    btnBuyOffer_->setHidden(!offer);
    btnBuyOldPrize_->setHidden(!offer);
    if (offer) {
        btnBuyOffer_->setTitle(vsm_stringWithDecimalFormatFromInt(item_->costOffer()));
        // The title is written for the disabled state as well as the normal one, as the button is
        // only there to be read.
        btnBuyOldPrize_->setTitle(vsm_stringWithDecimalFormatFromInt(item_->cost()), ui::ControlState::Disabled);
        btnBuyOldPrize_->setTitle(vsm_stringWithDecimalFormatFromInt(item_->cost()));
        btnBuyOldPrize_->setEnabled(false);
    } else if (btnBuy_) {
        // With no offer both prices are equal, so the offer price is also the plain one.
        btnBuy_->setTitle(vsm_stringWithDecimalFormatFromInt(item_->costOffer()));
    }
}

void ShopItemView::askButtonPicture(const std::shared_ptr<ui::Button>& button, const std::string& cdnName,
                                    const char* userInfo, const std::string& fallback, bool disabledState)
{
    if (!button)
        return;
    const ui::ControlState state = disabledState ? ui::ControlState::Disabled : ui::ControlState::Normal;
    // The bundled picture is set first and stays if there is no address or the club's own picture
    // does not come.
    button->setBackgroundImage(gfx::Image::named(fallback), state);
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(cdnName));
    if (!url)
        return;
    // The tag is wrapped in a std::string because userInfoTag looks for exactly that type.
    auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                std::string(userInfo), true);
    if (cached)
        button->setBackgroundImage(cached, state);
}

void ShopItemView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                const std::any& userInfo)
{
    if (!image)
        return;
    // A button's tag is sent only when that button exists, so these branches use the button
    // without a null check.
    const std::string tag = userInfoTag(userInfo);
    if (tag == kBtnBuyUserInfo)
        btnBuy_->setBackgroundImage(image);
    else if (tag == kBtnBuyOfferUserInfo)
        btnBuyOffer_->setBackgroundImage(image);
    else if (tag == kBtnBuyOldPrizeUserInfo)
        btnBuyOldPrize_->setBackgroundImage(image, ui::ControlState::Disabled);
    // A picture asked for an item this view no longer shows stays off it.
    else if (item_ && item_->imageName() && tag == *item_->imageName())
        imgItem_->setImage(image);
}

// ---- the info flip

void ShopItemView::flipAction()
{
    // Read once before the flip starts, so the direction and the block agree. The first tap hides
    // the picture and its shadow, shows the description and turns from the left; the next tap does
    // the reverse from the right.
    const bool descriptionHidden = !descView_ || descView_->isHidden();
    // The animation block holds the view weakly and does nothing if the view has gone.
    auto weak = base::weakSelf(this);
    ui::View::transition(containerView_, kFlipDuration,
                         descriptionHidden ? ui::AnimationOptions::TransitionFlipFromLeft
                                           : ui::AnimationOptions::TransitionFlipFromRight,
                         [weak, descriptionHidden] {
                             auto view = weak.lock();
                             if (!view)
                                 return;
                             hideView(view->imgItem_, descriptionHidden);
                             hideView(view->imgShadow_, descriptionHidden);
                             hideView(view->descView_, !descriptionHidden);
                         });
}

// ---- buying

void ShopItemView::buttonBuyPressed()
{
    if (!item_)
        return;
    const UserManager& user = UserManager::sharedManager();
    // Decides between asking to confirm, offering a top-up and opening the currency store. The
    // price compared is the offer price, which is the one charged in the question and the report.
    switch (item_->buyType()) {
    case kBuyCash:
        // A balance equal to the price is enough: 500 in cash buys an item at 500, while 499 leads
        // to the top-up question.
        if (user.budget() < item_->costOffer()) {
            // Remembered because the same delegate methods answer this question and the purchase
            // confirmation; the value tells userSaidYes which one was asked.
            redirectBuyType_ = kBuyCash;
            ErrorCustomMessageOverlay::make()->showWithAskType(kAskNotEnoughCash, text("error", "msg_ko_dinero"),
                                                               std::nullopt, nullptr,
                                                               base::weakSelf(this));
            return;
        }
        buyItem();
        return;
    case kBuyShields:
        if (user.shields() < item_->costOffer()) {
            redirectBuyType_ = kBuyShields;
            ErrorCustomMessageOverlay::make()->showWithAskType(kAskNotEnoughShields, text("error", "msg_ko_escudos"),
                                                               std::nullopt, nullptr,
                                                               base::weakSelf(this));
            return;
        }
        buyItem();
        return;
    // Such an item is not paid from a balance. Its operation names the store to open, and an
    // unknown or missing operation does nothing.
    default: {
        const std::string operation = item_->buyOperation().value_or("");
        if (operation == kBuyShieldsOperation)
            buyShields();
        else if (operation == kBuyCashOperation)
            buyCash();
        return;
    }
    }
}

// Only asks; the server hears of the purchase after a yes. The item is kept now because this view
// may be filled with another before the user replies.
void ShopItemView::buyItem()
{
    askedItem_ = item_;
    std::string message;
    // The text has three slots: the item's name, the price and the word for the currency. An item
    // of another type gets the question with an empty message.
    if (item_->type() == ShopItem::kTypeEquipment || item_->type() == ShopItem::kTypeGeneral)
        message = I18nManager::getTextWithSection(
            "tienda", item_->type() == ShopItem::kTypeEquipment ? "aviso_equipamiento" : "aviso_general",
            std::vector<std::string>{"&PARAM1&", item_->name().value_or(""), "&PARAM2&",
                                     vsm_stringWithDecimalFormatFromInt(item_->costOffer()), "&PARAM3&",
                                     text("comun", item_->buyType() == kBuyShields ? "escudos" : "cash")});
    ErrorMessageOverlay::make()->showWithAskType(kAskConfirmation, message, base::weakSelf(this));
}

void ShopItemView::buyItemAction()
{
    // The answer belongs to the item asked for, whatever this view shows
    // by then (its row may have been refilled, or the shop closed).
    auto bought = askedItem_ ? askedItem_ : item_;
    // Cleared once taken, so that a later yes cannot buy this item again by mistake.
    askedItem_.reset();
    if (!bought)
        return;
    // The callback owns the item and does not capture the view, so the answer can be handled after
    // the view is gone.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        ShopViewCore::kScript,
        VSMRequestArgs{{"op", "comprar"}, {"id", std::to_string(bought->myId())}, {"tipo", std::to_string(bought->type())}},
        true, [bought](const Json& answer) { itemBought(*bought, answer); });
}

void ShopItemView::userSaidYes()
{
    // Taken and cleared before acting; a value left behind would turn the next purchase
    // confirmation into a visit to the store.
    const int redirect = redirectBuyType_;
    redirectBuyType_ = 0;
    if (redirect == kBuyCash)
        buyCash();
    else if (redirect == kBuyShields)
        buyShields();
    else
        buyItemAction();
}

void ShopItemView::userSaidNo()
{
    // A refusal forgets both the currency and the item, so the next question starts from nothing.
    redirectBuyType_ = 0;
    askedItem_.reset();
}

// Runs from the item and the answer alone, without a view. A status other than 0 ends it here,
// with no report, no congratulations and no notification.
void ShopItemView::itemBought(const ShopItem& item, const Json& answer)
{
    if (VSMSafeAccess::vsm_intForKey(answer, "status") != 0)
        return;
    const bool equipment = item.type() == ShopItem::kTypeEquipment;
    if (equipment || item.type() == ShopItem::kTypeGeneral) {
        // Only spending in cash or shields is reported. Equipment paid in cash goes out as
        // "CashGastado:Equipamiento" with its offer price and its id.
        if (item.buyType() == kBuyCash || item.buyType() == kBuyShields) {
            const std::string spent = item.buyType() == kBuyCash ? "CashGastado:" : "ShieldsGastados:";
            services::GameAnalytics::shared().addDesignEvent(spent + (equipment ? "Equipamiento" : "TiendaGeneral"),
                                                             item.costOffer(), std::to_string(item.myId()));
        }
        const Json datos = VSMSafeAccess::vsm_dictValueForKey(answer, "datos");
        // Missing data or a missing message ends as an empty object below, so the congratulations
        // still open.
        const Json message = datos.is_object() ? VSMSafeAccess::vsm_dictValueForKey(datos, "mensaje") : Json(nullptr);
        CongratulationsOverlay::make()->showWithType(equipment ? CongratulationsOverlay::kTypeEquipment
                                                               : CongratulationsOverlay::kTypeGeneral,
                                                     message.is_object() ? message : Json::object());
    }
    // Sent for every successful purchase, also for types that open no congratulations, and carries
    // the whole answer to the listeners.
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopItemBoughtNotification, nullptr, answer);
}

void ShopItemView::buyShields() { Navigator::shared().showBuyShieldsOverlay(kBuyShields); }

void ShopItemView::buyCash() { Navigator::shared().showBuyShieldsOverlay(kBuyCash); }

// The view does not change its item when the time is up; it stops the label and leaves the refresh
// to whoever listens for the notification.
void ShopItemView::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    label.stopTimer();
    base::NotificationCenter::defaultCenter().post(ShopViewCore::kRefreshDataNotification);
}
