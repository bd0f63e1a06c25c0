#pragma once

#include "platform/ui/AlertView.h"

#include <memory>
#include <string>

namespace Kolvane {

// Shows an alert with no title, the message and one button that only closes
// it (no delegate). Returns the alert shown.
std::shared_ptr<ui::AlertView> showAlertViewWithMessage(const std::string& message, const std::string& acceptButton);

} // namespace Kolvane
