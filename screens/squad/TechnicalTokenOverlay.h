#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The team sheet; `show` presents the user's own team. Its subsystem is not
// built yet: this least form is made by name and opens as the real one will
// (see PendingOverlay).
class TechnicalTokenOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "TechnicalTokenOverlay";

    TechnicalTokenOverlay() : PendingOverlay(kNibName, "seccion", "ficha_equipo") {}
    // A new one from its interface file.
    static std::shared_ptr<TechnicalTokenOverlay> make();
};
