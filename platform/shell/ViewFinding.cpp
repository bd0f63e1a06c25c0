/*
 * Finds views in a window and tells whether a tap at a view's centre would reach it. findViews
 * collects the accepted views; tapReach tests visibility, position and the window's hit test in
 * that order, and the first failure gives the reason.
 */
#include "platform/shell/ViewFinding.h"

#include "platform/shell/ScriptCommands.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace shell {
namespace {

bool shown(const ui::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

// Later subviews lie over earlier ones, so they are walked in reverse, and children come before
// their parent: a root with A then B gives B, A, root.
void collectTopmostFirst(const std::shared_ptr<ui::View>& view, const std::function<bool(const ui::View&)>& accept,
                         std::vector<std::shared_ptr<ui::View>>& found)
{
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        collectTopmostFirst(*child, accept, found);
    if (accept(*view))
        found.push_back(view);
}

std::string describe(const ui::View& view)
{
    const gfx::Rect f = view.frame();
    char where[96];
    // %g takes at most 13 characters here, so four numbers with blanks and brackets need 58 of the
    // 96.
    std::snprintf(where, sizeof where, " [%g %g %g %g]", f.x(), f.y(), f.width(), f.height());
    return viewClassName(view) + where;
}

} // namespace

bool isDrawn(const ui::View& view)
{
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (!shown(*v))
            return false;
    return true;
}

bool centreIsOnScreen(const ui::View& view, const ui::Window& window)
{
    if (!view.isDescendantOfView(&window) && &view != &window)
        return false;
    const gfx::Point centre = view.bounds().center();
    // The centre must lie inside the view and every container above it, whether or not that
    // container clips: x 330 in a 320-wide container is off screen.
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (!v->bounds().contains(view.convertPointToView(centre, v)))
            return false;
    return true;
}

TapReach tapReach(const ui::View& view, ui::Window& window)
{
    TapReach reach;
    reach.point = view.convertPointToView(view.bounds().center(), &window);
    if (!isDrawn(view)) {
        reach.why = "hidden";
        return reach;
    }
    if (!centreIsOnScreen(view, window)) {
        reach.why = "off screen (its centre is outside the window or one of its containers)";
        return reach;
    }
    auto hit = window.hitTest(reach.point, nullptr);
    if (!hit) {
        reach.why = "nothing there takes touches";
        return reach;
    }
    // A hit on a container counts too: a label that takes no touches itself is reached through the
    // button around it.
    if (hit.get() == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit.get())) {
        reach.reaches = !hit->ignoresTouchesWhileAnimating();
        if (!reach.reaches)
            reach.why = "moving (" + describe(*hit) + " takes no touches until it stops)";
        return reach;
    }
    reach.why = "covered by " + describe(*hit);
    return reach;
}

std::vector<std::shared_ptr<ui::View>> findViews(ui::Window& window,
                                                 const std::function<bool(const ui::View&)>& accept)
{
    // Pending layout is done first so that `accept` sees current frames.
    window.layoutIfNeeded();
    std::vector<std::shared_ptr<ui::View>> found;
    collectTopmostFirst(window.shared_from_this(), accept, found);
    return found;
}

} // namespace shell
