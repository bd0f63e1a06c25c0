#include "platform/shell/layout/LayoutListRules.h"

#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace shell {
namespace {

// Points a list may stop above its container's bottom beyond its side margins.
constexpr double kShortSlack = 20;

} // namespace

// A list that grows with its container is meant to reach its bottom (or
// whatever stands below it there): an empty strip under it, deeper than
// its margins at the sides, is room the list was meant to fill.
void checkList(LayoutScan& scan, const ui::View& view)
{
    if (!dynamic_cast<const ui::ScrollView*>(&view) || !(view.autoresizingMask() & ui::FlexibleHeight))
        return;
    auto container = view.superview();
    if (!container || &view == &scan.root)
        return;
    const gfx::Rect f = view.frame(), c = container->bounds();
    const double gap = c.maxY() - f.maxY();
    const double side = std::max({f.minX() - c.minX(), c.maxX() - f.maxX(), 0.0});
    if (gap <= side + kShortSlack)
        return;
    const gfx::Rect strip{f.x(), f.maxY(), f.width(), gap};
    for (const auto& sibling : container->subviews()) {
        if (sibling.get() == &view || !isShown(*sibling) || inside(c, sibling->frame()))
            continue; // a backdrop under everything
        const gfx::Rect common = strip.intersection(sibling->frame());
        if (drawsIn(*sibling, sibling->convertRectFromView(common, container.get())))
            return;
    }
    scan.add("short", view,
             rectText(f) + " ends " + numberText(gap) + " pt above the bottom of " + viewPath(*container, scan.root) +
                 " " + rectText(c) + ", over an empty strip");
}

} // namespace shell
