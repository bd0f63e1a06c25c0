/*
 * Makes overlays from a class name and shows them on request. Both make functions first pass the
 * name through canMake, so one that fails is logged and gives null. The show functions build on
 * them and return the overlay they have shown.
 */
#include "screens/framework/ScreenOverlayOpener.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NibLoader.h"
#include "screens/framework/ScreenOverlay.h"

#include <iostream>
#include <stdexcept>

namespace ScreenOverlayOpener {

namespace {

bool canMake(const std::string& name)
{
    if (!ui::ClassRegistry::isRegistered(name)) {
        std::clog << "[ScreenOverlay] " << name << " is not registered; nothing is shown\n";
        return false;
    }
    // The lookup serves only as a test and its path is dropped. A std::logic_error counts as a
    // missing file; other exceptions reach the caller.
    try {
        ui::NibLoader::pathForName(name);
    } catch (const std::logic_error&) {
        std::clog << "[ScreenOverlay] " << name << " has no interface file; nothing is shown\n";
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<ScreenOverlay> makeOverlayNamed(const std::string& name)
{
    return canMake(name) ? Kolvane::makeViewWithNibName<ScreenOverlay>(name) : nullptr;
}

std::shared_ptr<ScreenOverlay> makeWideOverlayNamed(const std::string& name)
{
    return canMake(name) ? Kolvane::makeWideViewWithNibName<ScreenOverlay>(name) : nullptr;
}

std::shared_ptr<ScreenOverlay> showWideOverlayNamed(const std::string& name)
{
    auto overlay = makeWideOverlayNamed(name);
    if (overlay)
        overlay->show();
    return overlay;
}

std::shared_ptr<ScreenOverlay> showOverlayNamed(const std::string& name)
{
    auto overlay = makeOverlayNamed(name);
    if (overlay)
        overlay->show();
    return overlay;
}

} // namespace ScreenOverlayOpener
