#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The manager's reputation. Its subsystem is not built yet: this least form is
// made by name and opens as the real one will (see PendingOverlay).
class ReputationOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "ReputationOverlay";

    ReputationOverlay() : PendingOverlay(kNibName, "seccion", "reputacion") {}
    // A new one from its interface file (the wide variant).
    static std::shared_ptr<ReputationOverlay> make();
};
