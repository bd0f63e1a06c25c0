#include "tests/support/MainLoopFixture.h"

#include "tests/support/SharedObjectsReset.h"

#include "platform/base/Paths.h"

#include <memory>

void MainLoopTest::SetUp()
{
    auto clock = std::make_unique<base::ManualClock>();
    clock_ = clock.get();
    base::RunLoop::installMain(std::move(clock));
    resetSharedObjects();
}

void MainLoopTest::TearDown()
{
    // While the loop still runs: dropped objects cancel their timers on it.
    resetSharedObjects();
    base::RunLoop::resetMain();
    // Resources pointed elsewhere last for the whole test, a relaunch within
    // it (resetSharedObjects()) included, and no longer.
    base::setResourcesDirectory({});
}

bool MainLoopTest::runUntil(std::function<bool()> predicate, double timeout)
{
    return base::RunLoop::main().runUntil(predicate, timeout);
}
