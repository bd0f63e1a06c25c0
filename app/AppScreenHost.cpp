/*
 * Looks up the application's delegate afresh on each call and casts it, so nothing is cached here
 * and a replaced delegate is picked up. Queries go through gameDelegate() and have a fallback,
 * while calls that must be carried out go through requireDelegate() and throw.
 */
#include "app/AppScreenHost.h"

#include "app/KolvaneAppDelegateiPhone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLTabBarControllerCore.h"

#include <stdexcept>
#include <string>

namespace {

std::shared_ptr<ScreenHost> makeAppScreenHost() { return std::make_shared<AppScreenHost>(); }

// The game's delegate, reached through the application; null in programs
// that run another one.
std::shared_ptr<KolvaneAppDelegate> gameDelegate()
{
    return std::dynamic_pointer_cast<KolvaneAppDelegate>(ui::Application::shared().delegate());
}

// The application's delegate as `Delegate`, for a call only it carries out.
template <class Delegate>
Delegate& requireDelegate(const char* call)
{
    // The cast gives null both for a missing delegate and for one of another type, so both end in
    // the same error, such as "[ScreenHost] showHeaderView: the application's delegate is not the
    // game's".
    auto delegate = std::dynamic_pointer_cast<Delegate>(ui::Application::shared().delegate());
    if (!delegate)
        throw std::logic_error(std::string("[ScreenHost] ") + call + ": the application's delegate is not the game's");
    // The local pointer ends here, so the reference holds only while something else owns the
    // delegate; use it at once, as the callers below do.
    return *delegate;
}

} // namespace

void AppScreenHost::install() { ScreenHost::installMaker(&makeAppScreenHost); }

// ---- where the screens and overlays go

std::shared_ptr<ui::View> AppScreenHost::window()
{
    auto delegate = gameDelegate();
    // The key window also serves when the game's delegate exists but has no window.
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
    // Null as well when the delegate's controller is missing or of another class, so callers must
    // test it.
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
    // Needs the narrower type: a KolvaneAppDelegate that is not the phone edition's throws here,
    // though regenerateSession() accepts it.
    requireDelegate<KolvaneAppDelegateiPhone>("showHeaderFullView").showHeaderFullView();
}

void AppScreenHost::showHeaderView()
{
    requireDelegate<KolvaneAppDelegateiPhone>("showHeaderView").showHeaderView();
}

// ---- the session and the status policy's panels

void AppScreenHost::regenerateSession()
{
    requireDelegate<KolvaneAppDelegate>("regenerateSession").regenerateSession();
}

void AppScreenHost::InMaintenenceMsg(const Json& answer)
{
    requireDelegate<KolvaneAppDelegate>("InMaintenenceMsg").InMaintenenceMsg(answer);
}

void AppScreenHost::showLoadingFakeViewWithoutAnimation()
{
    requireDelegate<KolvaneAppDelegate>("showLoadingFakeViewWithoutAnimation").showLoadingFakeViewWithoutAnimation();
}

void AppScreenHost::stopSpinnerOfLoadingFakeView()
{
    requireDelegate<KolvaneAppDelegate>("stopSpinnerOfLoadingFakeView").stopSpinnerOfLoadingFakeView();
}

void AppScreenHost::obsoleteMessage(const Json& answer)
{
    requireDelegate<KolvaneAppDelegate>("obsoleteMessage").obsoleteMessage(answer);
}
