#pragma once

#include "platform/ui/AlertView.h"

#include <memory>
#include <string>

// Alerts with no title and one button that only closes them.
namespace VSMShow {

// The button reads "OK".
std::shared_ptr<ui::AlertView> vsm_showAlertViewWithMessage(const std::string& message);
std::shared_ptr<ui::AlertView> vsm_showAlertViewWithMessage(const std::string& message,
                                                            const std::string& acceptButton);

} // namespace VSMShow
