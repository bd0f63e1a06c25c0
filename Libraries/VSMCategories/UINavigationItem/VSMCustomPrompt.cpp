#include "Libraries/VSMCategories/UINavigationItem/VSMCustomPrompt.h"

namespace VSMCustomPrompt {

std::string prompt(const ui::NavigationItem& /*item*/) { return " "; }

} // namespace VSMCustomPrompt
