#include "platform/shell/layout/LayoutCheck.h"

#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutContrastRules.h"
#include "platform/shell/layout/LayoutFillRules.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutListRules.h"
#include "platform/shell/layout/LayoutPictureRules.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/LayoutTabletRules.h"
#include "platform/shell/layout/LayoutTextRules.h"
#include "platform/shell/layout/LayoutTouchRules.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace shell {
namespace {

// The walk over the tree: each shown view in the order it is drawn, handed to
// the rule families; the rules that look across the whole tree run after.
class Walk {
public:
    Walk(ui::View& root, LayoutScope scope, LayoutRules rules) : scan_(root, scope, rules) {}

    std::vector<LayoutFault> run()
    {
        if (auto top = topLayer()) {
            const auto& layers = scan_.root.subviews();
            for (auto it = std::find(layers.begin(), layers.end(), top); it != layers.end(); ++it)
                visit(**it);
        } else {
            visit(scan_.root);
        }
        if (scan_.all)
            checkSeeThrough(scan_);
        if (scan_.text) {
            checkPicturesElsewhere(scan_);
            checkUnderTabBar(scan_);
            checkPhoneLayouts(scan_);
        }
        return std::move(scan_.faults);
    }

private:
    void visit(const ui::View& view)
    {
        if (!isShown(view))
            return;
        if (offScreen(view)) {
            // A subview may still reach into the window unless this view
            // cuts it off at its edges.
            if (!view.clipsToBounds())
                for (const auto& child : view.subviews())
                    visit(*child);
            return;
        }
        scan_.drawn.push_back(&view);
        if (takesTouches(view) && interactiveWithin(view, scan_.root) && !view.bounds().isEmpty())
            checkControl(scan_, view);
        if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty())
            checkLabel(scan_, *label);
        if (scan_.all) {
            if (auto field = dynamic_cast<const ui::TextField*>(&view))
                checkField(scan_, *field);
            checkPicture(scan_, view);
            checkList(scan_, view);
        }
        if (scan_.text) {
            checkRow(scan_, view);
            checkBlownUp(scan_, view);
            checkIconRow(scan_, view);
            checkRepeatedFill(scan_, view);
        }
        for (const auto& child : view.subviews())
            visit(*child);
    }

    // On a live screen, the last layer that covers the whole screen and takes
    // its touches (an overlay, a screen opened over the tabs): what lies under
    // it is out of play until it closes. Null when none does.
    std::shared_ptr<ui::View> topLayer() const
    {
        if (scan_.scope != LayoutScope::Screen)
            return nullptr;
        const gfx::Rect screen = scan_.root.bounds();
        const auto touched = scan_.root.hitTest(screen.center(), nullptr);
        if (!touched)
            return nullptr;
        const auto& layers = scan_.root.subviews();
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            const auto& layer = *it;
            if (isShown(*layer) && inside(screen, layer->frame()) &&
                (touched == layer || touched->isDescendantOfView(layer.get())))
                return layer;
        }
        return nullptr;
    }

    // On a live screen, a view wholly outside the window, or outside a
    // container that cuts its subviews off at its edges, is not seen: a
    // screen parked beside the one shown, a panel waiting to slide in. A
    // scroll view's content out of its sight still counts, beyond the
    // window's edges too (a bracket's far half): it scrolls in, and whether
    // the scroll view itself is seen was judged when it was visited.
    bool offScreen(const ui::View& view) const
    {
        if (scan_.scope != LayoutScope::Screen || &view == &scan_.root)
            return false;
        gfx::Rect seen = view.convertRectToView(view.bounds(), &scan_.root);
        for (auto container = view.superview(); container && container.get() != &scan_.root && !empty(seen);
             container = container->superview()) {
            if (auto scroll = dynamic_cast<const ui::ScrollView*>(container.get()))
                return empty(seen.intersection(container->convertRectToView(scrollable(*scroll), &scan_.root)));
            if (container->clipsToBounds())
                seen = seen.intersection(container->convertRectToView(container->bounds(), &scan_.root));
        }
        return empty(seen.intersection(scan_.root.bounds()));
    }

    // What of a scroll view's content can be scrolled into its sight: its
    // content size from the origin, and what it shows now. A page parked
    // beyond it (a section waiting to be shown) is never seen.
    static gfx::Rect scrollable(const ui::ScrollView& scroll)
    {
        const gfx::Rect b = scroll.bounds();
        const gfx::Size content = scroll.contentSize();
        const double right = std::max(b.maxX(), content.width), bottom = std::max(b.maxY(), content.height);
        const double left = std::min(b.minX(), 0.0), top = std::min(b.minY(), 0.0);
        return {left, top, right - left, bottom - top};
    }

    LayoutScan scan_;
};

} // namespace

std::vector<LayoutFault> checkLayout(ui::View& root, LayoutScope scope, LayoutRules rules)
{
    root.layoutIfNeeded();
    return Walk(root, scope, rules).run();
}

} // namespace shell
