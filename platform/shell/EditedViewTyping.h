#pragma once

#include <string>

namespace shell {

// What a person types at the desktop goes where a device's keyboard sends
// it: to the view being edited (ui::Keyboard::firstResponder), through the
// same path as the on-screen keyboard, so the view's delegate sees and may
// refuse each change. A field that shows a number pad gets only what the
// pad has (digits, and a decimal pad's separators, a phone pad's + * #).
// Nothing happens while nothing is edited.
void typeIntoEditedView(const std::string& utf8);
// The backspace key: the last character goes.
void deleteBackwardInEditedView();
// The return key: a text field asks its delegate (textFieldShouldReturn),
// which ends the editing where the screen says so; a text view takes a new
// line.
void returnInEditedView();

} // namespace shell
