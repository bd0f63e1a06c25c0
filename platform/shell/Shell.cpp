#include "platform/shell/Shell.h"

#include "platform/base/OneShotTimer.h"
#include "platform/base/RunLoop.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace shell {
namespace {

int writeScreenshot(ui::Window& window, const ShellOptions& options)
{
    if (options.screenshotPath.empty())
        return 0;
    if (!HeadlessDriver::renderToPng(window, options.screenshotPath, std::nullopt, 0)) {
        std::fprintf(stderr, "[Shell] cannot write the screenshot %s\n", options.screenshotPath.c_str());
        return 1;
    }
    std::fprintf(stderr, "[Shell] screenshot: %s\n", options.screenshotPath.c_str());
    return 0;
}

// Slices of a headless run that waits for a script's end.
constexpr double kScriptSlice = 0.05;

// The script's run, started; null when there is none or it cannot be read
// (which is said and the run goes on without it).
std::unique_ptr<ScriptRun> startScript(const std::shared_ptr<ui::Window>& window, const ShellOptions& options,
                                       const ScriptReader& readScript)
{
    if (options.scriptPath.empty())
        return nullptr;
    std::string error = "this program plays no scripts";
    auto player = readScript ? readScript(options.scriptPath, window, error) : nullptr;
    if (!player) {
        std::fprintf(stderr, "[Script] %s\n", error.c_str());
        return nullptr;
    }
    player->start();
    return player;
}

// A script's failed lines fail the run, so a script serves as a test; a
// script asked for that could not be read fails it too (a run that played
// nothing must not pass).
int withScriptOutcome(int status, const ShellOptions& options, const ScriptRun* player)
{
    if (status != 0)
        return status;
    if (!player)
        return options.scriptPath.empty() ? status : kScriptFailedStatus;
    if (player->problems() == 0)
        return status;
    std::fprintf(stderr, "[Script] failed: %d line(s) could not be run or did not hold\n", player->problems());
    return kScriptFailedStatus;
}

int runHeadless(const std::shared_ptr<ui::Window>& window, const ShellOptions& options,
                const ScriptReader& readScript)
{
    auto& loop = base::RunLoop::main();
    const double end = loop.now() + options.headlessRunSeconds;
    auto player = startScript(window, options, readScript);
    while (player && !player->isFinished())
        loop.runFor(kScriptSlice);
    if (const double left = end - loop.now(); left > 0)
        loop.runFor(left);
    return withScriptOutcome(writeScreenshot(*window, options), options, player.get());
}

} // namespace

int run(std::shared_ptr<ui::Window> window, const ShellOptions& options, const ScriptReader& readScript)
{
    if (!window)
        throw std::logic_error("shell::run needs a window");
    if (options.headless || !DesktopWindow::displayAvailable())
        return runHeadless(window, options, readScript);

    std::optional<DesktopWindow> desktop;
    try {
        desktop.emplace(window, options.zoom, options.title);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s; running headless\n", error.what());
        return runHeadless(window, options, readScript);
    }
    auto player = startScript(window, options, readScript);
    base::OneShotTimer closing;
    if (options.windowRunSeconds)
        closing.start(base::Duration(*options.windowRunSeconds), [&desktop] { desktop->close(); });
    desktop->run();
    desktop.reset();
    return withScriptOutcome(writeScreenshot(*window, options), options, player.get());
}

} // namespace shell
