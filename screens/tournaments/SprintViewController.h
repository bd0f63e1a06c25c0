#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The sprint competition, on the home tab. Its subsystem is not built yet:
// this least form is made by name and opens as the real one will (see
// PendingScreen).
class SprintViewController : public PendingScreen {
public:
    static constexpr int kSelection = 0;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit SprintViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("SprintViewController", kSelection, "seccion", "sprints")
    {
    }
};
