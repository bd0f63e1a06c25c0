#pragma once

#include "platform/base/Installed.h"
#include "platform/device/Product.h"

#include <functional>
#include <memory>

namespace device {

// Asks the player whether to buy a product, as the platform's payment sheet
// does, for the store stand-in told to ask. The platform shows no question
// of its own: the application implements it once (an alert on its window)
// and installs its maker at start-up; reaching it before then is a
// std::logic_error.
class StorePurchaseAsker {
public:
    using Make = base::Installed<StorePurchaseAsker>::Make;
    static constexpr const char* kInstalledName = "StorePurchaseAsker";
    // Dropped with what the screens share: the question is a screen's.
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Screens, 8};

    static StorePurchaseAsker& shared() { return base::Installed<StorePurchaseAsker>::shared(); }
    // The maker the program uses; returns the one it replaces.
    static Make installMaker(Make make) { return base::Installed<StorePurchaseAsker>::installMaker(make); }

    virtual ~StorePurchaseAsker() = default;

    // Main thread. `answer(true)` buys, `answer(false)` cancels; it may come
    // later, or never.
    virtual void ask(const Product& product, std::function<void(bool buy)> answer) = 0;
};

} // namespace device
