/*
 * Checks how the device idiom and the main screen together decide the phone, pad, wide-phone and
 * retina answers. Both settings are global to the program, so the fixture saves them when it is
 * built, each case replaces them through one helper, and TearDown puts them back.
 */
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIScreen/VSMAdditions.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"

#include <gtest/gtest.h>

namespace {

class VSMUserInterfaceIdiomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without this, later tests in the same program would run with the device and screen of
        // the last case.
        device::Device::setCurrent(savedDevice_);
        device::Screen::setMain(savedScreen_);
    }

    void use(device::UserInterfaceIdiom idiom, const device::Screen& screen)
    {
        device::Device::setCurrent(device::Device(idiom));
        device::Screen::setMain(screen);
    }

private:
    // These initialisers run when the fixture is constructed, before the test body can call use(),
    // so they hold the values from before the test.
    device::Device savedDevice_ = device::Device::current();
    device::Screen savedScreen_ = device::Screen::main();
};

TEST_F(VSMUserInterfaceIdiomTest, DeviceKinds)
{
    using device::UserInterfaceIdiom;
    // Idiom and screen vary independently. The wide-phone answer needs both a phone and a
    // 568-point screen, so the pad with a 568 screen must say no. Retina follows the scale alone:
    // the pad is retina at 2 and not at 1.
    struct Case {
        const char* name;
        UserInterfaceIdiom idiom;
        device::Screen screen;
        bool phone, pad, widePhone, retina;
    } cases[] = {
        {"pad at scale 2", UserInterfaceIdiom::Pad, device::Screen::pad(2.0), false, true, false, true},
        {"pad at scale 1", UserInterfaceIdiom::Pad, device::Screen::pad(1.0), false, true, false, false},
        {"phone 480", UserInterfaceIdiom::Phone, device::Screen::phone(2.0), true, false, false, true},
        {"phone 568", UserInterfaceIdiom::Phone, device::Screen::widePhone(2.0), true, false, true, true},
        {"phone 568 at scale 1", UserInterfaceIdiom::Phone, device::Screen::widePhone(1.0), true, false, true, false},
        {"pad with a 568 screen", UserInterfaceIdiom::Pad, device::Screen(320, 568, 1.0), false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        use(c.idiom, c.screen);
        EXPECT_EQ(VSMUserInterfaceIdiom::vsm_isIPhoneDevice(), c.phone);
        EXPECT_EQ(VSMUserInterfaceIdiom::vsm_isIPadDevice(), c.pad);
        EXPECT_EQ(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice(), c.widePhone);
        EXPECT_EQ(VSMAdditions::vsm_isRetinaDisplay(), c.retina);
    }
}

} // namespace
