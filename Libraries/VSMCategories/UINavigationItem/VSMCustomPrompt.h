#pragma once

#include "platform/ui/NavigationItem.h"

#include <string>

namespace VSMCustomPrompt {

// Every navigation item of the application answers one blank as its prompt,
// whatever was set: read prompts through this.
std::string prompt(const ui::NavigationItem& item);

} // namespace VSMCustomPrompt
