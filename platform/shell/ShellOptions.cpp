/*
 * Sets the current device, its main screen and the image settings together, so that they agree on
 * one device kind.
 */
#include "platform/shell/ShellOptions.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"

namespace shell {

void configureDevice(DeviceKind kind, std::optional<double> scale)
{
    const bool tablet = kind == DeviceKind::Tablet;
    device::Screen screen = tablet                          ? device::Screen::pad()
                            : kind == DeviceKind::TallPhone ? device::Screen::widePhone()
                                                            : device::Screen::phone();
    // Only the scale is replaced; the width and height stay the kind's own.
    if (scale)
        screen = device::Screen(screen.width(), screen.height(), *scale);
    device::Device::setCurrent(device::Device(tablet ? device::UserInterfaceIdiom::Pad
                                                     : device::UserInterfaceIdiom::Phone));
    device::Screen::setMain(screen);
    gfx::Image::setPreferIpadVariants(tablet);
    gfx::Image::setScreenScale(screen.scale());
    // Comes after the new settings so that named images are looked up afresh under them.
    gfx::Image::clearNamedCache();
}

} // namespace shell
