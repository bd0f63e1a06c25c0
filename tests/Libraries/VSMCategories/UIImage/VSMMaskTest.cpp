/*
 * Checks masking an image with a grey mask, where black keeps the image and white removes it. The
 * mask is stretched to the image, the result counts pixels rather than points, and a missing input
 * gives null.
 */
#include "Libraries/VSMCategories/UIImage/VSMMask.h"

#include "tests/Libraries/ImageTestHelpers.h"

#include <gtest/gtest.h>

namespace {

// A grey mask: black on the left half, white on the right.
gfx::ImageRef halfBlackMask(int width, int height)
{
    gfx::BitmapContext context(width, height, 1.0);
    context.fillRect(context.bounds(), gfx::Color::whiteColor());
    // Black is painted over the white ground, so the order of the two fills matters. With width 8,
    // columns 0 to 3 are black and 4 to 7 white.
    context.fillRect({{0, 0}, {width / 2.0, static_cast<double>(height)}}, gfx::Color::black());
    return context.makeImage();
}

TEST(VSMMask, BlackOfTheMaskShowsTheImageAndWhiteHidesIt)
{
    auto image = imagetest::solidImage(8, 8, gfx::Color::red());
    auto masked = VSMMask::vsm_maskImage(image, halfBlackMask(8, 8));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->pixelAt(1, 4), gfx::Color::red());
    EXPECT_TRUE(masked->pixelAt(6, 4).isClear());
}

TEST(VSMMask, KeepsThePixelsAtScaleOneAndStretchesTheMask)
{
    // At scale 2 the image measures 4 x 4 points, yet the result keeps all 8 x 8 pixels at scale
    // 1. Each pixel of the 2 x 2 mask then covers a 4 x 4 block.
    auto image = imagetest::solidImage(8, 8, gfx::Color::red())->withScale(2.0);
    auto masked = VSMMask::vsm_maskImage(image, halfBlackMask(2, 2));
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->scale(), 1.0);
    EXPECT_EQ(masked->pixelWidth(), 8);
    EXPECT_EQ(masked->pixelAt(0, 0).a, 1.0);
    EXPECT_TRUE(masked->pixelAt(7, 7).isClear());
}

TEST(VSMMask, MissingImageOrMaskGivesNothing)
{
    auto image = imagetest::solidImage(2, 2, gfx::Color::red());
    EXPECT_EQ(VSMMask::vsm_maskImage(nullptr, image), nullptr);
    EXPECT_EQ(VSMMask::vsm_maskImage(image, nullptr), nullptr);
}

} // namespace
