#pragma once

#include "platform/gfx/Geometry.h"

#include <functional>

namespace gfx {

class Canvas;

// The rectangle that `draw` marks, in the canvas's user coordinates (drawn
// into a recording, so nothing is rasterised); empty when it marks nothing.
// What a view draws itself can reach past its bounds (a shadow, text taller
// than its label): this is how far.
Rect inkExtents(const std::function<void(Canvas&)>& draw);

} // namespace gfx
