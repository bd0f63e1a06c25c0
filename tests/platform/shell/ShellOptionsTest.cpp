#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/shell/ShellOptions.h"

#include <gtest/gtest.h>

using shell::DeviceKind;

namespace {

struct KindCase {
    const char* name;
    DeviceKind kind;
    double width, height, scale;
    device::UserInterfaceIdiom idiom;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConfigureDevice : public ::testing::TestWithParam<KindCase> {
protected:
    void TearDown() override { shell::configureDevice(DeviceKind::Phone); }
};

TEST_P(ConfigureDevice, SetsTheDeviceAndTheMainScreen)
{
    const KindCase& c = GetParam();
    ASSERT_EQ(shell::deviceKindFromName(c.name), c.kind);
    EXPECT_EQ(shell::deviceKindFromName(shell::deviceKindName(c.kind)), c.kind);

    shell::configureDevice(c.kind);
    const device::Screen screen = device::Screen::main();
    EXPECT_EQ(screen.width(), c.width);
    EXPECT_EQ(screen.height(), c.height);
    EXPECT_EQ(screen.scale(), c.scale);
    EXPECT_EQ(device::Device::current().userInterfaceIdiom(), c.idiom);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConfigureDevice,
    ::testing::Values(KindCase{"phone", DeviceKind::Phone, 320, 480, 2, device::UserInterfaceIdiom::Phone},
                      KindCase{"phone568", DeviceKind::TallPhone, 320, 568, 2, device::UserInterfaceIdiom::Phone},
                      KindCase{"tablet", DeviceKind::Tablet, 768, 1024, 1, device::UserInterfaceIdiom::Pad}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeviceKindFromName, RefusesUnknownNames)
{
    EXPECT_EQ(shell::deviceKindFromName(""), std::nullopt);
    EXPECT_EQ(shell::deviceKindFromName("Phone"), std::nullopt);
    EXPECT_EQ(shell::deviceKindFromName("watch"), std::nullopt);
}

} // namespace
