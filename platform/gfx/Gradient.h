#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <vector>

namespace gfx {

struct GradientStop {
    double location = 0; // 0..1 along the axis
    Color color;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// A linear gradient. The axis runs from startPoint to endPoint in the unit
// space of the rectangle it fills ((0,0) top left, (1,1) bottom right).
struct Gradient {
    std::vector<GradientStop> stops;
    Point startPoint{0.5, 0};
    Point endPoint{0.5, 1};

    // Colours spread evenly over the axis when no locations are given (or
    // when their count does not match the colours).
    static Gradient linear(const std::vector<Color>& colors, const std::vector<double>& locations = {});

    friend bool operator==(const Gradient&, const Gradient&) = default;
};

} // namespace gfx
