/*
 * Keeps five navigation stacks under a custom tab bar and holds them, the bar and the header in
 * step. Selection runs through selectTab, which marks the button, switches the stack, trims the
 * other stacks and then sets the header's title and back button from what is left. goBackAnimated
 * and changeiPhoneHeader read the depth of the selected stack, so they rely on that state being up
 * to date. installStacks must run after construction, once a shared pointer owns the object, and
 * the tab bar exists only from viewDidLoad on.
 */
#include "screens/framework/KLTabBarControllerCore.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/VersionCompare.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/MoreController.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/ScreenHost.h"

KLTabBarControllerCore::KLTabBarControllerCore(std::shared_ptr<ui::ViewController> root)
    : navDesktop_(ui::NavigationController::make(root)), navClub_(ui::NavigationController::make()),
      navFinanzas_(ui::NavigationController::make()), navShop_(ui::NavigationController::make()),
      navMore_(ui::NavigationController::make())
{
}

void KLTabBarControllerCore::installStacks()
{
    // A weak pointer to this object can be had only once a shared pointer owns it, which is why
    // the constructor leaves this step out. Being weak, it also avoids a cycle, as the controller
    // owns the stacks.
    std::weak_ptr<ui::NavigationControllerDelegate> self = base::weakSelf(this);
    for (const auto& navigation : {navDesktop_, navClub_, navFinanzas_, navShop_, navMore_}) {
        // The game's header bar takes the place of the navigation bar.
        navigation->setNavigationBarHidden(true);
        navigation->setDelegate(self);
    }
    // The order here must match the tab constants 0 to 4, because the base class selects by
    // position while getNavigationForSelection selects by constant.
    setViewControllers({navDesktop_, navClub_, navFinanzas_, navShop_, navMore_});
}

std::shared_ptr<KLTabBarControllerCore> KLTabBarControllerCore::sharedTabBarController()
{
    return ScreenHost::shared().tabBarController();
}

std::shared_ptr<ui::NavigationController> KLTabBarControllerCore::getNavigationForSelection(int index) const
{
    switch (index) {
    case kHomeTab: return navDesktop_;
    case kClubTab: return navClub_;
    case kFinancesTab: return navFinanzas_;
    case kShopTab: return navShop_;
    case kMoreTab: return navMore_;
    default: return nullptr;
    }
}

std::shared_ptr<ui::NavigationController> KLTabBarControllerCore::getNavigationSelected() const
{
    return getNavigationForSelection(selectedIndex());
}

// Gives null before viewDidLoad has built the bar, whatever the index.
std::shared_ptr<ui::Button> KLTabBarControllerCore::getButtonForSelection(int index) const
{
    return fakeTabbar_ ? fakeTabbar_->buttonForSelection(index) : nullptr;
}

void KLTabBarControllerCore::viewDidLoad()
{
    ui::TabBarController::viewDidLoad();
    fakeTabbar_ = Kolvane::makeViewWithNibName<FakeTabbar>("FakeTabbar");
    // Compared as versions: "6.1" comes out below "7.0" and gets the 49 high bar, "7.0" itself
    // gets 56. On the old systems the bar's direct subviews are cut to 49 as well, so that they do
    // not stand out of the lower bar.
    const bool modern = base::compareVersions(device::Device::current().systemVersion(), "7.0") >= 0;
    const double height = modern ? kFakeTabbarHeight : kOldFakeTabbarHeight;
    if (!modern)
        for (const auto& subview : fakeTabbar_->subviews()) {
            const auto frame = subview->frame();
            subview->setFrame({frame.x(), frame.y(), frame.width(), kOldFakeTabbarHeight});
        }
    const auto frame = fakeTabbar_->frame();
    fakeTabbar_->setFrame({frame.x(), frame.y(), frame.width(), height});
    setCustomTabBarView(fakeTabbar_);
}

// ---- selection

void KLTabBarControllerCore::setSelectedIndex(int index) { selectTab(index); }

void KLTabBarControllerCore::selectTab(int index)
{
    // Before the view is loaded there is no bar to mark, but the selection below still takes
    // place.
    if (fakeTabbar_)
        fakeTabbar_->setSelectedIndex(index);
    // Named with its class so that the call skips the overrides: a virtual call would come back to
    // this method, or open a menu in the derived class.
    ui::TabBarController::setSelectedIndex(index);
    auto navigation = getNavigationForSelection(index);
    // Done even when there is no header. With an index outside 0 to 4 the stack is null, so
    // nothing is kept and all the stacks are trimmed.
    destroyUnusedMenusExceptsForNavigation(navigation);
    auto header = HeaderView::getMasterHeaderView();
    if (!header)
        return;
    // A stack shown for the first time tells no delegate of its top screen:
    // its title is put up here.
    if (navigation && navigation->topViewController())
        didShowViewController(*navigation, navigation->topViewController(), false);
    // Club with its menu and one more screen has a depth of 2 and shows the back button; with the
    // menu alone it hides it. The shop shows it at any depth, since going back from its root leads
    // home.
    const bool deep = navigation && navigation->viewControllers().size() >= 2;
    if (deep || index == kShopTab || index > kMoreTab)
        header->showBackButtonAnimated(true);
    else
        header->hideBackButtonAnimated(true);
}

