#pragma once

#include "fuzz/FuzzSupport.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"

#include <memory>

// What the targets set up once, before their first input.
namespace fuzz {

// The main run loop on a manual clock: "now", timers and countdowns move only
// when a target advances them, so an input runs the same every time.
struct ManualLoop {
    ManualLoop() { base::RunLoop::installMain(std::unique_ptr<base::Clock>(clock)); }
    base::ManualClock* clock = new base::ManualClock(); // the main run loop owns it
};

// The manual loop with a scratch folder as the data folder: what the decoders
// keep (defaults, configuration, caches) stays out of the user's.
struct ManualLoopWithData : ManualLoop {
    ManualLoopWithData() { base::setDataDirectory(scratch.path()); }
    ScratchFolder scratch;
};

} // namespace fuzz
