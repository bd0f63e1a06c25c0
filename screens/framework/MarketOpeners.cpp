/*
 * Forwards requests to open the market's stores to functions held in one shared MarketOpeners
 * value. Each show method tests its own function first, because calling an empty std::function
 * throws. The narrower requests fall back on broader ones: item search and equipment on the shop,
 * the offer on the store.
 */
#include "screens/framework/MarketOpeners.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

constinit base::Shared<MarketOpeners> sharedMarketOpeners{"MarketOpeners", {base::SharedBand::Screens, 2}};

const MarketOpeners& openers() { return sharedMarketOpeners.ref(); }

} // namespace

const MarketOpeners& MarketOpeners::installed() { return openers(); }

// Replaces the whole set, so a member left empty in `openers` also clears the one installed
// before.
void MarketOpeners::install(MarketOpeners openers) { sharedMarketOpeners.ref() = std::move(openers); }

void MarketOpeners::showPromotionOverlay(const PromotionPanel& panel)
{
    if (!openers().promotion) {
        std::clog << "[MarketOpeners] the promotion overlay: nothing installed\n";
        return;
    }
    openers().promotion(panel);
}

void MarketOpeners::showShopViewSearchingItem(int idItem)
{
    if (!openers().shopSearchingItem) {
        // The item asked for is only kept by the shop; the shop itself is
        // what the user sees.
        showShopView();
        return;
    }
    openers().shopSearchingItem(idItem);
}

void MarketOpeners::showShopViewEquipmentsSection()
{
    if (!openers().shopEquipments) {
        showShopView();
        return;
    }
    openers().shopEquipments();
}

void MarketOpeners::showBuyShieldsOverlay(int buyType)
{
    if (!openers().buyShields) {
        std::clog << "[MarketOpeners] the store: nothing installed (buy type " << buyType << ")\n";
        return;
    }
    openers().buyShields(buyType);
}

void MarketOpeners::showBuyShieldsOffer(int buyType)
{
    if (!openers().buyShieldsOffer) {
        // The buy type goes along: with neither opener installed, showBuyShieldsOffer(2) ends in
        // the store's log line with buy type 2.
        showBuyShieldsOverlay(buyType);
        return;
    }
    openers().buyShieldsOffer(buyType);
}

void MarketOpeners::showShopView()
{
    if (!openers().shop) {
        std::clog << "[MarketOpeners] the shop: nothing installed\n";
        return;
    }
    openers().shop();
}
