#include "screens/framework/ScreenOverlayHost.h"

#include "platform/base/Shared.h"
#include "platform/ui/Window.h"

#include <iostream>

namespace {

struct Hooks {
    ScreenOverlayHost::ViewProvider window;
    ScreenOverlayHost::ViewProvider loadingView;
    std::function<void()> regenerateSession;
};

constinit base::Shared<Hooks> installed{"ScreenOverlayHost", {base::SharedBand::Screens, 1}};

Hooks& hooks() { return installed.ref(); }

} // namespace

void ScreenOverlayHost::setWindowProvider(ViewProvider provider) { hooks().window = std::move(provider); }

std::shared_ptr<ui::View> ScreenOverlayHost::window()
{
    if (hooks().window)
        return hooks().window();
    return ui::Window::keyWindow();
}

void ScreenOverlayHost::setLoadingViewProvider(ViewProvider provider) { hooks().loadingView = std::move(provider); }

std::shared_ptr<ui::View> ScreenOverlayHost::loadingFakeView()
{
    return hooks().loadingView ? hooks().loadingView() : nullptr;
}

bool ScreenOverlayHost::hasLoadingViewProvider() { return static_cast<bool>(hooks().loadingView); }

bool ScreenOverlayHost::hasSessionRegenerator() { return static_cast<bool>(hooks().regenerateSession); }

void ScreenOverlayHost::setSessionRegenerator(std::function<void()> regenerator)
{
    hooks().regenerateSession = std::move(regenerator);
}

void ScreenOverlayHost::regenerateSession()
{
    if (!hooks().regenerateSession) {
        std::clog << "[ScreenOverlay] no session regenerator installed; the session is not regenerated\n";
        return;
    }
    hooks().regenerateSession();
}
