#pragma once

// Drops every process-wide object (managers, the request manager, caches,
// device stand-ins, user defaults) in the registry's fixed order, so the next
// test starts from fresh ones. A destructor that makes one of them anew fails
// the running test. MainLoopTest calls it before and after each test; a
// fixture calls it itself where it must reset at another moment (before its
// data folder goes, say).
void resetSharedObjects();
