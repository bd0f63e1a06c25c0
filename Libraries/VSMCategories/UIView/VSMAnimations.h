#pragma once

#include "platform/ui/View.h"

// Ready-made animations of any view: endless spin/pulse/blink, moves. Main
// thread.
namespace VSMAnimations {

// Endless animation types and the layer keys they run under.
enum InfiniteType : int { kSpin = 0, kPulse = 1, kBlink = 2 };

// Type 0: "transform.rotation" 0 → 2π, one turn per duration (key "10");
// 1: "transform.scale" 1 → 1.2 reversing (key "11"); 2: "opacity" 0 → 1
// reversing (key "12"). All repeat forever; other types add nothing.
void vsm_doInfiniteAnimation(ui::View& view, int type, double duration);

// Moves the frame's origin to (x, y) (y first); animated: a 0.3 s animation
// "MoveView" from the current state.
void vsm_moveViewToYPosition(ui::View& view, double y, double x, bool animated);

} // namespace VSMAnimations
