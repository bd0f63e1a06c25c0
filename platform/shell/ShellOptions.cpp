#include "platform/shell/ShellOptions.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"

namespace shell {

std::optional<DeviceKind> deviceKindFromName(std::string_view name)
{
    if (name == "phone")
        return DeviceKind::Phone;
    if (name == "phone568" || name == "phone-wide" || name == "tallphone")
        return DeviceKind::TallPhone;
    if (name == "tablet" || name == "pad")
        return DeviceKind::Tablet;
    return std::nullopt;
}

std::string deviceKindName(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::Phone:
        return "phone";
    case DeviceKind::TallPhone:
        return "phone568";
    case DeviceKind::Tablet:
        return "tablet";
    }
    return "phone";
}

void configureDevice(DeviceKind kind)
{
    const bool tablet = kind == DeviceKind::Tablet;
    const device::Screen screen = tablet                          ? device::Screen::pad()
                                  : kind == DeviceKind::TallPhone ? device::Screen::widePhone()
                                                                  : device::Screen::phone();
    device::Device::setCurrent(device::Device(tablet ? device::UserInterfaceIdiom::Pad
                                                     : device::UserInterfaceIdiom::Phone));
    device::Screen::setMain(screen);
    gfx::Image::setPreferIpadVariants(tablet);
    gfx::Image::setScreenScale(screen.scale());
    gfx::Image::clearNamedCache();
}

} // namespace shell
