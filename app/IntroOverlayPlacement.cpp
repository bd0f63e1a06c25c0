#include "app/IntroOverlayPlacement.h"

#include "platform/ui/View.h"
#include "screens/framework/ScreenHost.h"

#include <iostream>

namespace IntroOverlayPlacement {

void putOnTopOfWindow(ui::View& overlay)
{
    auto window = ScreenHost::shared().window();
    if (!window) {
        std::clog << "[Intro] no window to show the intro in\n";
        return;
    }
    window->addSubview(overlay.shared_from_this());
}

} // namespace IntroOverlayPlacement
