#pragma once

#include "Libraries/VSMImageManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

// Waits for the events a test checks after an action, with a generous
// ceiling, never for a fixed stretch of real time. Header-only: only programs
// that link the utility library include it.

// Every request answered and what its answer posted to the main thread ran.
inline bool waitForRequestsHandled(double ceiling = 10.0)
{
    const bool quiet =
        base::RunLoop::main().runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, ceiling);
    base::RunLoop::main().runOnce();
    return quiet;
}

// Every picture download of the shared image manager ended and handed over
// (and every request too: a screen often asks for its pictures once its
// answer came).
inline bool waitForDownloadsHandled(double ceiling = 10.0)
{
    const bool requests = waitForRequestsHandled(ceiling);
    const bool downloads = base::RunLoop::main().runUntil(
        [] {
            auto images = base::SharedRegistry::existing<VSMImageManager>();
            return !images || images->numOperations() == 0;
        },
        ceiling);
    base::RunLoop::main().runOnce();
    base::RunLoop::main().runOnce();
    return requests && downloads;
}
