#include "app/KolvaneAppDelegateiPhone.h"

#include "platform/gfx/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace {

void log(const std::string& line) { std::fprintf(stderr, "[KolvaneAppDelegate] %s\n", line.c_str()); }

constexpr int kHomeTab = 0;
constexpr int kShopTab = 3;

} // namespace

void KolvaneAppDelegateiPhone::initializeWindow()
{
    window_ = ui::Window::make();
    window_->setBackgroundColor(gfx::Color::black());
    if (!tabBarController_) {
        log("tab bar controller: the game's tab bar is not built yet");
        tabBarController_ = ui::TabBarController::make({});
    }
}

void KolvaneAppDelegateiPhone::showLoadingFakeView() { showLoadingFakeView(true); }

void KolvaneAppDelegateiPhone::showLoadingFakeViewWithoutAnimation() { showLoadingFakeView(false); }

void KolvaneAppDelegateiPhone::showLoadingFakeView(bool animated)
{
    if (loadingFakeView_)
        return;
    loadingViewStep(animated ? "showWithAnimation" : "showWithoutAnimation");
}

void KolvaneAppDelegateiPhone::hideLoadingFakeView()
{
    if (loadingFakeView_) {
        loadingViewStep("hide");
        loadingFakeView_.reset();
    }
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(tabBarController_);
        tabs && !tabs->viewControllers().empty())
        tabs->setSelectedIndex(kHomeTab);
    const Json waiting = std::exchange(dicFromDelegate_, nullptr);
    establishRootViewControllerWithDictionary(waiting);
}

void KolvaneAppDelegateiPhone::establishRootViewControllerWithDictionary(const Json& answer)
{
    if (loadingFakeView_) {
        if (dicFromDelegate_.is_null())
            dicFromDelegate_ = answer;
        return;
    }
    fillHome(answer);
}

void KolvaneAppDelegateiPhone::fillHome(const Json& /*answer*/)
{
    log("home screen fillWithDictionaryFromDelegate: the home screen is not built yet");
}

void KolvaneAppDelegateiPhone::addHeaderView()
{
    if (!headersAdded_) {
        headersAdded_ = true;
        log("header bars: HeaderFullView and HeaderView are not built yet");
    }
    checkHeaderView();
}

void KolvaneAppDelegateiPhone::checkHeaderView()
{
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(tabBarController_);
    if (!tabs)
        return;
    const int selected = tabs->selectedIndex();
    if (selected == kShopTab || selected < 0) {
        showHeaderView();
        return;
    }
    auto stack = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
    if (stack && stack->viewControllers().size() > 1)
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
