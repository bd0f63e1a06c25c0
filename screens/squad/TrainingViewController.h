#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The training screen of the club tab. Its subsystem is not built yet: this
// least form is made by name and opens as the real one will (see
// PendingScreen).
class TrainingViewController : public PendingScreen {
public:
    static constexpr int kSelection = 1;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit TrainingViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("TrainingViewController", kSelection, "seccion", "entrenamiento")
    {
    }
};
