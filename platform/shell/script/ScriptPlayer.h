#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/shell/Shell.h"
#include "platform/shell/script/ScriptCommands.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace shell {

// Replays a script of player actions on a window, one line after another on
// the main run loop's clock: "wait SECONDS" lets the program run that long
// (a timer, so a desktop window goes on drawing meanwhile), "on DEVICE...:
// LINE" runs LINE on the devices named (phone, phone-wide, tablet) and skips
// it on the others, "relaunch" ends the program and starts it again, the
// script of a file going on after that line (ScriptRelaunch.h), every other
// line is a command of ScriptCommands. A line
// that cannot be read or run is reported with its number ("line 4: nothing
// there takes a tap") and the script goes on. Main thread only; the player
// must outlive its run.
class ScriptPlayer : public ScriptRun {
public:
    using Report = std::function<void(const std::string& line)>;

    // `report` null: problems go to stderr as "[Script] line N: ...".
    ScriptPlayer(std::string text, std::shared_ptr<ui::Window> window, Report report = {});
    // Null, with `error` saying why, when the file cannot be read. In a
    // program relaunched by the script, it goes on where the run before left.
    static std::unique_ptr<ScriptPlayer> fromFile(const std::filesystem::path& file, std::shared_ptr<ui::Window> window,
                                                  std::string& error, Report report = {});

    ScriptCommands& commands() { return commands_; }
    HeadlessDriver& driver() { return driver_; }

    // Runs the lines up to the first wait; the rest follow on the clock.
    void start() override;
    bool isFinished() const override { return finished_; }
    // How many problems were reported.
    int problems() const override { return problems_; }

    // Reads script files for the shell (Shell.h) into players like this one.
    static ScriptReader fileReader();

private:
    void runLines();
    void report(int number, const std::string& problem);
    void relaunch(int number);

    std::vector<std::string> lines_;
    std::filesystem::path file_; // empty for a script given as text
    std::size_t first_ = 0;      // where start() begins
    int problemsBefore_ = 0;     // found by the run before a relaunch
    std::size_t next_ = 0;
    HeadlessDriver driver_;
    ScriptCommands commands_;
    Report report_;
    base::OneShotTimer wait_;
    bool finished_ = false;
    int problems_ = 0;
};

} // namespace shell
