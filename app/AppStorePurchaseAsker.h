#pragma once

#include "platform/device/StorePurchaseAsker.h"

// The store stand-in's question when told to ask: a Buy/Cancel alert on the
// window, as the platform's payment sheet would be, kept in front of what
// the game shows after it until answered.
class AppStorePurchaseAsker final : public device::StorePurchaseAsker {
public:
    // Installs its maker as the program's asker.
    static void install();

    void ask(const device::Product& product, std::function<void(bool buy)> answer) override;
};
