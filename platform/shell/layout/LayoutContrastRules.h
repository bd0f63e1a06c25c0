#pragma once

#include "platform/gfx/Geometry.h"

namespace ui {
class Label;
}

namespace shell {

struct LayoutScan;

// "contrast": a text's colour against the plain colour under it, or against
// the picture under it read from its pixels; "picture": a drawing of that
// picture's art the text runs into. `textRect` is where the text is drawn in
// the label's superview.
void checkContrast(LayoutScan& scan, const ui::Label& label, const gfx::Rect& textRect);

// "see-through": a translucent panel holding text of its own over another
// text. Runs once the walk is done.
void checkSeeThrough(LayoutScan& scan);

} // namespace shell
