#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

// The library's own names for building views from interface files.
namespace VSMLoad {

// The same as Kolvane::makeViewWithNibName.
std::shared_ptr<ui::View> vsm_makeViewWithNibName(const std::string& name);
// As vsm_makeViewWithNibName, then the frame becomes the main screen's
// bounds on every device.
std::shared_ptr<ui::View> vsm_makeFullViewWithNibName(const std::string& name);

} // namespace VSMLoad
