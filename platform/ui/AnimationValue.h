#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Path.h"

#include <variant>

namespace ui {

// What an animatable layer property holds. monostate means "no value given":
// an animation without a from (or to) value uses the layer's model value.
using AnimationValue =
    std::variant<std::monostate, double, gfx::Point, gfx::Size, gfx::Rect, gfx::Transform3D, gfx::Color, gfx::Path>;

inline bool hasValue(const AnimationValue& v) { return !std::holds_alternative<std::monostate>(v); }

// The value a fraction `t` (0..1, may overshoot) of the way from `from` to
// `to`. Values of different kinds jump at the half-way point. Affine
// transforms are decomposed (translation, rotation the shortest way, scale)
// so that a turn does not pass through a squashed matrix. Paths move point by
// point; paths of different points show `to` throughout.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);

// `value` plus `times` the change from `start` to `end` (what each finished
// pass of a cumulative animation adds); kinds that cannot be added stay.
AnimationValue accumulate(const AnimationValue& value, const AnimationValue& start, const AnimationValue& end,
                          double times);

// No NaN or infinity anywhere in it.
bool isFinite(const AnimationValue& v);

} // namespace ui
