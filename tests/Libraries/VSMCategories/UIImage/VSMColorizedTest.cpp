/*
 * Checks tinting an image with a colour: brightness becomes the strength of the colour,
 * transparent areas stay transparent, and the result has one pixel per point. Small images are
 * drawn in memory and read back pixel by pixel.
 */
#include "Libraries/VSMCategories/UIImage/VSMColorized.h"

#include "tests/Libraries/ImageTestHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMColorized, KeepsShapeAndShadingInTheColour)
{
    // White and mid-grey halves, a transparent bottom row.
    gfx::BitmapContext context(4, 4, 1.0);
    context.fillRect({{0, 0}, {2, 3}}, gfx::Color::whiteColor());
    // Mid-grey should tint to half strength: 0.5 of blue's 1.0 gives the 0.5 expected at (3, 0),
    // while white gives full blue.
    context.fillRect({{2, 0}, {2, 3}}, gfx::Color::white(0.5));
    auto tinted = VSMColorized::vsm_colorizedImage(context.makeImage(), gfx::Color::blue());
    ASSERT_TRUE(tinted);

    const gfx::Color light = tinted->pixelAt(0, 0);
    const gfx::Color shaded = tinted->pixelAt(3, 0);
    EXPECT_NEAR(light.b, 1.0, 0.01);
    EXPECT_NEAR(light.r, 0.0, 0.01);
    EXPECT_NEAR(shaded.b, 0.5, 0.02);
    EXPECT_NEAR(shaded.g, 0.0, 0.01);
    EXPECT_TRUE(tinted->pixelAt(1, 3).isClear()) << "no colour where the image has none";
}

TEST(VSMColorized, DrawsOnePixelPerPointAtScaleOne)
{
    // 20 x 10 pixels at scale 2 measure 10 x 5 points, so the tinted image is 10 x 5 pixels at
    // scale 1.
    auto retina = imagetest::solidImage(20, 10, gfx::Color::whiteColor())->withScale(2.0);
    auto tinted = VSMColorized::vsm_colorizedImage(retina, gfx::Color::green());
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->scale(), 1.0);
    EXPECT_EQ(tinted->pixelWidth(), 10);
    EXPECT_EQ(tinted->pixelHeight(), 5);
    EXPECT_EQ(VSMColorized::vsm_colorizedImage(nullptr, gfx::Color::green()), nullptr);
}

} // namespace
