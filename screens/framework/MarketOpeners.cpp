#include "screens/framework/MarketOpeners.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

struct Openers {
    std::function<void(int)> buyShields;
    std::function<void(int)> buyShieldsOffer;
    std::function<void()> shop;
    std::function<void(int)> shopSearchingItem;
    std::function<void()> shopEquipments;
    std::function<void(const MarketOpeners::PromotionPanel&)> promotion;
};
constinit base::Shared<Openers> installed{"MarketOpeners", {base::SharedBand::Screens, 2}};

std::function<void(int)>& buyShieldsOpener() { return installed.ref().buyShields; }

std::function<void(int)>& buyShieldsOfferOpener() { return installed.ref().buyShieldsOffer; }

std::function<void()>& shopOpener() { return installed.ref().shop; }

std::function<void(int)>& shopSearchingItemOpener() { return installed.ref().shopSearchingItem; }

std::function<void()>& shopEquipmentsOpener() { return installed.ref().shopEquipments; }

} // namespace

void MarketOpeners::setPromotionOverlayOpener(std::function<void(const PromotionPanel&)> opener)
{
    installed.ref().promotion = std::move(opener);
}

void MarketOpeners::showPromotionOverlay(const PromotionPanel& panel)
{
    if (!installed.ref().promotion) {
        std::clog << "[MarketOpeners] the promotion overlay: nothing installed\n";
        return;
    }
    installed.ref().promotion(panel);
}

void MarketOpeners::setBuyShieldsOpener(std::function<void(int)> opener) { buyShieldsOpener() = std::move(opener); }

void MarketOpeners::setBuyShieldsOfferOpener(std::function<void(int)> opener)
{
    buyShieldsOfferOpener() = std::move(opener);
}

void MarketOpeners::setShopOpener(std::function<void()> opener) { shopOpener() = std::move(opener); }

void MarketOpeners::setShopSearchingItemOpener(std::function<void(int)> opener)
{
    shopSearchingItemOpener() = std::move(opener);
}

void MarketOpeners::setShopEquipmentsOpener(std::function<void()> opener)
{
    shopEquipmentsOpener() = std::move(opener);
}

bool MarketOpeners::hasShopSearchingItemOpener() { return static_cast<bool>(shopSearchingItemOpener()); }

bool MarketOpeners::hasShopEquipmentsOpener() { return static_cast<bool>(shopEquipmentsOpener()); }

bool MarketOpeners::hasBuyShieldsOpener() { return static_cast<bool>(buyShieldsOpener()); }

bool MarketOpeners::hasShopOpener() { return static_cast<bool>(shopOpener()); }

void MarketOpeners::showShopViewSearchingItem(int idItem)
{
    if (!shopSearchingItemOpener()) {
        // The item asked for is only kept by the shop; the shop itself is
        // what the user sees.
        showShopView();
        return;
    }
    shopSearchingItemOpener()(idItem);
}

void MarketOpeners::showShopViewEquipmentsSection()
{
    if (!shopEquipmentsOpener()) {
        showShopView();
        return;
    }
    shopEquipmentsOpener()();
}

void MarketOpeners::showBuyShieldsOverlay(int buyType)
{
    if (!buyShieldsOpener()) {
        std::clog << "[MarketOpeners] the store: nothing installed (buy type " << buyType << ")\n";
        return;
    }
    buyShieldsOpener()(buyType);
}

void MarketOpeners::showBuyShieldsOffer(int buyType)
{
    if (!buyShieldsOfferOpener()) {
        showBuyShieldsOverlay(buyType);
        return;
    }
    buyShieldsOfferOpener()(buyType);
}

void MarketOpeners::showShopView()
{
    if (!shopOpener()) {
        std::clog << "[MarketOpeners] the shop: nothing installed\n";
        return;
    }
    shopOpener()();
}
