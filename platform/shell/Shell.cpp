#include "platform/shell/Shell.h"

#include "platform/base/RunLoop.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <exception>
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

int runHeadless(ui::Window& window, const ShellOptions& options)
{
    base::RunLoop::main().runFor(options.headlessRunSeconds);
    return writeScreenshot(window, options);
}

} // namespace

int run(std::shared_ptr<ui::Window> window, const ShellOptions& options)
{
    if (!window)
        throw std::logic_error("shell::run needs a window");
    if (options.headless || !DesktopWindow::displayAvailable())
        return runHeadless(*window, options);

    std::optional<DesktopWindow> desktop;
    try {
        desktop.emplace(window, options.zoom, options.title);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s; running headless\n", error.what());
        return runHeadless(*window, options);
    }
    desktop->run();
    desktop.reset();
    return writeScreenshot(*window, options);
}

} // namespace shell
