#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// Shown instead of the league screen while the league is closed. Its subsystem
// is not built yet: this least form is made by name and opens as the real one
// will (see PendingOverlay).
class LeagueClosedOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "LeagueClosedOverlay";

    LeagueClosedOverlay() : PendingOverlay(kNibName, "", "") {}
    // A new one from its interface file (the wide variant).
    static std::shared_ptr<LeagueClosedOverlay> make();
};