// Pairs each stack with the class of its menu, so a club menu lying on the finance stack does not
// count. The casts accept derived classes too. The shop has no menu and always gives false, which
// is why the callers treat it apart.
bool KLTabBarControllerCore::isMenuOfStack(const ui::NavigationController& navigation,
                                           const ui::ViewController& controller) const
{
    if (&navigation == navDesktop_.get())
        return dynamic_cast<const RootViewControllerCore*>(&controller) != nullptr;
    if (&navigation == navClub_.get())
        return dynamic_cast<const ClubController*>(&controller) != nullptr;
    if (&navigation == navFinanzas_.get())
        return dynamic_cast<const FinanceController*>(&controller) != nullptr;
    if (&navigation == navMore_.get())
        return dynamic_cast<const MoreController*>(&controller) != nullptr;
    return false;
}

void KLTabBarControllerCore::dropScreensWithoutMenu(int tab)
{
    auto navigation = getNavigationForSelection(tab);
    if (!navigation || navigation == navShop_)
        return;
    // A club stack holding just a screen opened by a link is emptied, while one with the menu
    // anywhere in it is left as it is. An empty stack needs nothing.
    const auto controllers = navigation->viewControllers();
    for (const auto& controller : controllers)
        if (isMenuOfStack(*navigation, *controller))
            return;
    if (!controllers.empty())
        navigation->setViewControllers({}, false);
}

void KLTabBarControllerCore::destroyUnusedMenusExceptsForNavigation(
    const std::shared_ptr<ui::NavigationController>& keep)
{
    for (const auto& navigation : {navDesktop_, navClub_, navFinanzas_, navMore_}) {
        if (navigation == keep)
            continue;
        // A copy, which keeps the screens alive while their views are detached and the stack is
        // replaced.
        const auto controllers = navigation->viewControllers();
        std::shared_ptr<ui::ViewController> menu;
        // Searched from the top down, so if a menu is in the stack more than once the uppermost
        // one is kept.
        for (auto it = controllers.rbegin(); it != controllers.rend() && !menu; ++it)
            if (isMenuOfStack(*navigation, **it))
                menu = *it;
        // isViewLoaded is asked first, so view() is called only where there is a view to detach.
        for (const auto& controller : controllers)
            if (controller != menu && controller->isViewLoaded())
                controller->view()->removeFromSuperview();
        // A finance stack of menu, A and B becomes the menu alone. A stack without its menu keeps
        // its list of screens, and dropScreensWithoutMenu empties it later when its tab is opened.
        if (menu)
            navigation->setViewControllers({menu}, false);
    }
    if (navShop_ != keep)
        navShop_->popToRootViewController(false);
}

void KLTabBarControllerCore::goBackAnimated(bool animated)
{
    auto navigation = getNavigationSelected();
    const std::size_t count = navigation ? navigation->viewControllers().size() : 0;
    // On the home stack two screens already count as the last step, so going back goes through the
    // home tab's own selection; on the club stack two screens pop to the menu. An index without a
    // stack counts as depth 0 and also leads home.
    if (count < 2 || (count == 2 && navigation == navDesktop_))
        returnToRootViewController();
    else
        navigation->popViewController(animated);
    // Comes last because the header size depends on the depth after the step back.
    changeiPhoneHeader();
}

void KLTabBarControllerCore::changeiPhoneHeader()
{
    auto navigation = getNavigationSelected();
    const int selected = selectedIndex();
    const bool sectionTab = selected == kHomeTab || selected == kClubTab || selected == kFinancesTab ||
                            selected == kMoreTab;
    // Depth 0 counts as a root as well, so a section whose menu is not made yet gets the full
    // header. The shop and any index above 4 get the small one at any depth.
    if (sectionTab && navigation && navigation->viewControllers().size() <= 1)
        ScreenHost::shared().showHeaderFullView();
    else
        ScreenHost::shared().showHeaderView();
}

// Has no effect before viewDidLoad, and the request is not remembered for the bar built later.
void KLTabBarControllerCore::disableFakeTabbarButtons()
{
    if (fakeTabbar_)
        fakeTabbar_->disableFakeTabbarButtons();
}

void KLTabBarControllerCore::enableFakeTabbarButtons()
{
    if (fakeTabbar_)
        fakeTabbar_->enableFakeTabbarButtons();
}

void KLTabBarControllerCore::didShowViewController(ui::NavigationController& /*navigation*/,
                                                   const std::shared_ptr<ui::ViewController>& controller,
                                                   bool /*animated*/)
{
    // Called by the stacks as their delegate and directly by selectTab. Only a KLViewController
    // has a name to show, so any other screen, or a null one, leaves the header's title unchanged.
    auto screen = std::dynamic_pointer_cast<KLViewController>(controller);
    auto header = HeaderView::getMasterHeaderView();
    if (screen && header)
        header->showControllerName(screen->getControllerName());
}
