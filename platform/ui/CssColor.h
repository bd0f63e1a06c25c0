#pragma once

#include "platform/gfx/Color.h"

#include <optional>
#include <string_view>

namespace ui {

// A colour as a page's styling writes it: "#rgb", "#rrggbb", "#rrggbbaa",
// "rgb(r, g, b)" or "rgba(r, g, b, a)" (numbers or percentages), or one of
// the common colour names. Anything else is no colour, so the page keeps the
// default rather than showing a guess.
std::optional<gfx::Color> cssColor(std::string_view text);

// The text without the white space styling allows around a value (space,
// tab, line ends, form feed).
std::string_view cssTrimmed(std::string_view text);

} // namespace ui
