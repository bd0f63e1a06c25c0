#pragma once

namespace ui {
class View;
} // namespace ui

// The intro's overlays zoom in as overlays do, then lie on top of the
// application's window, outside the overlays' close notification.
namespace IntroOverlayPlacement {

void putOnTopOfWindow(ui::View& overlay);

} // namespace IntroOverlayPlacement
