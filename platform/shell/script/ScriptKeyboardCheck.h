#pragma once

#include <string>

namespace ui {
class Window;
}

namespace shell {

class ScriptCommands;

// What a player could not answer: while the keyboard's place stands, each
// control (enabled, drawn) of a view put on the window above the screen
// being edited, a question or an overlay, that lies under that place, named
// with its text and frame; empty when there is none.
std::string controlsUnderTheKeyboard(ui::Window& window);

// Fails every tap and expect line after which controlsUnderTheKeyboard
// finds one, so a script that types into a field and then taps the screen's
// actions finds a question that opens under the keyboard, answered or not.
void addKeyboardCheck(ScriptCommands& commands);

} // namespace shell
