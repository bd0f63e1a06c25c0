#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <variant>

namespace ui {

// What an animatable layer property holds. monostate means "no value given":
// an animation without a from (or to) value uses the layer's model value.
using AnimationValue =
    std::variant<std::monostate, double, gfx::Point, gfx::Size, gfx::Rect, gfx::Transform3D, gfx::Color>;

inline bool hasValue(const AnimationValue& v) { return !std::holds_alternative<std::monostate>(v); }

// The value a fraction `t` (0..1, may overshoot) of the way from `from` to
// `to`. Values of different kinds jump at the half-way point. Affine
// transforms are decomposed (translation, rotation the shortest way, scale)
// so that a turn does not pass through a squashed matrix.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);

} // namespace ui
