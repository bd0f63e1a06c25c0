#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The ways of earning shields without paying. Not built yet: this least form
// is made by name and opens as the real one will (see PendingOverlay), from
// the free-shields page of the shields store.
class FreeShieldsOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "FreeShieldsOverlay";

    FreeShieldsOverlay() : PendingOverlay(kNibName, "shieldcash", "escudos_gratis") {}
    // A new one from its interface file.
    static std::shared_ptr<FreeShieldsOverlay> make();
};
