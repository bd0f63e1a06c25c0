/*
 * Checks that device names and kinds convert both ways, that configuring a kind sets the main
 * screen and idiom, and that the scale decides which picture file is loaded. The configured device
 * and the resources directory are state shared by the whole program. Both fixtures therefore go
 * back to the phone after each test, and the scale fixture also resets the directory.
 */
#include "platform/base/Paths.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/shell/ShellOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using shell::DeviceKind;

namespace {

struct KindCase {
    const char* name;
    DeviceKind kind;
    double width, height, scale;
    device::UserInterfaceIdiom idiom;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in KindCase's namespace;
// without it a failing case is printed as raw bytes.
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

class ConfigureDeviceScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
        // the folder is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-shell-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder / "images");
        base::setResourcesDirectory(folder);
    }
    void TearDown() override
    {
        shell::configureDevice(DeviceKind::Phone);
        base::setResourcesDirectory({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// The last argument names each case after its device, as in "phone568", so names here must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConfigureDevice,
    ::testing::Values(KindCase{"phone", DeviceKind::Phone, 320, 480, 2, device::UserInterfaceIdiom::Phone},
                      KindCase{"phone568", DeviceKind::TallPhone, 320, 568, 2, device::UserInterfaceIdiom::Phone},
                      KindCase{"tablet", DeviceKind::Tablet, 768, 1024, 1, device::UserInterfaceIdiom::Pad}),
    [](const auto& info) { return std::string(info.param.name); });

// A scale asked for on the command line reaches the screen and the choice of
// resource pictures ("@2x" on a scale-2 screen, and on a tablet, whose
// layouts draw the phone's art at up to twice its size).
TEST_F(ConfigureDeviceScale, AGivenScaleReachesTheScreenAndThePictures)
{
    ASSERT_TRUE(gfx::Image::blank(10, 10)->writePNG(folder / "images" / "ball.png"));
    ASSERT_TRUE(gfx::Image::blank(20, 20)->writePNG(folder / "images" / "ball@2x.png"));
    struct Case {
        DeviceKind kind;
        // Empty leaves the kind its own scale: 2 for the phone, 1 for the tablet.
        std::optional<double> scale;
        double screenScale;
        int pixels;
    };
    for (const Case c : {Case{DeviceKind::Phone, std::nullopt, 2, 20}, Case{DeviceKind::Phone, 1.0, 1, 10},
                         Case{DeviceKind::Tablet, std::nullopt, 1, 20}, Case{DeviceKind::Tablet, 2.0, 2, 20}}) {
        SCOPED_TRACE(c.screenScale);
        shell::configureDevice(c.kind, c.scale);
        EXPECT_EQ(device::Screen::main().scale(), c.screenScale);
        // Looked up again after each configuration: the second case expects 10 pixels right after
        // the first got 20, so a picture kept from the earlier scale would fail.
        const auto ball = gfx::Image::named("ball");
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->pixelWidth(), c.pixels);
        // The size in points stays the same whichever file is chosen: 20 pixels at "@2x" and 10
        // pixels at scale 1 both give 10.
        EXPECT_EQ(ball->size(), (gfx::Size{10, 10}));
    }
}

TEST(DeviceKindFromName, RefusesUnknownNames)
{
    EXPECT_EQ(shell::deviceKindFromName(""), std::nullopt);
    // Matching is case-sensitive: "phone" is a known name, "Phone" is not.
    EXPECT_EQ(shell::deviceKindFromName("Phone"), std::nullopt);
    EXPECT_EQ(shell::deviceKindFromName("watch"), std::nullopt);
}

} // namespace
