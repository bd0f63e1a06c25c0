/*
 * Builds the window, the tab bar with its home screen, the loading view and the two header bars,
 * and decides when the login answer reaches the home screen. An answer that arrives while the
 * loading view is up is parked in dicFromDelegate_. hideLoadingFakeView drops the view and then
 * passes the parked answer to establishRootViewControllerWithDictionary, which now goes on to fill
 * the home screen. initializeWindow has to run first: without a window no loading view appears,
 * and without a tab bar controller the header calls do nothing.
 */
#include "app/KolvaneAppDelegateiPhone.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "app/LoadingFakeView.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLTabBarController.h"
#include "screens/framework/RootViewController.h"

#include <utility>

namespace {

std::shared_ptr<KLTabBarControllerCore> tabs(const std::shared_ptr<ui::ViewController>& controller)
{
    return std::dynamic_pointer_cast<KLTabBarControllerCore>(controller);
}

} // namespace

void KolvaneAppDelegateiPhone::initializeWindow()
{
    window_ = ui::Window::make();
    window_->setBackgroundColor(gfx::Color::black());
    // A repeated call gets a new window but keeps the existing tab bar controller and home screen.
    if (tabBarController_)
        return;
    auto home = std::make_shared<RootViewController>();
    rootViewController_ = home;
    tabBarController_ = KLTabBarController::make(home);
}

void KolvaneAppDelegateiPhone::showLoadingFakeView() { showLoadingFakeView(true); }

void KolvaneAppDelegateiPhone::showLoadingFakeViewWithoutAnimation() { showLoadingFakeView(false); }

void KolvaneAppDelegateiPhone::showLoadingFakeView(bool animated)
{
    // One loading view at a time: a call while one is up neither replaces it nor repeats its
    // opening step.
    if (loadingFakeView_ || !window_)
        return;
    auto view = LoadingFakeView::make();
    view->setDelegate(base::sharedSelf(this));
    loadingFakeView_ = view;
    window_->addSubview(view);
    loadingViewStep(animated ? "showWithAnimation" : "showWithoutAnimation");
}

void KolvaneAppDelegateiPhone::hideLoadingFakeView()
{
    // With no loading view shown (back from the background) the player stays
    // where he was: a match keeps its result screen, a line-up its edits.
    if (!loadingFakeView_)
        return;
    loadingViewStep("hide");
    // A multi-club intro still running goes with it.
    if (auto view = std::dynamic_pointer_cast<LoadingFakeView>(loadingFakeView_))
        view->stopAnimationLoading();
    // Must be empty before the hand-over below; otherwise the answer would be parked again and the
    // home screen left unfilled.
    loadingFakeView_.reset();
    if (auto controller = tabs(tabBarController_))
        controller->setSelectedIndex(KLTabBarControllerCore::kHomeTab);
    // Emptying the slot lets a later loading round park its own answer. With nothing parked, null
    // is passed on.
    const Json waiting = std::exchange(dicFromDelegate_, nullptr);
    establishRootViewControllerWithDictionary(waiting);
}

void KolvaneAppDelegateiPhone::establishRootViewControllerWithDictionary(const Json& answer)
{
    if (loadingFakeView_) {
        // The first parked answer wins; another one arriving before the view goes is dropped.
        if (dicFromDelegate_.is_null())
            dicFromDelegate_ = answer;
        return;
    }
    if (auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_))
        home->fillWithDictionaryFromDelegate(answer);
}

void KolvaneAppDelegateiPhone::addHeaderView()
{
    auto controller = tabs(tabBarController_);
    if (!headerView_ && controller) {
        headerFullView_ = Kolvane::makeViewWithNibName<HeaderView>("HeaderFullView");
        headerView_ = Kolvane::makeViewWithNibName<HeaderView>("HeaderView");
        // Above the screens and the tab bar; the loading view, in the window,
        // stays over them.
        controller->view()->addSubview(headerFullView_);
        controller->view()->addSubview(headerView_);
    }
    checkHeaderView();
}

void KolvaneAppDelegateiPhone::checkHeaderView()
{
    auto controller = tabs(tabBarController_);
    if (!controller)
        return;
    const int selected = controller->selectedIndex();
    auto stack = controller->getNavigationSelected();
    // On the home tab, a stack of one screen gives headerFullView_ and a stack of two gives
    // headerView_. The shop tab takes headerView_ at any depth.
    if (selected == KLTabBarControllerCore::kShopTab || !stack || stack->viewControllers().size() > 1)
        showHeaderView();
    else
        showHeaderFullView();
}

void KolvaneAppDelegateiPhone::showHeaderFullView()
{
    if (headerFullView_)
        headerFullView_->setHidden(false);
    if (headerView_)
        headerView_->setHidden(true);
}

void KolvaneAppDelegateiPhone::showHeaderView()
{
    if (headerView_)
        headerView_->setHidden(false);
    if (headerFullView_)
        headerFullView_->setHidden(true);
}
