#include "platform/shell/layout/ViewFinding.h"

#include "platform/base/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>
#include <vector>

namespace shell {

std::string viewClassName(const ui::View& view) { return base::readableTypeName(typeid(view)); }

std::string viewText(const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view))
        return label->text();
    if (auto button = dynamic_cast<const ui::Button*>(&view))
        return button->currentTitle();
    if (auto field = dynamic_cast<const ui::TextField*>(&view))
        return field->text();
    if (auto text = dynamic_cast<const ui::TextView*>(&view))
        return text->text();
    return {};
}

namespace {

void collectTopmostFirst(const std::shared_ptr<ui::View>& view, const std::function<bool(const ui::View&)>& accept,
                         std::vector<std::shared_ptr<ui::View>>& found)
{
    const auto& children = view->subviews();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        collectTopmostFirst(*child, accept, found);
    if (accept(*view))
        found.push_back(view);
}

bool takesTouchesItself(const ui::View& view)
{
    return view.isUserInteractionEnabled() && (dynamic_cast<const ui::Control*>(&view) ||
                                              !view.gestureRecognizers().empty());
}

// The views from the window down to `view`.
std::vector<const ui::View*> lineage(const ui::View& view)
{
    std::vector<const ui::View*> chain;
    for (const ui::View* v = &view; v; v = v->superview().get())
        chain.insert(chain.begin(), v);
    return chain;
}

// Whether `a` is drawn after (over) `b`: at the first views where their
// lineages part, a's comes later among the siblings.
bool drawnAbove(const ui::View& a, const ui::View& b)
{
    const auto la = lineage(a), lb = lineage(b);
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i])
        ++i;
    if (i == 0 || i == la.size() || i == lb.size())
        return i == lb.size() && i < la.size(); // a inside b: drawn over it
    const auto& siblings = la[i - 1]->subviews();
    const auto position = [&siblings](const ui::View* v) {
        return std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; });
    };
    return position(la[i]) > position(lb[i]);
}

std::string describe(const ui::View& view)
{
    const gfx::Rect f = view.frame();
    char where[96];
    std::snprintf(where, sizeof where, " [%g %g %g %g]", f.x(), f.y(), f.width(), f.height());
    return viewClassName(view) + where;
}

} // namespace

bool isShown(const ui::View& view) { return !view.isHidden() && view.alpha() >= 0.01; }

bool isDrawn(const ui::View& view)
{
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (!isShown(*v))
            return false;
    return true;
}

bool centreIsOnScreen(const ui::View& view, const ui::Window& window)
{
    if (!view.isDescendantOfView(&window) && &view != &window)
        return false;
    const gfx::Point centre = view.bounds().center();
    for (const ui::View* v = &view; v; v = v->superview().get())
        if (!v->bounds().contains(view.convertPointToView(centre, v)))
            return false;
    return true;
}

bool isDrawnOnScreenAt(const ui::View& view, const ui::Window& window, double now)
{
    if (!view.isDescendantOfView(&window) && &view != &window)
        return false;
    // What is left of the view's bounds, in each container's coordinates.
    gfx::Rect seen = view.layer()->presentation(now).bounds;
    for (const ui::View* v = &view; v; v = v->superview().get()) {
        const ui::LayerPresentation drawn = v->layer()->presentation(now);
        if (v->isHidden() || drawn.opacity < 0.01 || !seen.intersects(drawn.bounds))
            return false;
        if (v == &window)
            return true;
        seen = drawn.toSuperlayer().apply(seen.intersection(drawn.bounds));
    }
    return false;
}

bool showsPicture(const ui::View& view, const gfx::ImageRef& picture)
{
    if (const auto* button = dynamic_cast<const ui::Button*>(&view))
        return button->currentImage() == picture || button->currentBackgroundImage() == picture;
    if (const auto* image = dynamic_cast<const ui::ImageView*>(&view))
        return image->image() == picture;
    return false;
}

std::string describeWithAncestors(const ui::View& view)
{
    constexpr int kAncestorsNamed = 3;
    std::string text = describe(view);
    int named = 0;
    for (auto v = view.superview(); v && named < kAncestorsNamed; v = v->superview(), ++named)
        text += " in " + viewClassName(*v);
    return text;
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
    // A view that takes no touches itself (a label over its button) is
    // tapped through: what lies under it takes the tap.
    const bool tappedThrough = !takesTouchesItself(view) && drawnAbove(view, *hit);
    if (tappedThrough || hit.get() == &view || hit->isDescendantOfView(&view) || view.isDescendantOfView(hit.get())) {
        // A greyed-out button answers nothing: a player taps the next one
        // showing that text (the bid panel keeps its disabled opener above
        // the payment rows' buttons of the same title).
        if (const auto* control = dynamic_cast<const ui::Control*>(hit.get()); control && !control->isEnabled()) {
            reach.why = "disabled (" + describe(*hit) + ")";
            return reach;
        }
        if (hit->ignoresTouchesWhileAnimating()) {
            reach.why = "moving (" + describe(*hit) + " takes no touches until it stops)";
            return reach;
        }
        // A view still on its way (sliding in, or waiting out its
        // animation's delay where the player does not see it yet) is not
        // where a player would tap, even when what lies under it is at rest.
        for (const ui::View* v = &view; v; v = v->superview().get()) {
            if (v->ignoresTouchesWhileAnimating()) {
                reach.why = "moving (" + describe(*v) + " takes no touches until it stops)";
                return reach;
            }
        }
        // The window itself may take no finger now: a screen sliding in or
        // out, or a tap there would go on the row of the last one, which
        // began on another view.
        switch (window.touchRefusalAt(reach.point, *hit)) {
        case ui::Window::TouchRefusal::Paused:
            reach.why = "a screen is sliding (the window takes no touches until it stops)";
            return reach;
        case ui::Window::TouchRefusal::OtherViewInTapSequence:
            reach.why = "just tapped there (a tap now would go on the last tap's row, begun on another view or a control since changed)";
            return reach;
        case ui::Window::TouchRefusal::None:
            break;
        }
        // A list still gliding would only stop under the finger: a player
        // waits for it to come to rest before tapping a row on it.
        for (auto v = hit; v; v = v->superview()) {
            if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(v.get()); scroll && scroll->isDecelerating()) {
                reach.why = "gliding (" + describe(*v) + " only stops under a finger)";
                return reach;
            }
        }
        reach.reaches = true;
        return reach;
    }
    reach.why = "covered by " + describe(*hit);
    return reach;
}

std::vector<std::shared_ptr<ui::View>> findViews(ui::Window& window,
                                                 const std::function<bool(const ui::View&)>& accept)
{
    window.layoutIfNeeded();
    std::vector<std::shared_ptr<ui::View>> found;
    collectTopmostFirst(window.shared_from_this(), accept, found);
    return found;
}

} // namespace shell
