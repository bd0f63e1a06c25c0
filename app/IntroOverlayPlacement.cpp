#include "app/IntroOverlayPlacement.h"

#include "platform/ui/View.h"
#include "screens/framework/ScreenHost.h"

#include <stdexcept>

namespace IntroOverlayPlacement {

// The intro starts from the loading view, which the application delegate
// shows in its window: there is always a window by then.
void putOnTopOfWindow(ui::View& overlay)
{
    auto window = ScreenHost::shared().window();
    if (!window)
        throw std::logic_error("[Intro] no window to show the intro in: the loading view's window must exist");
    window->addSubview(overlay.shared_from_this());
}

} // namespace IntroOverlayPlacement
