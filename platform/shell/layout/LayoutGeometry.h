#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <string>

namespace shell {

// Points a frame may be off by its rounding.
constexpr double kTolerance = 0.5;

// Points a text keeps inside the edge of what it is drawn on (a button's
// face, a rounded panel): closer, the edge reads as cutting it.
constexpr double kTextMargin = 2;

// Whether `inner` lies within `outer`, give or take the rounding of frames.
bool inside(const gfx::Rect& inner, const gfx::Rect& outer);

// Two drawings meet when they share more than a hairline.
bool meet(const gfx::Rect& a, const gfx::Rect& b);

bool empty(const gfx::Rect& r);

// A measure for a report: "12.5", a rect "[x y w h]", a colour "#rrggbb".
std::string numberText(double value);
std::string rectText(const gfx::Rect& r);
std::string colourText(const gfx::Color& c);

} // namespace shell
