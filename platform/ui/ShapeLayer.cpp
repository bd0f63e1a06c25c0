/*
 * Setters that guard the shape's values before they are stored. Each one tests its argument for
 * finite numbers first, returns with the shape untouched if the test fails, and otherwise stores
 * the value and calls noteChange, even when the value is the same as before.
 */
#include "platform/ui/ShapeLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace ui {
namespace {

// Gives true when the value must be refused, so that a setter can log and leave in one test.
bool refuseUnlessFinite(bool finite, const char* what)
{
    if (!finite)
        std::fprintf(stderr, "[ShapeLayer] %s refused: not a finite number\n", what);
    return !finite;
}

bool isFiniteColor(const gfx::Color& c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

} // namespace

void ShapeLayer::setPath(gfx::Path path)
{
    if (refuseUnlessFinite(path.isFinite(), "path"))
        return;
    shape_.path = std::move(path);
    noteChange();
}

void ShapeLayer::setFillColor(gfx::Color color)
{
    if (refuseUnlessFinite(isFiniteColor(color), "fill colour"))
        return;
    shape_.fillColor = color;
    noteChange();
}

void ShapeLayer::setStrokeColor(gfx::Color color)
{
    if (refuseUnlessFinite(isFiniteColor(color), "stroke colour"))
        return;
    shape_.strokeColor = color;
    noteChange();
}

void ShapeLayer::setLineWidth(double width)
{
    if (refuseUnlessFinite(std::isfinite(width), "line width"))
        return;
    // A negative width becomes 0: -3 is stored as 0.
    shape_.lineWidth = std::max(0.0, width);
    noteChange();
}

void ShapeLayer::setStrokeEnd(double end)
{
    if (refuseUnlessFinite(std::isfinite(end), "stroke end"))
        return;
    // 1.4 is stored as 1. The finite test has to come first, since std::clamp would let a NaN
    // through.
    shape_.strokeEnd = std::clamp(end, 0.0, 1.0);
    noteChange();
}

} // namespace ui
