/*
 * Checks the simulated device and screen: which kind is current, the system version it reports and
 * the sizes of the ready-made screens. The current device and main screen are process-wide, so the
 * test that replaces them saves and restores both.
 */
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/base/VersionCompare.h"

#include <gtest/gtest.h>

namespace {

TEST(Device, KindAndScreenAreChosenAtStart)
{
    // Held by value, so these copies stay unchanged when the current ones are replaced.
    device::Device saved = device::Device::current();
    device::Screen savedScreen = device::Screen::main();

    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    device::Screen::setMain(device::Screen::pad(2.0));
    EXPECT_EQ(device::Device::current().userInterfaceIdiom(), device::UserInterfaceIdiom::Pad);
    EXPECT_EQ(device::Device::current().model(), "iPad");
    EXPECT_FALSE(device::Device::current().systemVersion().empty());
    EXPECT_EQ(device::Screen::main().width(), 768);
    EXPECT_EQ(device::Screen::main().height(), 1024);
    EXPECT_EQ(device::Screen::main().scale(), 2.0);

    device::Device::setCurrent(saved);
    device::Screen::setMain(savedScreen);
}

TEST(Device, HasASystemVersionOfItsOwnFromSevenOn)
{
    for (auto idiom : {device::UserInterfaceIdiom::Phone, device::UserInterfaceIdiom::Pad}) {
        const device::Device device(idiom);
        EXPECT_EQ(device.systemVersion(), device::Device::kDefaultSystemVersion);
        // The comparison is by numeric parts; as plain text, "10.0" would sort below "7.0".
        EXPECT_GE(base::compareVersions(device.systemVersion(), "7.0"), 0);
    }
}

TEST(Device, ThePhoneScreens)
{
    EXPECT_EQ(device::Screen::phone().height(), 480);
    EXPECT_EQ(device::Screen::widePhone().height(), 568);
    // An explicit scale overrides the default argument.
    EXPECT_EQ(device::Screen::widePhone(1.0).scale(), 1.0);
    EXPECT_EQ(device::Screen::pad().width(), 768);
}

} // namespace
