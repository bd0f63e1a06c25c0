#include "app/AppScreenHost.h"

#include "app/KolvaneAppDelegateiPhone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLTabBarControllerCore.h"

namespace {

std::shared_ptr<ScreenHost> makeAppScreenHost() { return std::make_shared<AppScreenHost>(); }

// The game's delegate, reached through the application; null in programs
// that run another one.
std::shared_ptr<KolvaneAppDelegate> gameDelegate()
{
    return std::dynamic_pointer_cast<KolvaneAppDelegate>(ui::Application::shared().delegate());
}

} // namespace

void AppScreenHost::install() { ScreenHost::installMaker(&makeAppScreenHost); }

// ---- where the screens and overlays go

std::shared_ptr<ui::View> AppScreenHost::window()
{
    auto delegate = gameDelegate();
    if (delegate && delegate->window())
        return delegate->window();
    return ui::Window::keyWindow();
}

std::shared_ptr<ui::View> AppScreenHost::loadingFakeView()
{
    auto delegate = gameDelegate();
    return delegate ? delegate->loadingFakeView() : nullptr;
}

std::shared_ptr<KLTabBarControllerCore> AppScreenHost::tabBarController()
{
    auto delegate = gameDelegate();
    return delegate ? std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController()) : nullptr;
}

std::shared_ptr<HeaderView> AppScreenHost::headerView()
{
    auto delegate = gameDelegate();
    return delegate ? std::dynamic_pointer_cast<HeaderView>(delegate->headerView()) : nullptr;
}

// The header choice is the phone edition's delegate's.
void AppScreenHost::showHeaderFullView()
{
    if (auto delegate = std::dynamic_pointer_cast<KolvaneAppDelegateiPhone>(gameDelegate()))
        delegate->showHeaderFullView();
}

void AppScreenHost::showHeaderView()
{
    if (auto delegate = std::dynamic_pointer_cast<KolvaneAppDelegateiPhone>(gameDelegate()))
        delegate->showHeaderView();
}

// ---- the session and the status policy's panels

void AppScreenHost::regenerateSession()
{
    if (auto delegate = gameDelegate())
        delegate->regenerateSession();
}

void AppScreenHost::InMaintenenceMsg(const Json& answer)
{
    if (auto delegate = gameDelegate())
        delegate->InMaintenenceMsg(answer);
}

void AppScreenHost::showLoadingFakeViewWithoutAnimation()
{
    if (auto delegate = gameDelegate())
        delegate->showLoadingFakeViewWithoutAnimation();
}

void AppScreenHost::stopSpinnerOfLoadingFakeView()
{
    if (auto delegate = gameDelegate())
        delegate->stopSpinnerOfLoadingFakeView();
}

void AppScreenHost::obsoleteMessage(const Json& answer)
{
    if (auto delegate = gameDelegate())
        delegate->obsoleteMessage(answer);
}
