#pragma once

#include "platform/ui/ViewController.h"

#include <string_view>

namespace VSMCustomTitle {

// Shows "<title> " as a label in the navigation bar: the controller's own
// item inside a navigation controller, else the top item of the first
// navigation bar among its view's direct subviews (or its own item). A
// label title view is reused; otherwise a new one ("HelveticaNeue-
// CondensedBold" 20 pt, grey 235/255, clear) is made.
void vsm_setCustomTitle(ui::ViewController& controller, std::string_view title);

} // namespace VSMCustomTitle
