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
    ManualLoop()
    {
        auto owned = std::make_unique<base::ManualClock>();
        clock = owned.get();
        base::RunLoop::installMain(std::move(owned));
    }
    base::ManualClock* clock = nullptr; // the main run loop owns it
};

// A scratch folder as the data folder: what the decoders keep (defaults,
// configuration, caches) stays out of the user's.
struct ScratchData {
    ScratchData() { base::setDataDirectory(scratch.path()); }
    ScratchFolder scratch;
};

struct ManualLoopWithData : ManualLoop, ScratchData {};

} // namespace fuzz
