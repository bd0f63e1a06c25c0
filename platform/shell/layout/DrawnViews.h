#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

namespace ui {
class ImageView;
class Label;
class View;
} // namespace ui

namespace shell {

// What a view draws and where, as a player sees it: shared by the layout
// check's rules and the script's tools.

// A background at least this opaque hides what lies under it.
constexpr double kOpaque = 0.99;
// No text reads below this size, whatever minimum its label states.
constexpr double kReadablePoints = 6;

// Whether the view and its ancestors up to `root` are shown.
bool drawnWithin(const ui::View& view, const ui::View& root);
// Whether the view and its ancestors up to `root` take touches.
bool interactiveWithin(const ui::View& view, const ui::View& root);
// Inside a control that is greyed out: its text may be faint, as an inactive
// control's is.
bool withinDisabledControl(const ui::View& view, const ui::View& root);

// A control, or a view with a gesture recognizer.
bool takesTouches(const ui::View& view);

// The picture an image view draws now: its highlighted one while highlighted.
const gfx::ImageRef& currentPicture(const ui::ImageView& view);
bool shownPicture(const ui::ImageView& view);
// Where the whole of an image view's art lies in its superview, the part
// its frame cuts off included: the place its pixels are read by.
gfx::Rect artPlace(const ui::ImageView& view);
// Where the picture an image view shows is drawn in its superview: a picture
// fitted into a frame of another shape leaves the rest of the frame empty, so
// a text beside it may reach into the frame without touching the picture.
gfx::Rect drawnPicture(const ui::ImageView& view);

// A picture in front of what is under it: it hides it.
bool drawsPicture(const ui::View& view);
// A background colour at least kOpaque, or a picture.
bool opaque(const ui::View& view);
// How much of what lies under a view it hides: its colour (or picture) as
// faded by its own transparency.
double coverage(const ui::View& view);

// A view an animation is carrying across the screen (a gain floating up to
// its balance, a confetti strip drifting by): where it is drawn now is not
// where it rests, so what it passes over or past its edges is no layout.
bool inPassing(const ui::View& view);

// The room a label's text takes: one line at the smallest size it may
// shrink to, or wrapped within the label's width.
gfx::Size textSize(const ui::Label& label);
// Where the text is drawn in the label's superview: aligned in the label.
gfx::Rect textRect(const ui::Label& label, gfx::Size needed);

// Whether the view or a subview draws something within `rect` (the
// view's own space): a background, a picture, a text.
bool drawsIn(const ui::View& view, const gfx::Rect& rect);

} // namespace shell
