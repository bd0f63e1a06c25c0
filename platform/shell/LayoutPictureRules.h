#pragma once

#include "platform/gfx/Geometry.h"

namespace ui {
class Label;
class View;
} // namespace ui

namespace shell {

struct LayoutScan;

// "picture": a label's text runs into a picture beside it in its container.
void checkPictures(LayoutScan& scan, const ui::Label& label, gfx::Size needed);

// A picture (an image view's, a button's face): "cut" where it is out of
// sight, "stretched" when drawn at other proportions than its art's.
void checkPicture(LayoutScan& scan, const ui::View& view);

// "cut": a text or picture drawn at `drawn` (the root's space) partly out of
// sight; "apart": a button's caption away from its button.
void checkCut(LayoutScan& scan, const ui::View& view, const gfx::Rect& drawn);

// "picture": a text runs into a picture of another container. Runs once the
// walk is done.
void checkPicturesElsewhere(LayoutScan& scan);

} // namespace shell
