#pragma once

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Window.h"

#include <array>

// The three devices the game is drawn for, as a table a test loops over with
// SCOPED_TRACE(each.name) and becomeDevice(each).
struct DeviceCase {
    const char* name;
    device::UserInterfaceIdiom idiom;
    device::Screen screen;
};

inline std::array<DeviceCase, 3> everyDevice()
{
    return {{{"phone", device::UserInterfaceIdiom::Phone, device::Screen::phone()},
             {"568-pt phone", device::UserInterfaceIdiom::Phone, device::Screen::widePhone()},
             {"tablet", device::UserInterfaceIdiom::Pad, device::Screen::pad()}}};
}

// Makes `each` the device the program runs on: its idiom and its main screen.
inline void becomeDevice(const DeviceCase& each)
{
    device::Device::setCurrent(device::Device(each.idiom));
    device::Screen::setMain(each.screen);
}

// As above, with `window` sized to the device's screen, as the program's is.
inline void becomeDevice(const DeviceCase& each, ui::Window& window)
{
    becomeDevice(each);
    window.setFrame({0, 0, each.screen.width(), each.screen.height()});
}

// While it lives, bundled pictures load as the program on `each` loads them:
// a tablet takes a picture's "~ipad" variant where there is one. Phone
// pictures come back when it goes, so later tests are not touched.
class PicturesOfDevice {
public:
    explicit PicturesOfDevice(const DeviceCase& each)
    {
        gfx::Image::setPreferIpadVariants(each.idiom == device::UserInterfaceIdiom::Pad);
    }
    ~PicturesOfDevice() { gfx::Image::setPreferIpadVariants(false); }
    PicturesOfDevice(const PicturesOfDevice&) = delete;
    PicturesOfDevice& operator=(const PicturesOfDevice&) = delete;
};
