#pragma once

#include <functional>
#include <memory>
#include <string>

class PromotionDelegate;

// How the framework's overlays open the market's stores. The market
// subsystem is built on this framework, so the composition root installs its
// openers here at start-up, all at once (BuyShieldsOverlay.showWithBuyType:,
// ShopView.show), instead of the framework including them; without one,
// opening logs and does nothing. Main thread.
struct MarketOpeners {
    static constexpr int kBuyShields = 1;
    static constexpr int kBuyCash = 2;
    // The general shop item the header's partners button looks for.
    static constexpr int kPartnersShopItem = 4;

    // Posted by the shop when an item was bought (user info: the purchase
    // answer), and when the shop closes after the user bought something;
    // screens that show what the user owns observe them.
    static constexpr const char* kShopItemBoughtNotification = "ShopItemBoughtNotification";
    static constexpr const char* kShopViewWillHideHavingPurchasedSomething =
        "ShopViewWillHideHavingPurchasedSomething";

    // The promotion overlay's panel (PromotionOverlay.showWithTitle:
    // description:imageName:caller:andGiftType:), whose collected promotion
    // goes back to `caller`.
    struct PromotionPanel {
        std::string title;
        std::string description;
        std::string imageName;
        std::weak_ptr<PromotionDelegate> caller;
        int giftType = 0;
    };

    // The shields (1) or cash (2) store.
    std::function<void(int buyType)> buyShields;
    // The store opened from an offer (BuyShieldsOverlay.setShowOffer: YES).
    std::function<void(int buyType)> buyShieldsOffer;
    std::function<void()> shop;
    // The shop asked to find a general item (ShopView.setIdSearchedItem:).
    std::function<void(int idItem)> shopSearchingItem;
    // The shop on its equipment tab (ShopView.showEquipmentsSection).
    std::function<void()> shopEquipments;
    std::function<void(const PromotionPanel& panel)> promotion;

    static const MarketOpeners& installed();
    static void install(MarketOpeners openers);

    // The shields (1) or cash (2) store.
    static void showBuyShieldsOverlay(int buyType);
    // The same store showing the offer; without that opener, the store.
    static void showBuyShieldsOffer(int buyType);
    // The shop.
    static void showShopView();
    // The shop looking for item `idItem`; without that opener, the shop.
    static void showShopViewSearchingItem(int idItem);
    // The shop on its equipment tab; without that opener, the shop.
    static void showShopViewEquipmentsSection();
    // The promotion overlay.
    static void showPromotionOverlay(const PromotionPanel& panel);
};
