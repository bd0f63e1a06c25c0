#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The promotion-code entry. Its subsystem is not built yet: this least form is
// made by name and opens as the real one will (see PendingOverlay).
class PromotionCodeOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "PromotionCodeOverlay";

    PromotionCodeOverlay() : PendingOverlay(kNibName, "promociones", "codigos_promocionales") {}
    // A new one from its interface file.
    static std::shared_ptr<PromotionCodeOverlay> make();
};
