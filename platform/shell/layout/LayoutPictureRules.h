#pragma once

#include "platform/gfx/Geometry.h"

namespace ui {
class Label;
class View;
} // namespace ui

namespace shell {

struct LayoutScan;

// "picture": a label's text runs into a picture beside it in its container
// (with the Text rules also a picture of another container, below, or a
// drawing in the art of the picture it stands on: LayoutContrastRules.h).
void checkPictures(LayoutScan& scan, const ui::Label& label, gfx::Size needed);

// A picture (an image view's, a button's face): "cut" where it is out of
// sight, "stretched" (All) when drawn at proportions far from its art's (an
// image view scaling its picture to a frame of another shape, a button's
// background); a picture made resizable (cap insets: a band, a bar)
// stretches on purpose.
void checkPicture(LayoutScan& scan, const ui::View& view);

// "cut" (Text): a text or picture drawn at `drawn` (the root's space) partly
// outside the screen (a live screen), outside a container that cuts its
// subviews off at its edges, or, for a picture on a button, outside the
// button. "apart": a button's caption neither on its button nor just beside
// it.
void checkCut(LayoutScan& scan, const ui::View& view, const gfx::Rect& drawn);

// "picture": a text runs into a picture of another container. Runs once the
// walk is done.
void checkPicturesElsewhere(LayoutScan& scan);

// "blown-up" (Text): an image view draws its picture at more than one and a half
// times the size its art was drawn for: its pixels show, blurred.
void checkBlownUp(LayoutScan& scan, const ui::View& view);

// "small-icon" (Text): of a row of items laid out alike (the same kind of view in
// boxes of one size, side by side), one draws its icon at a third of the
// area or less of the icon the others draw in the same place.
void checkIconRow(LayoutScan& scan, const ui::View& container);

} // namespace shell
