#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The points table. Its subsystem is not built yet: this least form is made by
// name and opens as the real one will (see PendingOverlay).
class PointsViewController : public PendingOverlay {
public:
    static constexpr const char* kNibName = "PointsViewController";

    PointsViewController() : PendingOverlay(kNibName, "seccion", "tabla_puntos") {}
    // A new one from its interface file.
    static std::shared_ptr<PointsViewController> make();
};
