#include "app/IntroOverlayPlacement.h"

#include "platform/ui/View.h"
#include "screens/framework/ScreenOverlayHost.h"

#include <iostream>

namespace IntroOverlayPlacement {

void putOnTopOfWindow(ui::View& overlay)
{
    auto window = ScreenOverlayHost::window();
    if (!window) {
        std::clog << "[Intro] no window to show the intro in\n";
        return;
    }
    window->addSubview(overlay.shared_from_this());
}

} // namespace IntroOverlayPlacement
