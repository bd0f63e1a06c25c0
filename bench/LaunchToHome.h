#pragma once

#include "Managers/UserManager.h"
#include "app/KolvaneAppDelegate.h"
#include "app/KolvaneAppDelegateiPhone.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"
#include "screens/framework/RootViewControllerCore.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <chrono>
#include <memory>

// How a launch to the filled home went: the real seconds it took on top of
// the game's own delays, and those delays (the wait before the core load,
// the loading view's steps and its one-second wait), which the manual clock
// lets pass as they fall due.
struct LaunchToHome {
    std::shared_ptr<KolvaneAppDelegateiPhone> delegate;
    bool reached = false;
    double seconds = 0;
    double gameDelaySeconds = 0;

    static bool homeFilled(const KolvaneAppDelegate& delegate)
    {
        auto home = std::dynamic_pointer_cast<RootViewControllerCore>(delegate.rootViewController());
        return home && home->filledFromDelegate();
    }

    // Launches the application and waits for the events on the way: the
    // login, then every answer of the game server as it arrives (however
    // long a loaded machine takes), and between them the game's delays, a
    // display frame of the clock at a time. `ceiling` bounds the game's
    // delays, not real time.
    static LaunchToHome run(base::ManualClock& clock, double ceiling = 60)
    {
        using Steady = std::chrono::steady_clock;
        constexpr double kFrame = 1.0 / 60;
        constexpr double kAnswerCeiling = 60; // real seconds for one wait on the server
        LaunchToHome launch;
        launch.delegate = std::make_shared<KolvaneAppDelegateiPhone>();
        ui::Application::shared().setDelegate(launch.delegate);
        const auto start = Steady::now();
        ui::Application::shared().launch();
        auto& loop = base::RunLoop::main();
        // The core loads after its delay; the bootstrap, the configuration,
        // the texts and the login follow on the network alone.
        clock.advance(KolvaneAppDelegate::kLoadCoreDelay);
        launch.gameDelaySeconds = KolvaneAppDelegate::kLoadCoreDelay;
        const bool loggedIn = loop.runUntil(
            [&] { return UserManager::sharedManager().userId().has_value() || homeFilled(*launch.delegate); },
            kAnswerCeiling);
        while (loggedIn && !homeFilled(*launch.delegate) && launch.gameDelaySeconds <= ceiling) {
            const bool answered = loop.runUntil(
                [&] { return homeFilled(*launch.delegate) || VSMRequestManagerTestPeer::pendingRequestCount() == 0; },
                kAnswerCeiling);
            if (!answered || homeFilled(*launch.delegate))
                break;
            clock.advance(kFrame);
            launch.gameDelaySeconds += kFrame;
        }
        launch.reached = homeFilled(*launch.delegate);
        launch.seconds = std::chrono::duration<double>(Steady::now() - start).count();
        return launch;
    }
};
