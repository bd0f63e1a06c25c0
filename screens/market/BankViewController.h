#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The bank, on the finances tab. Its subsystem is not built yet: this least
// form is made by name and opens as the real one will (see PendingScreen).
class BankViewController : public PendingScreen {
public:
    static constexpr int kSelection = 2;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit BankViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("BankViewController", kSelection, "seccion", "banco")
    {
    }
};
