#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/ScreenOverlayOpener.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ScreenOverlayOpenerTest : public OverlayTest {};

TEST_F(ScreenOverlayOpenerTest, AnOverlayOpensByItsClassName)
{
    auto overlay = ScreenOverlayOpener::showOverlayNamed("ErrorMessageOverlay");
    ASSERT_TRUE(std::dynamic_pointer_cast<ErrorMessageOverlay>(overlay));
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(topOverlay(), overlay);
}

TEST_F(ScreenOverlayOpenerTest, AnOverlayNotBuiltYetShowsNothingAndSaysSo)
{
    // A name no screen registers: a real overlay's name would depend on
    // whether another test in the same process registered its subsystem.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenOverlayOpener::showOverlayNamed("NotBuiltOverlay"), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("NotBuiltOverlay"), std::string::npos);
    EXPECT_EQ(topOverlay(), nullptr);
}

} // namespace
