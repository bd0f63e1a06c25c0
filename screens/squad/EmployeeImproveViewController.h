#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The screen of the club employees, on the club tab. Its subsystem is not
// built yet: this least form is made by name and opens as the real one will
// (see PendingScreen).
class EmployeeImproveViewController : public PendingScreen {
public:
    static constexpr int kSelection = 1;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit EmployeeImproveViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("EmployeeImproveViewController", kSelection, "seccion", "contratar_empleado")
    {
    }
};
