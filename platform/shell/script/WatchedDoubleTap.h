#pragma once

#include "platform/gfx/Geometry.h"

#include <string>

namespace shell {

class HeadlessDriver;

// A player's quick double tap at `point` (HeadlessDriver::doubleTap),
// watched between its touches: the second tap must act, if at all, on
// what the first one met as it met it. `fault` says how it did not: it
// began on a view that was not under the finger when the first tap landed
// (one the first tap brought on screen, uncovered or put there), or on the
// same control showing another title or holding another action; empty when
// neither. `taken` is whether a view was there to take the first tap.
struct WatchedDoubleTap {
    bool taken = false;
    std::string fault;
};
WatchedDoubleTap watchedDoubleTap(HeadlessDriver& driver, gfx::Point point);

} // namespace shell
