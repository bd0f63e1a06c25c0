#pragma once

#include "platform/gfx/Geometry.h"

namespace gfx {

// Where an image (or other content) of a given size goes within a view's bounds.
enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw, // drawn as ScaleToFill
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The rectangle content of `contentSize` (points) occupies in `bounds`; it may
// reach outside the bounds (aspect fill, centre of a larger image).
Rect contentRect(ContentMode mode, Size contentSize, const Rect& bounds);

} // namespace gfx
