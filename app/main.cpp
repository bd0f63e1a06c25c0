// The kolvane program: reads the command line, sets up the main run loop on
// the real clock (headless, one that skips the waits in which nothing can
// happen), the screen and the data folders, launches the application
// and hands its window to the shell (a desktop window, or headless with a
// screenshot).

#include "Managers/AppConfigManager.h"
#include "app/CoreWiring.h"
#include "app/LaunchOptions.h"
#include "app/ShellOptionsForLaunch.h"
#include "app/KolvaneAppDelegateiPhone.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/StoreStandIn.h"
#include "platform/shell/Shell.h"
#include "platform/shell/script/ScriptPlayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

bool displayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

void setUpScreen(const LaunchOptions& options)
{
    shell::configureDevice(options.deviceKind, options.scale);
}

void setUpResources(const LaunchOptions& options)
{
    if (!options.resourcesDirectory.empty()) {
        base::setResourcesDirectory(options.resourcesDirectory);
        return;
    }
#ifdef KOLVANE_BUILT_RESOURCES_DIR
    const char* environment = std::getenv("KOLVANE_RESOURCES_DIR");
    if (!environment || !*environment)
        base::setResourcesDirectory(KOLVANE_BUILT_RESOURCES_DIR);
#endif
}

// The one order the process ends in, whatever is on screen: the application
// (its window, screens, overlays and text fields) and the other process-wide
// objects go first, in the registry's order, while everything their
// destructors reach (animations, the keyboard, the screen, the notification
// centre, the defaults) still lives; then the run loop and what its queued
// calls held. Only then do the exit handlers destroy the static holders,
// which are empty by that time.
void finish()
{
    base::UserDefaults::standard().synchronize();
    base::SharedRegistry::resetAll();
    base::RunLoop::resetMain();
    // What the queued calls' destructors reached was made again: dropped too.
    for (const std::string& name : base::SharedRegistry::resetAll())
        std::fprintf(stderr, "[Kolvane] %s was made again while the program ended\n", name.c_str());
}

// Headless, nobody watches the waits: a script plays as fast as the program
// works and answers come.
std::unique_ptr<base::Clock> programClock(const LaunchOptions& options)
{
    if (options.headless || !displayAvailable())
        return std::make_unique<base::SkippingClock>();
    return std::make_unique<base::RealClock>();
}

int run(const LaunchOptions& options)
{
    base::RunLoop::installMain(programClock(options));
    if (!options.dataDirectory.empty())
        base::setDataDirectory(options.dataDirectory);
    setUpResources(options);
    LaunchOptions::setCurrent(options);
    setUpScreen(options);
    if (!options.server.empty())
        std::fprintf(stderr, "[Kolvane] game server: %s\n", options.server.c_str());
    // The command line stands in for the edition plist's values.
    if (options.edition)
        AppConfigManager::setResourcePlistOverride("licencia", *options.edition);
    if (!options.server.empty())
        AppConfigManager::setResourcePlistOverride("url_game", options.server);
    if (auto outcome = device::StoreStandIn::outcomeNamed(options.storeOutcome))
        device::StoreStandIn::shared().setOutcome(*outcome);

    installCoreWiring();
    auto& app = ui::Application::shared();
    // The game may end the process (going to the background when it may not
    // stay alive there); the defaults are saved first.
    app.setExitHandler([](int code) {
        finish();
        std::exit(code);
    });
    auto delegate = std::make_shared<KolvaneAppDelegateiPhone>();
    app.setDelegate(delegate);
    app.launch(options.applicationLaunchOptions());

    auto window = delegate->window();
    delegate.reset(); // the application holds it; the order of its end is finish()'s
    if (!window) {
        std::fprintf(stderr, "[Kolvane] the application made no window\n");
        finish();
        return 1;
    }
    const int status = shell::run(window, shellOptionsForLaunch(options, displayAvailable()),
                                   shell::ScriptPlayer::fileReader());
    window.reset();

    // Closing the window ends the application; the process ends here, in main.
    app.setExitHandler([](int) {});
    app.terminate();
    finish();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = parseCommandLine(arguments, error);
    if (!options) {
        std::fputs(commandLineUsage().c_str(), error.empty() ? stdout : stderr);
        if (error.empty())
            return 0;
        std::fprintf(stderr, "kolvane: %s\n", error.c_str());
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kolvane: %s\n", e.what());
        return 1;
    }
}
