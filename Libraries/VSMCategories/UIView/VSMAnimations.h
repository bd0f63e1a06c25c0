#pragma once

#include "platform/ui/View.h"

#include <functional>

// Ready-made animations of any view: slides to an edge of the superview or
// out of sight, fades, centring, endless spin/pulse/blink, moves. Main thread.
namespace VSMAnimations {

// Slide, fade and centre types of vsm_doAnimation ("superview" values count
// as 0 when the view has none).
enum AnimationType : int {
    kToTop = 0,          // y := 0
    kToBottom = 1,       // y := superview height - h
    kToLeft = 2,         // x := 0
    kToRight = 3,        // x := superview width - w
    kFadeIn = 4,         // alpha := 1
    kOutAboveTop = 5,    // y := -h
    kOutBelowBottom = 6, // y := superview height
    kOutLeft = 7,        // x := -w
    kOutRight = 8,       // x := superview width
    kFadeOut = 9,        // alpha := 0
    kToCenter = 10,      // centre := the superview's centre value
};

// Endless animation types and the layer keys they run under.
enum InfiniteType : int { kSpin = 0, kPulse = 1, kBlink = 2 };

// 1.0 s for the fades; 0.4 s (the single-precision 0.4) for the rest.
double vsm_getAnimationDefaultTime(int type);

void vsm_doAnimation(ui::View& view, int type);
void vsm_doAnimation(ui::View& view, int type, std::function<void(bool finished)> completion);
// Applies the change of the type at once. A slide whose target equals the
// current frame sets nothing. A type outside 0-10 is a std::logic_error.
void vsm_doAnimationChanges(ui::View& view, int type);

// Type 0: "transform.rotation" 0 → 2π, one turn per duration (key "10");
// 1: "transform.scale" 1 → 1.2 reversing (key "11"); 2: "opacity" 0 → 1
// reversing (key "12"). All repeat forever; other types add nothing.
void vsm_doInfiniteAnimation(ui::View& view, int type, double duration);
// Removes every animation of the view's layer.
void vsm_stopInfiniteAnimation(ui::View& view);

// Moves the frame's origin by (dx, dy) (dy first) or to (x, y) (y first);
// animated: a 0.3 s animation "MoveView" from the current state.
void vsm_moveViewWithY(ui::View& view, double dy, double dx, bool animated);
void vsm_moveViewToYPosition(ui::View& view, double y, double x, bool animated);

} // namespace VSMAnimations
