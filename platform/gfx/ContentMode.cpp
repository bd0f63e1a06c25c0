/*
 * Places content in bounds by stretching it, scaling it evenly or aligning it at its own size.
 * Nothing is clipped, so oversized content gets offsets that reach outside the bounds.
 */
#include "platform/gfx/ContentMode.h"

#include <algorithm>

namespace gfx {

Rect contentRect(ContentMode mode, Size content, const Rect& bounds)
{
    const double w = content.width, h = content.height;
    const double x0 = bounds.x(), y0 = bounds.y();
    const double x1 = bounds.x() + bounds.width() - w, y1 = bounds.y() + bounds.height() - h;
    const double xm = bounds.midX() - w / 2, ym = bounds.midY() - h / 2;

    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // Content without a size has no aspect ratio to keep, and would divide by zero below.
        if (w <= 0 || h <= 0)
            return bounds;
        const double sx = bounds.width() / w, sy = bounds.height() / h;
        // For 100 by 50 in 200 by 200 the ratios are 2 and 4: fit gives 200 by 100, fill 400 by
        // 200.
        const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        return {bounds.midX() - w * s / 2, bounds.midY() - h * s / 2, w * s, h * s};
    }
    case ContentMode::Center: return {xm, ym, w, h};
    case ContentMode::Top: return {xm, y0, w, h};
    case ContentMode::Bottom: return {xm, y1, w, h};
    case ContentMode::Left: return {x0, ym, w, h};
    case ContentMode::Right: return {x1, ym, w, h};
    case ContentMode::TopLeft: return {x0, y0, w, h};
    case ContentMode::TopRight: return {x1, y0, w, h};
    case ContentMode::BottomLeft: return {x0, y1, w, h};
    case ContentMode::BottomRight: return {x1, y1, w, h};
    }
    return bounds;
}

} // namespace gfx
