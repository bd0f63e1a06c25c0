#include "platform/shell/layout/LayoutTouchRules.h"

#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace shell {
namespace {

// A control whose centre lies outside a scroll view it is in is reached by
// scrolling it into view: what lies over that part of the screen now does
// not cover it.
bool scrolledAway(const ui::View& control)
{
    for (auto container = control.superview(); container; container = container->superview())
        if (dynamic_cast<const ui::ScrollView*>(container.get()) &&
            !container->bounds().contains(control.convertPointToView(control.bounds().center(), container.get())))
            return true;
    return false;
}

// The tab bar of the window's tab bar controller, when the root is a
// window showing one.
const ui::View* tabBar(const ui::View& root)
{
    auto window = dynamic_cast<const ui::Window*>(&root);
    auto tabs = window ? std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController()) : nullptr;
    if (!tabs)
        return nullptr;
    const ui::View* bar = tabs->customTabBarView() ? tabs->customTabBarView().get()
                                                   : tabs->tabBar().get();
    return bar && isShown(*bar) ? bar : nullptr;
}

bool withinScrollView(const ui::View& view)
{
    for (auto container = view.superview(); container; container = container->superview())
        if (dynamic_cast<const ui::ScrollView*>(container.get()))
            return true;
    return false;
}

// Whether the view that takes the tap belongs to an opaque panel laid over
// the whole control (a history panel slid over the list): the control is out
// of sight until the panel goes, not a button a player sees and misses.
bool hiddenUnder(const ui::View& root, const ui::View& control, const ui::View& hit)
{
    const gfx::Rect area = control.convertRectToView(control.bounds(), &root);
    for (const ui::View* v = &hit; v && v != &root; v = v->superview().get()) {
        if (control.isDescendantOfView(v))
            return false;
        if (coverage(*v) >= kOpaque && inside(area, v->convertRectToView(v->bounds(), &root)))
            return true;
    }
    return false;
}

} // namespace

void checkControl(LayoutScan& scan, const ui::View& control)
{
    for (auto container = control.superview(); container; container = container->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(container.get()))
            break; // its content scrolls into view
        const gfx::Rect rect = control.convertRectToView(control.bounds(), container.get());
        if (!inside(rect, container->bounds())) {
            scan.add("outside", control,
                     rectText(rect) + " reaches outside " + viewPath(*container, scan.root) + " " +
                         rectText(container->bounds()));
            return;
        }
        if (container.get() == &scan.root)
            break;
    }
    if (scrolledAway(control))
        return;
    const gfx::Point centre = control.convertPointToView(control.bounds().center(), &scan.root);
    auto hit = scan.root.hitTest(centre, nullptr);
    if (!hit || hit.get() == &control || hit->isDescendantOfView(&control) || control.isDescendantOfView(hit.get()))
        return;
    // Under the keyboard while a field is edited, as on the device: the
    // screen lifts what the player needs above it.
    if (dynamic_cast<const ui::KeyboardPanel*>(hit.get()))
        return;
    if (hiddenUnder(scan.root, control, *hit))
        return;
    scan.add("covered", control, "a tap at its centre goes to " + viewPath(*hit, scan.root));
}

// What is drawn before the tab bar lies under it: a text or a control
// there is lost to the player, unless it scrolls clear of the bar.
void checkUnderTabBar(LayoutScan& scan)
{
    const ui::View* bar = tabBar(scan.root);
    const auto at = std::find(scan.drawn.begin(), scan.drawn.end(), bar);
    if (!bar || at == scan.drawn.end())
        return;
    const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), &scan.root);
    for (auto it = scan.drawn.begin(); it != at; ++it) {
        const ui::View& view = **it;
        auto label = dynamic_cast<const ui::Label*>(&view);
        const bool content = (label && !label->text().empty()) ||
                             (takesTouches(view) && interactiveWithin(view, scan.root));
        if (!content || view.isDescendantOfView(bar) || withinScrollView(view) || !drawnWithin(view, scan.root))
            continue;
        gfx::Rect r = view.convertRectToView(view.bounds(), &scan.root);
        if (label && label->superview())
            r = label->superview()->convertRectToView(textRect(*label, textSize(*label)), &scan.root);
        if (meet(r, barRect))
            scan.add("under-tab-bar", view, rectText(r) + " lies under the tab bar " + rectText(barRect));
    }
}

} // namespace shell
