/*
 * Sets a single blank as the prompt of every navigation item.
 */
#include "Libraries/VSMCategories/UINavigationItem/VSMCustomPrompt.h"

#include "platform/ui/NavigationItem.h"

namespace VSMCustomPrompt {

void install() { ui::NavigationItem::setPromptOfEveryItem(" "); }

} // namespace VSMCustomPrompt
