/*
 * Brings screens up inside the shared tab bar controller and slides between its tabs. Opening
 * resolves the screen's tab, searches that tab's navigation stack, pops to the instance found or
 * pushes a new one, then loads its view and reports it to the tab bar. A swipe computes a
 * neighbouring index, and the transition moves the current view aside with the target stack's view
 * attached before the selection changes. The tab bar controller is looked up again at each stage
 * and may be null: opening then throws, while the swipes do nothing.
 */
#include "screens/framework/KLViewController.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/View.h"
#include "screens/framework/KLTabBarControllerCore.h"

#include <algorithm>
#include <stdexcept>

namespace {

gfx::Rect shifted(const gfx::Rect& rect, double dx, double dy)
{
    return {rect.x() + dx, rect.y() + dy, rect.width(), rect.height()};
}

} // namespace

KLViewController::KLViewController(std::string nibName) : AdWhirlViewController(std::move(nibName)) {}

int KLViewController::getSelection() const { throw std::logic_error(kMissingSelection); }

std::string KLViewController::getControllerName() const { throw std::logic_error(kMissingControllerName); }

// ---- opening

int KLViewController::tabOf(const ScreenClass& screen)
{
    // With tab 2 selected, a screen declaring -1 resolves to 2, while one declaring 3 stays on 3
    // whatever is selected. The answer for -1 can therefore differ from one call to the next.
    if (screen.selection != kSelectedTab)
        return screen.selection;
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    return tabBar ? tabBar->selectedIndex() : 0;
}

std::shared_ptr<KLViewController> KLViewController::findInStack(const ScreenClass& screen)
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (!tabBar)
        return nullptr;
    auto navigation = tabBar->getNavigationForSelection(tabOf(screen));
    if (!navigation)
        return nullptr;
    // The search runs from the front of the stack and accepts subclasses, so the first match may
    // be of a more derived class than the one asked for. The cast needs no check because
    // isInstance has already tested the type.
    for (const auto& controller : navigation->viewControllers())
        if (screen.isInstance(*controller))
            return std::static_pointer_cast<KLViewController>(controller);
    return nullptr;
}

std::shared_ptr<KLViewController> KLViewController::open(const ScreenClass& screen, const std::string& nibName)
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    // Every screen opens inside the application's tab bar controller.
    if (!tabBar)
        throw std::logic_error("[KLViewController] no tab bar controller to open " + nibName + " in");
    auto navigation = tabBar->getNavigationForSelection(tabOf(screen));
    std::shared_ptr<KLViewController> controller = findInStack(screen);
    // A controller can only have been found through a non-null navigation, so the pop needs no
    // check of its own. The push does: without a stack the new screen is still made, loaded and
    // returned, just not pushed.
    if (controller) {
        navigation->popToViewController(controller, true);
    } else {
        controller = screen.make(nibName);
        if (navigation)
            navigation->pushViewController(controller, true);
    }
    // Called for its effect, not its result: the view is loaded before the tab bar controller
    // hears of the screen.
    controller->view();
    tabBar->viewControllerAppears(controller);
    return controller;
}

// ---- the swipe between tabs

void KLViewController::tappedRightButton()
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (!tabBar)
        return;
    const int current = tabBar->selectedIndex();
    // With the shop at 3 and the last tab at 4, a swipe from 2 would land on 3 and goes to 4
    // instead. From 4 the sum is 5, which is clamped back to 4, so nothing moves.
    int target = current + 1 == KLTabBarControllerCore::kShopTab ? current + 2 : current + 1;
    target = std::min(target, KLTabBarControllerCore::kMoreTab);
    if (target != current)
        tabBarControllerTrasitionFromIndex(current, target);
}

void KLViewController::tappedLeftButton()
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    if (!tabBar)
        return;
    const int current = tabBar->selectedIndex();
    // Mirrors the step forward: from 4 the shop at 3 is skipped and the target is 2. From 0 the
    // result is -1, clamped to 0, which equals the current tab and ends there.
    int target = current - 1 == KLTabBarControllerCore::kShopTab ? current - 2 : current - 1;
    target = std::max(target, 0);
    if (target != current)
        tabBarControllerTrasitionFromIndex(current, target);
}

void KLViewController::addTabSwitchingSwipes()
{
    // The view keeps the recognizers and the controller keeps the view, so a strong capture would
    // make a cycle that keeps the screen alive.
    auto self = base::weakSelf(this);
    view()->addGestureRecognizer(ui::SwipeGestureRecognizer::make(ui::SwipeDirection::Left, [self](auto&) {
        if (auto controller = self.lock())
            controller->tappedRightButton();
    }));
    view()->addGestureRecognizer(ui::SwipeGestureRecognizer::make(ui::SwipeDirection::Right, [self](auto&) {
        if (auto controller = self.lock())
            controller->tappedLeftButton();
    }));
}

void KLViewController::tabBarControllerTrasitionFromIndex(int from, int to)
{
    auto shared = KLTabBarControllerCore::sharedTabBarController();
    if (!shared)
        return;
    auto targetStack = shared->getNavigationForSelection(to);
    if (!targetStack || targetStack->viewControllers().empty()) {
        // The section's menu is not made yet: selecting the tab makes it.
        shared->setSelectedIndex(to);
        return;
    }
    auto current = view();
    auto target = targetStack->view();
    // Both names can stand for one view, and a view cannot be added as a subview of itself.
    if (current == target)
        return;
    const double width = current->frame().width();
    const double direction = to > from ? 1 : -1;
    // The target becomes a child of the current view, so animating the parent alone carries both.
    // Going from tab 1 to 2 with a 320-point view at x 0, the target waits at x 320 and the parent
    // slides to -320, which brings the target to 0. Going back, the signs are reversed.
    target->setFrame(shifted(current->frame(), direction * width, 0));
    current->addSubview(target);
    const gfx::Rect start = current->frame();
    auto weakSelf = base::weakSelf(this);
    std::weak_ptr<ui::View> weakTarget = target;
    ui::View::animate(
        kTabSlideDuration, [current, start, direction, width] { current->setFrame(shifted(start, -direction * width, 0)); },
        [weakSelf, weakTarget, current, start, to](bool) {
            // The old view returns to its place first, or it would still be off screen when its
            // tab is next shown. This happens even if the controller is gone by now. The target is
            // detached only while it is still a child here, since another parent may have taken
            // it.
            current->setFrame(start);
            if (auto target = weakTarget.lock(); target && target->superview() == current)
                target->removeFromSuperview();
            auto self = weakSelf.lock();
            if (!self)
                return;
            // The screen's own tab bar controller and the shared one may be the same object; the
            // same index is then simply set twice.
            if (auto own = std::dynamic_pointer_cast<KLTabBarControllerCore>(self->tabBarController()))
                own->setSelectedIndex(to);
            if (auto shared = KLTabBarControllerCore::sharedTabBarController())
                shared->setSelectedIndex(to);
        });
}

// ---- views

void KLViewController::bindOutlets(ui::NibBinder& nib)
{
    AdWhirlViewController::bindOutlets(nib);
    // Only the screens with views to lower on a 568-pt phone list them.
    nib.optionalOutletCollection("viewsNeedToMove", viewsNeedToMove_);
}

void KLViewController::viewDidLoad()
{
    AdWhirlViewController::viewDidLoad();
    if (!VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice())
        return;
    for (const auto& moved : viewsNeedToMove_) {
        // The shift is relative to the present frame, so a second run would lower the views by 88
        // points in total. Views handed to setViewsNeedToMove after loading are not moved.
        moved->setFrame(shifted(moved->frame(), 0, kWidePhoneShift));
    }
}
