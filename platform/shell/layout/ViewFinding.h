#pragma once

#include "platform/gfx/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {
class View;
class Window;
} // namespace ui

namespace shell {

// The class of a view as the program names it ("ui::Label").
std::string viewClassName(const ui::View& view);

// What a view shows as text: a label's or a text's content, a button's
// current title; empty for other views.
std::string viewText(const ui::View& view);

// Whether the view itself is shown: not hidden and not transparent.
bool isShown(const ui::View& view);

// Whether the view and every view above it are shown (not hidden, not
// transparent): what a player could see of it, leaving aside what covers it.
bool isDrawn(const ui::View& view);

// Whether the view's centre is on the window and inside each of its
// ancestors' bounds (outside them nothing reaches it), on a laid-out window.
bool centreIsOnScreen(const ui::View& view, const ui::Window& window);

// Whether the view is drawn at the clock's `now`, where it is presented
// rather than where it is placed: a view sliding or fading away has already
// left its place (its frame lies off screen, its alpha is 0) but a player
// still sees it until its animation has run. Drawn means not hidden nor
// transparent, and some of it on the window and inside each of its
// ancestors' bounds.
bool isDrawnOnScreenAt(const ui::View& view, const ui::Window& window, double now);

// Where a player's finger lands on a view (its centre in window points) and
// whether the touch reaches it: hit-testing there finds the view, one of its
// subviews, the ancestor that handles touches for it, or, for a view that
// takes no touches itself (a label laid over its button), a view drawn under
// it. `why` says what is wrong when it does not ("hidden", "off screen",
// "covered by ui::Button").
struct TapReach {
    gfx::Point point;
    bool reaches = false;
    std::string why;
};
TapReach tapReach(const ui::View& view, ui::Window& window);

// Whether the view draws that bundled picture: a button's image or
// background for its state, or an image view's image. Bundled pictures are
// loaded once a name and kept, so the view holds the very picture the name
// gives.
bool showsPicture(const ui::View& view, const gfx::ImageRef& picture);

// A view's class and frame, then its first ancestors' classes, for a log
// line: "ui::Button [6 4 308 132] in TrainingCell in ui::TableView".
std::string describeWithAncestors(const ui::View& view);

// The views of the window, topmost (drawn last) first, that `accept` takes.
// The window is laid out first, as the display pass would.
std::vector<std::shared_ptr<ui::View>> findViews(ui::Window& window,
                                                 const std::function<bool(const ui::View&)>& accept);

} // namespace shell
