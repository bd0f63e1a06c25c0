#pragma once

#include "platform/shell/ShellOptions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Window;
}

namespace shell {

// A script of player actions played on the window the shell shows (the
// scripts' player is one, script/ScriptPlayer.h). The shell knows no more of
// scripts than this, so the window and the driver stand below them.
class ScriptRun {
public:
    virtual ~ScriptRun() = default;
    // Runs the lines up to the first wait; the rest follow on the clock.
    virtual void start() = 0;
    virtual bool isFinished() const = 0;
    // How many lines could not be run or did not hold.
    virtual int problems() const = 0;
};

// Reads the script of `file` to be played on `window`; null, with `error`
// saying why, when it cannot.
using ScriptReader = std::function<std::unique_ptr<ScriptRun>(const std::filesystem::path& file,
                                                              std::shared_ptr<ui::Window> window, std::string& error)>;

// Shows `window` until the user closes it, in a desktop window when there is
// a display and the options do not ask for headless; otherwise runs the loop
// for `headlessRunSeconds` (at least until the script's last line) and
// writes one screenshot. The options' script is read by `readScript`. Returns the program's exit status: 0, 1 when the
// screenshot could not be written, kScriptFailedStatus when the script
// could not be read, or a line of it could not be run or a check of it did
// not hold.
inline constexpr int kScriptFailedStatus = 3;
int run(std::shared_ptr<ui::Window> window, const ShellOptions& options, const ScriptReader& readScript = {});

} // namespace shell
