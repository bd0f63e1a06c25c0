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
    testing::internal::CaptureStderr();
    EXPECT_EQ(ScreenOverlayOpener::showOverlayNamed("MessagesOverlay"), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("MessagesOverlay"), std::string::npos);
    EXPECT_EQ(topOverlay(), nullptr);
}

} // namespace
