/*
 * Builds two fixed, fully opaque colours from components between 0 and 1.
 */
#include "Libraries/VSMCategories/UIColor/MyColor.h"

namespace MyColor {

gfx::Color MyRedColor() { return gfx::Color::rgba(0.8, 0.2, 0.2, 1.0); }
gfx::Color MyGreenColor() { return gfx::Color::rgba(0.2, 0.4, 0.2, 1.0); }

} // namespace MyColor
