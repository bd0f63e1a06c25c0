#pragma once

#include <functional>
#include <string>

namespace ui {
class View;
class Window;
} // namespace ui

namespace shell {

class HeadlessDriver;

// How long a script's line waits for what it expects (an answer, a view), on
// the program's clock, and the slices it runs the program in meanwhile.
inline constexpr double kExpectationSeconds = 30.0;
inline constexpr double kPollSlice = 0.05;

// Whether the view is of the class named, in full ("ui::Label") or without
// its namespace ("Label").
bool classIs(const ui::View& view, const std::string& name);

// Whether the view is drawn and some of it lies on the window.
bool onScreen(const ui::View& view, ui::Window& window);

// Whether a view of that class is shown on screen, asked anew at each call.
std::function<bool()> viewShown(HeadlessDriver& driver, const std::string& name);

// Runs the program until `met` holds or kExpectationSeconds of its clock pass;
// whether it held.
bool waitFor(HeadlessDriver& driver, const std::function<bool()>& met);

} // namespace shell
