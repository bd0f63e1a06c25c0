#pragma once

#include "platform/gfx/Geometry.h"

namespace ui {
class View;
} // namespace ui

// Fitting a view laid out at one size into a place of another: one scale for
// both axes, so pictures and text keep their proportions. Main thread.
namespace ViewFit {

struct Rule {
    bool grow = false;     // may draw the view larger than its layout
    bool shrink = true;    // may draw it smaller
    bool widthOnly = false; // only the width must fit; the height may run over
    double minWidth = 0;   // never scaled below this width (a layout already
                           // narrower keeps its size)
    bool top = false;      // placed at the top of the place instead of its middle
};

inline constexpr Rule kShrink{};
inline constexpr Rule kGrow{.grow = true, .shrink = false};
inline constexpr Rule kEither{.grow = true, .shrink = true};

// The scale that fits `size` into `room` under the rule; 1 for an empty size.
double scaleToFit(const gfx::Size& size, const gfx::Size& room, const Rule& rule = kShrink);

// Draws the view at that scale (its transform) and places it in the middle of
// `place`, in its superview's coordinates (at the top under rule.top).
// Returns the scale.
double fitInto(ui::View& view, const gfx::Rect& place, const Rule& rule = kShrink);

} // namespace ViewFit
