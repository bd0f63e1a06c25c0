#include "screens/framework/MarketOpeners.h"

#include <iostream>

namespace {

std::function<void(int)>& buyShieldsOpener()
{
    static std::function<void(int)> opener;
    return opener;
}

std::function<void()>& shopOpener()
{
    static std::function<void()> opener;
    return opener;
}

std::function<void(int)>& shopSearchingItemOpener()
{
    static std::function<void(int)> opener;
    return opener;
}

} // namespace

void MarketOpeners::setBuyShieldsOpener(std::function<void(int)> opener) { buyShieldsOpener() = std::move(opener); }

void MarketOpeners::setShopOpener(std::function<void()> opener) { shopOpener() = std::move(opener); }

void MarketOpeners::setShopSearchingItemOpener(std::function<void(int)> opener)
{
    shopSearchingItemOpener() = std::move(opener);
}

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

void MarketOpeners::showBuyShieldsOverlay(int buyType)
{
    if (!buyShieldsOpener()) {
        std::clog << "[MarketOpeners] the store is not available yet (buy type " << buyType << ")\n";
        return;
    }
    buyShieldsOpener()(buyType);
}

void MarketOpeners::showShopView()
{
    if (!shopOpener()) {
        std::clog << "[MarketOpeners] the shop is not available yet\n";
        return;
    }
    shopOpener()();
}

void MarketOpeners::reset()
{
    buyShieldsOpener() = nullptr;
    shopOpener() = nullptr;
    shopSearchingItemOpener() = nullptr;
}
