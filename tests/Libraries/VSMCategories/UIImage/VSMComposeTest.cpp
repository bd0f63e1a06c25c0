/*
 * Checks stacking a list of images into one of a given size. The result takes its scale from the
 * main screen, a global setting, so each test sets the screen first.
 */
#include "Libraries/VSMCategories/UIImage/KLImages.h"
#include "Libraries/VSMCategories/UIImage/VSMCompose.h"

#include "tests/Libraries/ImageTestHelpers.h"

#include "platform/device/Screen.h"

#include <gtest/gtest.h>

namespace {

class VSMComposeTest : public ::testing::Test {
protected:
    // This sets a fixed phone screen at scale 2 instead of restoring whichever screen was there
    // before the test.
    void TearDown() override { device::Screen::setMain(device::Screen::phone(2.0)); }
};

TEST_F(VSMComposeTest, EmptyListGivesATransparentImageOfTheSize)
{
    device::Screen::setMain(device::Screen::phone(2.0));
    auto image = VSMCompose::vsm_imageFromImages({}, {30, 20});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (gfx::Size{30, 20}));
    EXPECT_EQ(image->scale(), 2.0);
    EXPECT_TRUE(image->pixelAt(10, 10).isClear());
}

TEST_F(VSMComposeTest, LaterImagesLieOnTopAndEachFillsTheSize)
{
    device::Screen::setMain(device::Screen::pad(1.0));
    // Stretched from 4 x 4 to 40 x 40, the blue quarter covers 0 to 20 on both axes. So (5, 5) is
    // blue, while (35, 35) shows the red layer beneath.
    gfx::BitmapContext badge(4, 4, 1.0); // transparent but for its top-left quarter
    badge.fillRect({{0, 0}, {2, 2}}, gfx::Color::blue());
    const std::vector<gfx::ImageRef> layers{imagetest::solidImage(2, 2, gfx::Color::red()), badge.makeImage()};

    auto card = VSMCompose::vsm_imageFromImages(layers, {40, 40});
    ASSERT_TRUE(card);
    EXPECT_EQ(card->scale(), 1.0);
    EXPECT_EQ(card->pixelWidth(), 40);
    EXPECT_EQ(card->pixelAt(5, 5), gfx::Color::blue());
    EXPECT_EQ(card->pixelAt(35, 35), gfx::Color::red());

    auto same = KLImages::imageFromImages(layers, {40, 40});
    ASSERT_TRUE(same);
    // Comparing the encoded bytes checks the whole picture at once: both entry points must draw
    // the same thing.
    EXPECT_EQ(same->encodePNG(), card->encodePNG());
}

} // namespace
