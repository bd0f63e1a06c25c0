#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The shields and cash store. Its subsystem is not built yet: this least form
// is made by name and opens as the real one will (see PendingOverlay).
class BuyShieldsOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "BuyShieldsOverlay";

    BuyShieldsOverlay() : PendingOverlay(kNibName, "shieldcash", "comprar_escudos") {}
    // A new one from its interface file.
    static std::shared_ptr<BuyShieldsOverlay> make();

    static constexpr int kBuyShields = 1;
    static constexpr int kBuyCash = 2;

    // The shields (1) or cash (2) store: its title, then shown.
    void showWithBuyType(int buyType);
    int buyType() const { return buyType_; }

private:
    int buyType_ = kBuyShields;
};
