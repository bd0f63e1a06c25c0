#pragma once

#include <functional>
#include <memory>
#include <string>

class PromotionDelegate;

// How the framework's overlays open the market's stores. The market
// subsystem is built on this framework, so the composition root installs its
// openers here at start-up (BuyShieldsOverlay.showWithBuyType:, ShopView.show)
// instead of the framework including them; without one, opening logs and does
// nothing. Main thread.
class MarketOpeners {
public:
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

    static void setBuyShieldsOpener(std::function<void(int buyType)> opener);
    // The store opened from an offer (BuyShieldsOverlay.setShowOffer: YES).
    static void setBuyShieldsOfferOpener(std::function<void(int buyType)> opener);
    static void setShopOpener(std::function<void()> opener);
    // The shop asked to find a general item (ShopView.setIdSearchedItem:).
    static void setShopSearchingItemOpener(std::function<void(int idItem)> opener);
    // The shop on its equipment tab (ShopView.showEquipmentsSection).
    static void setShopEquipmentsOpener(std::function<void()> opener);
    // The promotion overlay (PromotionOverlay.showWithTitle:description:
    // imageName:caller:andGiftType:), whose collected promotion goes back to
    // `caller`.
    struct PromotionPanel {
        std::string title;
        std::string description;
        std::string imageName;
        std::weak_ptr<PromotionDelegate> caller;
        int giftType = 0;
    };
    static void setPromotionOverlayOpener(std::function<void(const PromotionPanel& panel)> opener);
    static void showPromotionOverlay(const PromotionPanel& panel);
    static bool hasBuyShieldsOpener();
    static bool hasShopOpener();
    static bool hasShopSearchingItemOpener();
    static bool hasShopEquipmentsOpener();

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

    MarketOpeners() = delete;
};
