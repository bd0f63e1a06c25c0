/*
 * Decides what a tap on a tab opens and how the tab bar follows a screen that was just opened. For
 * club, finances and more, setSelectedIndex does not select the tab itself: it clears a stack that
 * lacks its menu and opens the menu screen, and viewControllerAppears then selects the tab from
 * the screen's getSelection(). Home is selected directly, and both methods end by refreshing the
 * header size.
 */
#include "screens/framework/KLTabBarController.h"

#include "screens/framework/ClubController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/MoreController.h"
#include "screens/framework/RootViewController.h"
#include "screens/framework/Navigator.h"

KLTabBarController::KLTabBarController(std::shared_ptr<ui::ViewController> root)
    : KLTabBarControllerCore(std::move(root))
{
}

std::shared_ptr<KLTabBarController> KLTabBarController::make(std::shared_ptr<RootViewController> root)
{
    // The controller must be owned by a shared pointer before the next two calls, since both hand
    // out weak pointers to it as a delegate.
    auto controller = std::make_shared<KLTabBarController>(std::move(root));
    controller->installStacks();
    controller->setDelegate(std::weak_ptr<ui::TabBarControllerDelegate>(controller));
    return controller;
}

void KLTabBarController::setSelectedIndex(int index)
{
    switch (index) {
    case kHomeTab:
        // Popped before selectTab, which decides on the back button from the depth of the stack.
        navDesktop()->popToRootViewController(true);
        selectTab(kHomeTab);
        break;
    case kClubTab:
        dropScreensWithoutMenu(kClubTab);
        ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName);
        break;
    case kFinancesTab:
        dropScreensWithoutMenu(kFinancesTab);
        KLViewController::createControllerAutomaticallyWithNibName<FinanceController>("FinanceController");
        break;
    case kMoreTab:
        dropScreensWithoutMenu(kMoreTab);
        KLViewController::createControllerAutomaticallyWithNibName<MoreController>("MoreController");
        break;
    case kShopTab:
        // The shop is an overlay: the tab shown stays selected.
        Navigator::shared().showShopView();
        break;
    default: selectTab(index); break;
    }
    changeiPhoneHeader();
}

void KLTabBarController::viewControllerAppears(const std::shared_ptr<ui::ViewController>& controller)
{
    auto navigation = controller->navigationController();
    if (navigation && navigation->viewControllers().size() > 1)
        if (auto header = HeaderView::getMasterHeaderView())
            header->showBackButtonAnimated(true);
    // selectTab and not setSelectedIndex, which would open the tab's menu again on top of the
    // screen that just appeared. It also settles the back button by stack depth, so the call above
    // has the last word just for screens that are not a KLViewController.
    if (auto screen = std::dynamic_pointer_cast<KLViewController>(controller))
        selectTab(screen->getSelection());
    changeiPhoneHeader();
}
