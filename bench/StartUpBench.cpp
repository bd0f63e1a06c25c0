// The start-up road from launch to the home tab filled with the login answer:
// the connection check, the bootstrap, the configuration and the texts, the
// automatic login, the header bars and the home screen, against the stand-in
// server on loopback. The time reported is what the launch costs on top of
// the game's own delays (the 0.2 s wait before the core load, the loading
// view's steps and its one-second wait), which pass on a manual clock as they
// fall due (reported as game_delay_s); every answer of the server is waited
// for as it comes, so a loaded machine is slower, never short of the home.
// Everything else runs as in the program (request workers, main-thread
// handoffs, interface files). Also the process's peak resident memory after
// the runs.
#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "screens/framework/GameKitHelper.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/MissionManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/KolvaneAppDelegateiPhone.h"
#include "app/LaunchOptions.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Application.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/RootViewControllerCore.h"
#include "server/StandInServer.h"
#include "bench/LaunchToHome.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void resetSharedState()
{
    base::SharedRegistry::resetAll();
    base::SharedRegistry::resetAll();
}

double peakResidentMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

void BM_LaunchToHomeTab(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary data folder");
        return;
    }
    base::setDataDirectory(pattern);
    base::setResourcesDirectory(KOLVANE_BENCH_RESOURCES);
    auto clock = std::make_unique<base::ManualClock>();
    base::ManualClock& manual = *clock;
    base::RunLoop::installMain(std::move(clock));

    standin::StandInServer server;
    server.start();
    LaunchOptions options;
    options.server = server.host() + ":" + std::to_string(server.port());
    LaunchOptions::setCurrent(options);

    double gameDelay = 0;
    for (auto _ : state) {
        resetSharedState();
        base::SharedRegistry::reset<base::UserDefaults>();
        installCoreWiring();
        // As the program: the command line's server stands in for the plist's.
        AppConfigManager::setResourcePlistOverride("url_game", options.server);
        const LaunchToHome launch = LaunchToHome::run(manual);
        if (!launch.reached) {
            const std::string why = "the home tab was not reached (" + std::to_string(launch.gameDelaySeconds) +
                                    " s of the game's delays, " + std::to_string(launch.seconds) + " s)";
            state.SkipWithError(why.c_str());
            break;
        }
        gameDelay = launch.gameDelaySeconds;
        state.SetIterationTime(launch.seconds);
    }
    state.counters["game_delay_s"] = gameDelay;
    resetSharedState();
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    server.stop();
    base::RunLoop::resetMain();
    std::filesystem::remove_all(pattern);
}

} // namespace

BENCHMARK(BM_LaunchToHomeTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
