#include "tests/support/MainLoopFixture.h"

#include <memory>

void MainLoopTest::SetUp()
{
    auto clock = std::make_unique<base::ManualClock>();
    clock_ = clock.get();
    base::RunLoop::installMain(std::move(clock));
}

void MainLoopTest::TearDown()
{
    base::RunLoop::resetMain();
}

bool MainLoopTest::runUntil(std::function<bool()> predicate, double timeout)
{
    return base::RunLoop::main().runUntil(predicate, timeout);
}
