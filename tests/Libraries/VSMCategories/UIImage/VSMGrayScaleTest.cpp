/*
 * Checks conversion to an opaque grey image, including what becomes of transparent pixels, scaled
 * images and a null image.
 */
#include "Libraries/VSMCategories/UIImage/VSMGrayScale.h"

#include "tests/Libraries/ImageTestHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMGrayScale, TransparentCornersComeOutBlackAndColoursBecomeLuminance)
{
    gfx::BitmapContext context(6, 6, 1.0);
    context.fillRect({{1, 1}, {4, 4}}, gfx::Color::red());
    auto grey = VSMGrayScale::vsm_convertImageToGrayScale(context.makeImage());
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->pixelAt(0, 0), gfx::Color::black());
    EXPECT_EQ(grey->pixelAt(5, 5), gfx::Color::black());
    const gfx::Color centre = grey->pixelAt(3, 3);
    // Pure red becomes its luminance weight, 0.299, rather than the plain average of a third. The
    // tolerance leaves room for 8-bit rounding.
    EXPECT_NEAR(centre.r, 0.299, 0.01);
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(centre.a, 1.0);
}

TEST(VSMGrayScale, UsesWholePointsAtScaleOne)
{
    auto retina = imagetest::solidImage(9, 4, gfx::Color::whiteColor())->withScale(2.0); // 4.5 x 2 points
    auto grey = VSMGrayScale::vsm_convertImageToGrayScale(retina);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->scale(), 1.0);
    // The width of 4.5 points is cut to 4, not rounded up to 5, and one pixel is drawn per point.
    EXPECT_EQ(grey->pixelWidth(), 4);
    EXPECT_EQ(grey->pixelHeight(), 2);
    EXPECT_EQ(VSMGrayScale::vsm_convertImageToGrayScale(nullptr), nullptr);
}

} // namespace
