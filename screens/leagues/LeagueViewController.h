#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The league screen, on the home tab. Its subsystem is not built yet: this
// least form is made by name and opens as the real one will (see
// PendingScreen).
class LeagueViewController : public PendingScreen {
public:
    static constexpr int kSelection = 0;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit LeagueViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("LeagueViewController", kSelection, "seccion", "liga")
    {
    }
};
