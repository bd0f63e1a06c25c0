#pragma once

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"

#include <gtest/gtest.h>

#include <functional>

// A fresh main run loop on a ManualClock and fresh shared objects for every
// test; whatever a test leaves queued, scheduled or shared is dropped
// afterwards, and the resources folder is the default one again.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    base::ManualClock& clock() { return *clock_; }
    // Moves the clock, firing what falls due on the way.
    void advance(double seconds) { clock_->advance(seconds); }
    // Runs the loop until `predicate` holds or `timeout` real seconds passed.
    bool runUntil(std::function<bool()> predicate, double timeout = 30.0);

private:
    base::ManualClock* clock_ = nullptr;
};
