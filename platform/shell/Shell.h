#pragma once

#include "platform/shell/ShellOptions.h"

#include <memory>

namespace ui {
class Window;
}

namespace shell {

// Shows `window` until the user closes it, in a desktop window when there is
// a display and the options do not ask for headless; otherwise runs the loop
// for `headlessRunSeconds` and writes one screenshot. Returns the program's
// exit status: 0, or 1 when the screenshot could not be written.
int run(std::shared_ptr<ui::Window> window, const ShellOptions& options);

} // namespace shell
