#pragma once

#include "platform/gfx/Color.h"

// The two fixed colours of match results.
namespace MyColor {

// The losing colour: red 0.8, green 0.2, blue 0.2.
gfx::Color MyRedColor();
// The winning colour: red 0.2, green 0.4, blue 0.2.
gfx::Color MyGreenColor();

} // namespace MyColor
