#pragma once

#include "platform/ui/KeyInput.h"

#include <string>

namespace shell {

// What a person types at the desktop goes where a device's keyboard sends
// it: to the view being edited (ui::Keyboard::firstResponder), through the
// same path as the on-screen keyboard, so the view's delegate sees and may
// refuse each change. A field that shows a number pad gets only what the
// pad has (digits, and a decimal pad's separators, a phone pad's + * #).
// Nothing happens while nothing is edited.
void typeIntoEditedView(const std::string& utf8);
// The backspace key: the character before the caret goes.
void deleteBackwardInEditedView();
// The delete key: the character after the caret goes.
void deleteForwardInEditedView();
// The arrow, Home and End keys.
void moveCaretInEditedView(ui::CaretMove move);
// Paste (Ctrl+V): the pasteboard's text goes in at the caret, offered to
// the view's delegate as the device's paste is (a number pad does not
// stand in its way there).
void pasteIntoEditedView();
// The return key: a text field asks its delegate (textFieldShouldReturn),
// which ends the editing where the screen says so; a text view takes a new
// line.
void returnInEditedView();

} // namespace shell
