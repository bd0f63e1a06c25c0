#pragma once

#include "platform/gfx/Image.h"

#include <functional>

// The low-priority work queue of the image categories: `work` runs on a
// worker, then `completion` (when set) gets its result on the main thread.
namespace VSMImageWork {

void runInBackground(std::function<gfx::ImageRef()> work, std::function<void(gfx::ImageRef)> completion);

// Blocks until the queue is idle (tests).
void waitUntilIdle();

} // namespace VSMImageWork
