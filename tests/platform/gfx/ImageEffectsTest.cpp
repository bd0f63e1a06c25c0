/*
 * Checks the image effects by running them on small pictures of known colours and reading single
 * pixels of the result. The inputs are solid or painted pixel by pixel, so each expected value can
 * be worked out by hand. Sources with a scale of 2 also show that an effect keeps the scale.
 * Sample points are kept away from edges where neighbouring colours could blend.
 */
#include "platform/gfx/ImageEffects.h"
#include "TestImages.h"

#include <gtest/gtest.h>

namespace {

using gfx::Color;
using gfxtest::near;

TEST(ImageEffectsTest, MaskModesDecideWhatShows)
{
    const gfx::ImageRef image = gfxtest::solid(4, 4, Color::red());
    // Left half white, right half black; a transparent bottom row.
    const gfx::ImageRef mask = gfxtest::painted(4, 4, [](int x, int y) {
        if (y == 3)
            return Color::clear();
        return x < 2 ? Color::whiteColor() : Color::black();
    });
    struct Case {
        gfx::MaskMode mode;
        double whiteShows, blackShows, transparentShows;
    };
    // Each row holds the alpha expected under the white, black and clear parts of the mask. A
    // clear part counts as dark for Luminance, so its inverse shows the image there. Alpha ignores
    // colour, so opaque black shows the image just as white does.
    const Case cases[] = {
        {gfx::MaskMode::Luminance, 1, 0, 0},
        {gfx::MaskMode::InverseLuminance, 0, 1, 1},
        {gfx::MaskMode::Alpha, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        const gfx::ImageRef out = gfx::maskImage(*image, *mask, c.mode);
        ASSERT_TRUE(out);
        EXPECT_NEAR(out->pixelAt(0, 0).a, c.whiteShows, 0.01);
        EXPECT_NEAR(out->pixelAt(3, 1).a, c.blackShows, 0.01);
        EXPECT_NEAR(out->pixelAt(0, 3).a, c.transparentShows, 0.01);
        // InverseLuminance hides this pixel, and a fully clear pixel has no colour worth
        // comparing.
        if (out->pixelAt(0, 0).a > 0) {
            EXPECT_TRUE(near(out->pixelAt(0, 0), Color::red()));
        }
    }
}

TEST(ImageEffectsTest, MaskIsStretchedOverTheImage)
{
    const gfx::ImageRef image = gfxtest::solid(40, 40, Color::blue(), 2.0);
    const gfx::ImageRef mask = gfxtest::painted(2, 1, [](int x, int) { return x == 0 ? Color::whiteColor() : Color::black(); });
    const gfx::ImageRef out = gfx::maskImage(*image, *mask, gfx::MaskMode::Luminance);
    EXPECT_EQ(out->scale(), 2.0);
    EXPECT_EQ(out->pixelWidth(), 40);
    // The two mask pixels each cover half of the 40 columns. Columns 2 and 37 are far from the
    // middle, where stretching may mix white and black.
    EXPECT_NEAR(out->pixelAt(2, 20).a, 1, 0.01);
    EXPECT_NEAR(out->pixelAt(37, 20).a, 0, 0.01);
}

TEST(ImageEffectsTest, GreyscaleIsOpaqueLuminance)
{
    const gfx::ImageRef image = gfxtest::painted(4, 1, [](int x, int) {
        const Color colors[] = {Color::red(), Color::green(), Color::whiteColor(), Color::clear()};
        return colors[x];
    }, 2.0);
    const gfx::ImageRef grey = gfx::greyscaleImage(*image);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->scale(), 2.0);
    // Red and green weigh differently in luminance: full red gives 0.299 and full green 0.587.
    // near() compares alpha as well, so these lines also check that the result is opaque.
    EXPECT_TRUE(near(grey->pixelAt(0, 0), Color::white(0.299), 0.01));
    EXPECT_TRUE(near(grey->pixelAt(1, 0), Color::white(0.587), 0.01));
    EXPECT_TRUE(near(grey->pixelAt(2, 0), Color::whiteColor(), 0.01));
    // Transparent parts come out black.
    EXPECT_TRUE(near(grey->pixelAt(3, 0), Color::black(), 0.01));
}

TEST(ImageEffectsTest, MultiplyDarkensByTheOtherColour)
{
    gfx::BitmapContext context(2, 1);
    context.fillRect(context.bounds(), Color::rgba(1, 0.5, 0.5));
    const gfx::ImageRef top = gfxtest::painted(2, 1, [](int x, int) {
        return x == 0 ? Color::rgba(0.5, 1, 0.2) : Color::rgba(0, 0, 0, 0);
    });
    context.drawImage(*top, context.bounds(), gfx::BlendMode::Multiply);
    const gfx::ImageRef out = context.makeImage();
    // Each component is the product of the two: 1 * 0.5, 0.5 * 1 and 0.5 * 0.2 = 0.1.
    EXPECT_TRUE(near(out->pixelAt(0, 0), Color::rgba(0.5, 0.5, 0.1)));
    // Over a transparent source the destination stays as it was.
    EXPECT_TRUE(near(out->pixelAt(1, 0), Color::rgba(1, 0.5, 0.5)));
}

TEST(ImageEffectsTest, TintKeepsShapeAndShading)
{
    const gfx::ImageRef image = gfxtest::painted(3, 1, [](int x, int) {
        const Color colors[] = {Color::whiteColor(), Color::white(0.5), Color::clear()};
        return colors[x];
    });
    const gfx::ImageRef tinted = gfx::tintImage(*image, Color::rgba(0, 0.8, 1));
    EXPECT_TRUE(near(tinted->pixelAt(0, 0), Color::rgba(0, 0.8, 1)));
    // Mid grey halves the tint: 0.8 * 0.5 = 0.4 and 1 * 0.5 = 0.5. White above gives the tint
    // unchanged.
    EXPECT_TRUE(near(tinted->pixelAt(1, 0), Color::rgba(0, 0.4, 0.5)));
    EXPECT_EQ(tinted->pixelAt(2, 0).a, 0);
}

TEST(ImageEffectsTest, RoundCornersClearTheCorners)
{
    const gfx::ImageRef image = gfxtest::solid(40, 40, Color::red(), 2.0);
    const gfx::ImageRef round = gfx::roundCorners(*image, 8);
    EXPECT_EQ(round->pixelAt(0, 0).a, 0);
    EXPECT_EQ(round->pixelAt(39, 0).a, 0);
    EXPECT_EQ(round->pixelAt(0, 39).a, 0);
    EXPECT_EQ(round->pixelAt(39, 39).a, 0);
    // The middle of the top edge must stay solid, so that only the corners are cut.
    EXPECT_TRUE(near(round->pixelAt(20, 0), Color::red()));
    EXPECT_TRUE(near(round->pixelAt(20, 20), Color::red()));
}

TEST(ImageEffectsTest, StackPutsLaterImagesOnTop)
{
    const gfx::ImageRef bottom = gfxtest::solid(10, 10, Color::red());
    const gfx::ImageRef top = gfxtest::solid(4, 4, Color::blue());
    // The null entry is skipped. With no size given the result is 10 x 10, and the 4 x 4 image is
    // centred over pixels 3 to 6, so (5, 5) is blue while (0, 0) still shows red.
    const gfx::ImageRef centred = gfx::stackImages({bottom, nullptr, top});
    ASSERT_TRUE(centred);
    EXPECT_EQ(centred->size(), (gfx::Size{10, 10}));
    EXPECT_TRUE(near(centred->pixelAt(0, 0), Color::red()));
    EXPECT_TRUE(near(centred->pixelAt(5, 5), Color::blue()));

    // With a size given, each image is stretched to fill it, so the small blue one now reaches the
    // corner. 20 points at scale 2 make 40 pixels.
    const gfx::ImageRef filled = gfx::stackImages({bottom, top}, {20, 20}, 2.0);
    EXPECT_EQ(filled->pixelWidth(), 40);
    EXPECT_TRUE(near(filled->pixelAt(0, 0), Color::blue()));

    // An empty list with a size gives a clear image, not null.
    const gfx::ImageRef empty = gfx::stackImages({}, {5, 5}, 1.0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->pixelWidth(), 5);
    EXPECT_EQ(empty->argbAt(2, 2), 0u);
}

} // namespace
