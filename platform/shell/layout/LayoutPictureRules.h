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

// "blown-up": an image view draws its picture at more than one and a half
// times the size its art was drawn for: its pixels show, blurred.
void checkBlownUp(LayoutScan& scan, const ui::View& view);

// "small-icon": of a row of items laid out alike (the same kind of view in
// boxes of one size, side by side), one draws its icon at a third of the
// area or less of the icon the others draw in the same place.
void checkIconRow(LayoutScan& scan, const ui::View& container);

} // namespace shell
