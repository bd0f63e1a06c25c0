#pragma once

#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/ui/View.h"
#include "screens/framework/AskUserDelegate.h"

#include <memory>
#include <string>

class ShopItem;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One item of the shop: picture, name, the description (behind an info
// flip) or the boost values, the price buttons, the level lock, and for a
// limited edition its units left or its countdown. Buying checks the
// balance first (a question leading to the store when it falls short),
// asks for confirmation, sends "tienda" "comprar" and shows the result.
// Made from "GeneralItemView", "GeneralItemLEView", "EquipmentItemView" or
// "EquipmentItemLEView". Main thread only.
class ShopItemView : public ui::View,
                     public VSMImageManagerDelgate,
                     public AskUserDelegate,
                     public VSMCountdownTimerLabelDelegate {
public:
    static constexpr int kKindGeneral = 1;
    static constexpr int kKindEquipment = 2;
    static constexpr int kBuyShields = 1;
    static constexpr int kBuyCash = 2;
    static constexpr int kAskNotEnoughCash = 15;
    static constexpr int kAskNotEnoughShields = 16;
    static constexpr int kAskConfirmation = 2;
    static constexpr int kCountdownFormat = 1;
    static constexpr double kFlipDuration = 0.5;
    static constexpr const char* kBuyShieldsOperation = "ir_a_comprar_escudos";
    static constexpr const char* kBuyCashOperation = "ir_a_comprar_cash";
    static constexpr const char* kBtnBuyUserInfo = "btnBuy";
    static constexpr const char* kBtnBuyOfferUserInfo = "btnBuyOffer";
    static constexpr const char* kBtnBuyOldPrizeUserInfo = "btnBuyOldPrize";

    // The view of an item of `kind` (1 general, anything else equipment),
    // in its limited-edition look when `limited`.
    static std::shared_ptr<ShopItemView> make(int kind, bool limited);
    static std::string nibNameFor(int kind, bool limited);
    // The view kind an item is shown with.
    static int kindOfItem(const ShopItem& item);

    void fillWithItem(const std::shared_ptr<ShopItem>& item);
    // The price buttons: the balance check, then the confirmation (or the
    // store, for an item that links to it).
    void buttonBuyPressed();
    // The confirmation question.
    void buyItem();
    // The purchase request, for the item the last confirmation asked about
    // (else the item shown).
    void buyItemAction();
    void userSaidYes() override;
    void userSaidNo() override;
    // The purchase answered (for `item`, the one the request was sent for).
    static void itemBought(const ShopItem& item, const Json& answer);
    void buyShields();
    void buyCash();
    // The info button: the description turns over in 0.5 s.
    void flipAction();
    void coundtownTimerFinished(VSMCountdownTimerLabel& label) override;
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    int kind() const { return kind_; }
    bool isLimitedLook() const { return limitedLook_; }
    const std::shared_ptr<ShopItem>& item() const { return item_; }
    void setItem(std::shared_ptr<ShopItem> item) { item_ = std::move(item); }
    // The store a not-enough question leads to on yes (0 none).
    int redirectBuyType() const { return redirectBuyType_; }

    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblBloqued() const { return lblBloqued_; }
    const std::shared_ptr<ui::Button>& btnBuy() const { return btnBuy_; }
    const std::shared_ptr<ui::Button>& btnInfo() const { return btnInfo_; }
    const std::shared_ptr<ui::ImageView>& imgItem() const { return imgItem_; }
    const std::shared_ptr<ui::ImageView>& imgNew() const { return imgNew_; }
    const std::shared_ptr<ui::Label>& lblDescription() const { return lblDescription_; }
    const std::shared_ptr<ui::View>& descView() const { return descView_; }
    const std::shared_ptr<ui::View>& containerView() const { return containerView_; }
    const std::shared_ptr<ui::ImageView>& imgBloqued() const { return imgBloqued_; }
    const std::shared_ptr<ui::ImageView>& imgShadow() const { return imgShadow_; }
    const std::shared_ptr<VSMCountdownTimerLabel>& lblLimitedDate() const { return lblLimitedDate_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblAmountGiven() const { return lblAmountGiven_; }
    const std::shared_ptr<ui::Label>& lblYouHave() const { return lblYouHave_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return imgPosition_; }
    const std::shared_ptr<ui::Button>& btnBuyOffer() const { return btnBuyOffer_; }
    const std::shared_ptr<ui::Button>& btnBuyOldPrize() const { return btnBuyOldPrize_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    bool isOnOffer() const;
    void fillEquipment();
    void fillLimited();
    void fillPriceButtons();
    void askButtonPicture(const std::shared_ptr<ui::Button>& button, const std::string& cdnName, const char* userInfo,
                          const std::string& fallback, bool disabledState);

    std::shared_ptr<ui::Label> lblName_, lblBloqued_, lblDescription_, lblAttack_, lblDefense_, lblAmountGiven_,
        lblYouHave_;
    std::shared_ptr<ui::Button> btnBuy_, btnInfo_, btnBuyOffer_, btnBuyOldPrize_;
    std::shared_ptr<ui::ImageView> imgItem_, imgNew_, imgBloqued_, imgShadow_, imgPosition_;
    std::shared_ptr<ui::View> descView_, containerView_;
    std::shared_ptr<VSMCountdownTimerLabel> lblLimitedDate_;
    std::shared_ptr<ShopItem> item_;
    // The item a question on screen is about: a catalogue reloaded while it
    // shows refills this view with other records.
    std::shared_ptr<ShopItem> askedItem_;
    int kind_ = kKindGeneral;
    bool limitedLook_ = false;
    int redirectBuyType_ = 0;
};
