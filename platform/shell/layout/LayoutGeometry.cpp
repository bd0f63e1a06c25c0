/*
 * Compares rectangles with some slack and writes measures as short text for fault reports.
 */
#include "platform/shell/layout/LayoutGeometry.h"

#include <cmath>
#include <cstdio>

namespace shell {

bool inside(const gfx::Rect& inner, const gfx::Rect& outer)
{
    return inner.minX() >= outer.minX() - kTolerance && inner.minY() >= outer.minY() - kTolerance &&
           inner.maxX() <= outer.maxX() + kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

bool meet(const gfx::Rect& a, const gfx::Rect& b)
{
    const gfx::Rect common = a.intersection(b);
    // An overlap of 3x1.5 is no meeting: both sides must exceed 2 points.
    return common.width() > 2 && common.height() > 2;
}

bool empty(const gfx::Rect& r) { return r.width() <= 0 || r.height() <= 0; }

std::string numberText(double value)
{
    char text[32];
    // Rounds to one decimal, and %g drops a trailing zero: 12.46 gives "12.5", 40.0 gives "40".
    std::snprintf(text, sizeof text, "%g", std::round(value * 10) / 10);
    return text;
}

std::string rectText(const gfx::Rect& r)
{
    return std::string("[").append(numberText(r.x())) + " " + numberText(r.y()) + " " + numberText(r.width()) + " " +
           numberText(r.height()) + "]";
}

std::string colourText(const gfx::Color& c)
{
    char text[16];
    // Expects components from 0 to 1, so 0.5 becomes 128, "80"; alpha is left out.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return text;
}

} // namespace shell
