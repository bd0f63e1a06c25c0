/*
 * Keeps one shared set of application hooks and forwards the overlays' requests to it. Each hook
 * is tested before it is called: without a window hook the key window is used, without a loading
 * view hook the answer is null, and without a regenerator the request is only logged.
 */
#include "screens/framework/ScreenOverlayHost.h"

#include "platform/base/Shared.h"
#include "platform/ui/Window.h"

#include <iostream>

namespace {

constinit base::Shared<ScreenOverlayHost> sharedScreenOverlayHost{"ScreenOverlayHost", {base::SharedBand::Screens, 1}};

} // namespace

const ScreenOverlayHost& ScreenOverlayHost::installed() { return sharedScreenOverlayHost.ref(); }

// Replaces the whole set, so a hook left empty in the argument ends up empty even if an earlier
// call had filled it.
void ScreenOverlayHost::install(ScreenOverlayHost hooks) { sharedScreenOverlayHost.ref() = std::move(hooks); }

std::shared_ptr<ui::View> ScreenOverlayHost::window()
{
    if (installed().windowProvider)
        return installed().windowProvider();
    return ui::Window::keyWindow();
}

std::shared_ptr<ui::View> ScreenOverlayHost::loadingFakeView()
{
    return installed().loadingViewProvider ? installed().loadingViewProvider() : nullptr;
}

bool ScreenOverlayHost::hasLoadingViewProvider() { return static_cast<bool>(installed().loadingViewProvider); }

bool ScreenOverlayHost::hasSessionRegenerator() { return static_cast<bool>(installed().sessionRegenerator); }

void ScreenOverlayHost::regenerateSession()
{
    if (!installed().sessionRegenerator) {
        std::clog << "[ScreenOverlay] no session regenerator installed; the session is not regenerated\n";
        return;
    }
    installed().sessionRegenerator();
}
