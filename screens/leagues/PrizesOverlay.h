#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The league prizes. Its subsystem is not built yet: this least form is made
// by name and opens as the real one will (see PendingOverlay).
class PrizesOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "PrizesOverlay";

    PrizesOverlay() : PendingOverlay(kNibName, "comun", "premios") {}
    // A new one from its interface file.
    static std::shared_ptr<PrizesOverlay> make();
};
