#pragma once

#include <memory>
#include <string>

class ScreenOverlay;

// Opens an overlay of a subsystem built on this framework by its class name
// (the interface file of the same name), so the framework needs none of its
// headers. While that class or its file does not exist yet, the opening is
// logged and nothing shows. Main thread.
namespace ScreenOverlayOpener {

// The overlay made and shown, or null.
std::shared_ptr<ScreenOverlay> showOverlayNamed(const std::string& name);
// Made but not shown (the caller prepares and shows it), or null.
std::shared_ptr<ScreenOverlay> makeOverlayNamed(const std::string& name);
// The same from the wide variant (Kolvane::makeWideViewWithNibName: the
// screen's bounds on a 568-pt phone), for full-screen overlays.
std::shared_ptr<ScreenOverlay> showWideOverlayNamed(const std::string& name);
std::shared_ptr<ScreenOverlay> makeWideOverlayNamed(const std::string& name);

} // namespace ScreenOverlayOpener
