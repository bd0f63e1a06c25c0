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

} // namespace

void MarketOpeners::setBuyShieldsOpener(std::function<void(int)> opener) { buyShieldsOpener() = std::move(opener); }

void MarketOpeners::setShopOpener(std::function<void()> opener) { shopOpener() = std::move(opener); }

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
}
