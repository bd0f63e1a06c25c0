#pragma once

#include "platform/gfx/Geometry.h"

namespace ui {
class Label;
}

namespace shell {

struct LayoutScan;

// "contrast": a text's colour against the plain colour under it is below
// 3:1 (with the Text rules also below 1.5:1 against the mean colour of the
// picture under it, read from its pixels, through its see-through parts down
// to the screen's backdrop; or the text is lost on a picture that mostly has
// its own colour, over the whole text or, on a backdrop, under a few of its
// letters). The text of a greyed-out control is let be faint, unless it is a
// title the button shows only while greyed out (a regular price struck
// off). "picture" (Text): a drawing of that picture's art the text runs
// into. `textRect` is where the text is drawn in
// the label's superview.
void checkContrast(LayoutScan& scan, const ui::Label& label, const gfx::Rect& textRect);

// "see-through" (All): a translucent panel holding text of its own over another
// text. Runs once the walk is done.
void checkSeeThrough(LayoutScan& scan);

} // namespace shell
