#pragma once

#include "platform/shell/ShellOptions.h"

#include <memory>

namespace ui {
class Window;
}

namespace shell {

// Shows `window` until the user closes it, in a desktop window when there is
// a display and the options do not ask for headless; otherwise runs the loop
// for `headlessRunSeconds` (at least until the script's last line) and
// writes one screenshot. Returns the program's exit status: 0, 1 when the
// screenshot could not be written, kScriptFailedStatus when the script
// could not be read, or a line of it could not be run or a check of it did
// not hold.
inline constexpr int kScriptFailedStatus = 3;
int run(std::shared_ptr<ui::Window> window, const ShellOptions& options);

} // namespace shell
