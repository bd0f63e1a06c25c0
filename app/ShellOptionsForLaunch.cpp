#include "app/ShellOptionsForLaunch.h"

#include "platform/base/Paths.h"

shell::ShellOptions shellOptionsForLaunch(const LaunchOptions& options, bool display)
{
    shell::ShellOptions shellOptions;
    shellOptions.deviceKind = options.deviceKind;
    shellOptions.headless = options.headless;
    shellOptions.screenshotPath = options.screenshotPath;
    // Without a window there is nothing to see but the screenshot.
    if (shellOptions.screenshotPath.empty() && (options.headless || !display))
        shellOptions.screenshotPath = base::dataDirectory() / "screenshot.png";
    if (options.runSeconds) {
        shellOptions.headlessRunSeconds = *options.runSeconds;
        shellOptions.windowRunSeconds = *options.runSeconds;
    }
    shellOptions.scriptPath = options.script;
    // A window at --scale 2 is twice the points' size, drawn at two pixels a
    // point as the screenshots are.
    if (options.scale)
        shellOptions.zoom = *options.scale;
    return shellOptions;
}
