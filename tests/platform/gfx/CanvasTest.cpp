/*
 * Draws small scenes into an in-memory gfx::BitmapContext, takes the result with makeImage() and
 * checks single pixels of it. Sample points sit where a right and a wrong result differ, such as
 * the last pixel of a cap or the first column past a border. Contexts built with a Size and a
 * scale take drawing coordinates in points, while pixelAt() counts pixels, so positions are
 * multiplied by the scale before sampling. The later tests squeeze the canvas or a picture to
 * almost nothing, and some go to cairo directly, because a cairo error sticks to its context or
 * surface and would silence whatever is drawn afterwards.
 */
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/TextLayout.h"
#include "TestImages.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using gfx::Color;
using gfxtest::near;

// Four distinct corners of 4x4 pixels around a grey middle, at scale 1.
gfx::ImageRef framed()
{
    // The cuts at 4 and 8 split the 12 pixels into 4 + 4 + 4 each way, so caps of 4 match the
    // coloured corners exactly and the grey is what stretches.
    return gfxtest::painted(12, 12, [](int x, int y) {
        const bool left = x < 4, right = x >= 8, top = y < 4, bottom = y >= 8;
        if (left && top)
            return Color::red();
        if (right && top)
            return Color::green();
        if (left && bottom)
            return Color::blue();
        if (right && bottom)
            return Color::rgba(1, 1, 0);
        return Color::white(0.5);
    });
}

TEST(CanvasTest, StretchableImageKeepsItsCaps)
{
    // With 4-pixel caps on a 40x30 target, the corners stay 4x4 and the middle grows from 4x4 to
    // 32x22.
    const gfx::ImageRef image = framed()->resizableImage({4, 4, 4, 4});
    ASSERT_TRUE(image->isResizable());
    gfx::BitmapContext context(40, 30);
    context.drawImage(*image, context.bounds());
    const gfx::ImageRef out = context.makeImage();
    EXPECT_TRUE(near(out->pixelAt(0, 0), Color::red()));
    // (3, 3) is the innermost pixel of the top left cap; a cap drawn even one pixel too small
    // would show here.
    EXPECT_TRUE(near(out->pixelAt(3, 3), Color::red()));
    EXPECT_TRUE(near(out->pixelAt(39, 0), Color::green()));
    // The right cap starts at column 40 - 4 = 36, so this is its innermost pixel.
    EXPECT_TRUE(near(out->pixelAt(36, 3), Color::green()));
    EXPECT_TRUE(near(out->pixelAt(0, 29), Color::blue()));
    EXPECT_TRUE(near(out->pixelAt(39, 29), Color::rgba(1, 1, 0)));
    EXPECT_TRUE(near(out->pixelAt(20, 15), Color::white(0.5)));
    // A plain image stretches its corners with it.
    gfx::BitmapContext plain(40, 30);
    plain.drawImage(*framed(), plain.bounds());
    // Without caps the picture grows 40 / 12 = 3.33 times across and 2.5 times down, so pixel (6,
    // 6) comes from about (1.9, 2.6) in the source, still inside the red corner. With caps the
    // same pixel would lie past the 4-pixel corner and be grey.
    EXPECT_TRUE(near(plain.makeImage()->pixelAt(6, 6), Color::red()));
}

TEST(CanvasTest, RetinaCapsAreInPoints)
{
    // 24x24 pixels at scale 2 with 2-point caps: corners of 4 pixels each.
    const gfx::ImageRef image = framed()->scaledToPixelSize(24, 24, 2.0)->resizableImage({2, 2, 2, 2});
    // 30x20 points at scale 2 give a target of 60x40 pixels, which is why the last pixel sampled
    // below is (59, 39).
    gfx::BitmapContext context(gfx::Size{30, 20}, 2.0);
    context.drawImage(*image, context.bounds());
    const gfx::ImageRef out = context.makeImage();
    EXPECT_EQ(out->pixelWidth(), 60);
    EXPECT_TRUE(near(out->pixelAt(0, 0), Color::red()));
    EXPECT_TRUE(near(out->pixelAt(59, 39), Color::rgba(1, 1, 0)));
    EXPECT_TRUE(near(out->pixelAt(30, 20), Color::white(0.5)));
}

TEST(CanvasTest, GroupOpacityCompositesOnce)
{
    gfx::BitmapContext context(20, 10);
    // Both fills land in the group at full strength, and the opacity is applied once, to the
    // finished group, when it is popped.
    context.pushGroup();
    context.fillRect({0, 0, 20, 10}, Color::red());
    context.fillRect({0, 0, 10, 10}, Color::blue()); // overlaps: the red must not show through
    context.popGroup(0.5);
    const gfx::ImageRef out = context.makeImage();
    // Had each fill been faded by itself, blue over red would end with alpha 0.5 + 0.5 * 0.5 =
    // 0.75 and a red tint, instead of plain blue at 0.5.
    EXPECT_TRUE(near(out->pixelAt(5, 5), Color::blue().withAlpha(0.5)));
    EXPECT_TRUE(near(out->pixelAt(15, 5), Color::red().withAlpha(0.5)));
}

TEST(CanvasTest, ClipToMaskHoldsUntilRestore)
{
    // One opaque and one clear pixel: stretched over the 20-pixel width, the mask lets paint
    // through on the left half and stops it on the right. The samples at x = 3 and x = 16 keep
    // well away from the seam at 10.
    const gfx::ImageRef mask = gfxtest::painted(2, 1, [](int x, int) { return x == 0 ? Color::black() : Color::clear(); });
    gfx::BitmapContext context(20, 10);
    context.save();
    // The clip belongs to the state saved just before, so the restore() below is what ends it.
    context.clipToMask(*mask, context.bounds(), gfx::MaskMode::Alpha);
    context.fillRect(context.bounds(), Color::green());
    context.restore();
    context.fillRect({0, 8, 20, 2}, Color::blue()); // after restore: not masked
    const gfx::ImageRef out = context.makeImage();
    EXPECT_TRUE(near(out->pixelAt(3, 3), Color::green()));
    EXPECT_EQ(out->pixelAt(16, 3).a, 0);
    // Column 16 lies in the masked half, so blue here proves that the clip is gone.
    EXPECT_TRUE(near(out->pixelAt(16, 9), Color::blue()));
}

TEST(CanvasTest, PopGroupMaskedUsesTheMask)
{
    // The same idea turned upright: over 10 rows, the top five are let through and the bottom five
    // are held back.
    const gfx::ImageRef mask = gfxtest::painted(1, 2, [](int, int y) { return y == 0 ? Color::black() : Color::clear(); });
    gfx::BitmapContext context(10, 10);
    context.pushGroup();
    context.fillRect(context.bounds(), Color::red());
    context.popGroupMasked(*mask, {0, 0, 10, 10}, gfx::MaskMode::Alpha, 0.5);
    const gfx::ImageRef out = context.makeImage();
    // Mask and opacity multiply: 1 * 0.5 leaves the red at half alpha, while at row 8 the factor
    // is 0 * 0.5 = 0.
    EXPECT_TRUE(near(out->pixelAt(5, 1), Color::red().withAlpha(0.5)));
    EXPECT_EQ(out->pixelAt(5, 8).a, 0);
}

TEST(CanvasTest, UnbalancedRestoreIsHarmless)
{
    gfx::BitmapContext context(4, 4);
    // There is no matching save(). The call must neither fail the context nor lose its state, or
    // the fill that follows would leave no red.
    context.restore();
    context.fillRect(context.bounds(), Color::red());
    EXPECT_TRUE(near(context.makeImage()->pixelAt(1, 1), Color::red()));
}

TEST(CanvasTest, PatternPaintTilesTheImage)
{
    const gfx::ImageRef tile = gfxtest::painted(2, 1, [](int x, int) { return x == 0 ? Color::red() : Color::blue(); });
    gfx::BitmapContext context(8, 2);
    // The 2x1 tile repeats both ways from the origin, so a pixel's colour follows x mod 2: column
    // 5 is blue and column 6 red. Row 1 lies below the tile's single row and shows the vertical
    // repeat.
    context.fillRect(context.bounds(), gfx::Paint::patternImage(tile));
    const gfx::ImageRef out = context.makeImage();
    EXPECT_TRUE(near(out->pixelAt(0, 0), Color::red()));
    EXPECT_TRUE(near(out->pixelAt(5, 1), Color::blue()));
    EXPECT_TRUE(near(out->pixelAt(6, 1), Color::red()));
}

TEST(CanvasTest, TransformsMoveTheDrawing)
{
    gfx::BitmapContext context(gfx::Size{20, 20}, 2.0);
    context.save();
    // Moves the 5x5 square to 10..15 points across, which is pixels 20..30 by 0..10, so (25, 5) is
    // its middle. If the move were lost, the square would cover (5, 5) instead.
    context.concatTransform(gfx::AffineTransform::translation(10, 0));
    context.fillRect({0, 0, 5, 5}, Color::red());
    context.restore();
    const gfx::ImageRef out = context.makeImage();
    EXPECT_EQ(out->pixelAt(5, 5).a, 0);
    EXPECT_TRUE(near(out->pixelAt(25, 5), Color::red())); // 10 points = 20 pixels
    // After the restore the transform is the scale of 2, not the identity: the context's own
    // points-to-pixels scale is part of what transform() reports.
    EXPECT_EQ(context.transform(), gfx::AffineTransform::scale(2, 2));
}

TEST(CanvasTest, BorderLiesInsideTheRect)
{
    gfx::BitmapContext context(20, 20);
    // A line centred on the rect's edge would have half its width cut off by the canvas and reach
    // column 0 only. Paint in column 1 and none in column 2 shows that the full 2 pixels lie
    // inside.
    context.strokeRect({0, 0, 20, 20}, 2, Color::blue());
    const gfx::ImageRef out = context.makeImage();
    EXPECT_TRUE(near(out->pixelAt(0, 10), Color::blue()));
    EXPECT_TRUE(near(out->pixelAt(1, 10), Color::blue()));
    EXPECT_EQ(out->pixelAt(2, 10).a, 0);
    EXPECT_TRUE(near(out->pixelAt(19, 19), Color::blue()));
}

TEST(CanvasTest, RoundedFillLeavesCornersClear)
{
    gfx::BitmapContext context(20, 20);
    context.fillRoundedRect(context.bounds(), 6, Color::red());
    const gfx::ImageRef out = context.makeImage();
    // The corner's arc is centred on (6, 6) with radius 6. Even the nearest point of the first
    // pixel, (1, 1), is 5 * 1.41 = 7.07 away, so the pixel gets no partial edge coverage and its
    // alpha can be compared with exactly 0.
    EXPECT_EQ(out->pixelAt(0, 0).a, 0);
    EXPECT_TRUE(near(out->pixelAt(10, 0), Color::red()));
}

TEST(CanvasTest, GradientRunsFromStartToEnd)
{
    gfx::BitmapContext context(10, 100);
    // With no direction given the colours run from top to bottom. Pixel centres never sit quite on
    // the ends: row 0 is at 0.5 / 100 = 0.005 and row 50 at 0.505, hence the wider tolerance of
    // 0.02.
    context.drawGradient(gfx::Gradient::linear({Color::black(), Color::whiteColor()}), context.bounds());
    const gfx::ImageRef out = context.makeImage();
    EXPECT_TRUE(near(out->pixelAt(5, 0), Color::black(), 0.02));
    EXPECT_TRUE(near(out->pixelAt(5, 50), Color::white(0.5), 0.02));
    EXPECT_TRUE(near(out->pixelAt(5, 99), Color::whiteColor(), 0.02));

    const gfx::Gradient three = gfx::Gradient::linear({Color::red(), Color::green(), Color::blue()});
    // Must hold before stops[1] is read below, so it ends the test on failure.
    ASSERT_EQ(three.stops.size(), 3u);
    // Without locations the stops are spread evenly, which puts the middle one of three at 0.5;
    // locations that are passed in are kept as given.
    EXPECT_DOUBLE_EQ(three.stops[1].location, 0.5);
    EXPECT_DOUBLE_EQ(gfx::Gradient::linear({Color::red(), Color::blue()}, {0.2, 0.4}).stops[1].location, 0.4);
}

TEST(CanvasTest, ContentModeDrawingAndFadedImages)
{
    const gfx::ImageRef image = gfxtest::solid(4, 4, Color::red());
    gfx::BitmapContext context(20, 20);
    // Center keeps the picture at 4x4 and puts it at 8..12 both ways, so (10, 10) is inside it. A
    // picture stretched to the bounds would reach (2, 2) as well.
    context.drawImage(*image, context.bounds(), gfx::ContentMode::Center, 0.5);
    const gfx::ImageRef out = context.makeImage();
    EXPECT_EQ(out->pixelAt(2, 2).a, 0);
    EXPECT_TRUE(near(out->pixelAt(10, 10), Color::red().withAlpha(0.5)));
}

// The columns of a picture that carry any paint.
std::pair<int, int> inkColumns(const gfx::Image& image)
{
    // Starting from an impossible range makes a blank picture come back as {width, -1}, with first
    // greater than last, which callers can test for. Both ends are inclusive, and pixels with an
    // alpha of 0.3 or less, such as faint glyph edges, do not count.
    int first = image.pixelWidth(), last = -1;
    for (int x = 0; x < image.pixelWidth(); ++x)
        for (int y = 0; y < image.pixelHeight(); ++y)
            if (image.pixelAt(x, y).a > 0.3) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(CanvasTest, TextIsDrawnWhereItsAlignmentSays)
{
    gfx::TextStyle style;
    style.font = gfx::Font::boldSystemFont(14);
    style.color = Color::black();
    for (auto alignment : {gfx::TextAlignment::Left, gfx::TextAlignment::Center, gfx::TextAlignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        style.alignment = alignment;
        gfx::BitmapContext context(200, 30);
        context.drawText("Goal", context.bounds(), style);
        const auto [first, last] = inkColumns(*context.makeImage());
        // Catches a blank picture, for which first is 200 and last is -1, before the positions are
        // judged.
        ASSERT_LT(first, last);
        if (alignment == gfx::TextAlignment::Left) {
            EXPECT_LT(first, 5);
        } else if (alignment == gfx::TextAlignment::Right) {
            EXPECT_GT(last, 194);
        } else {
            // The middle of the ink may miss the middle of the 200-pixel box by 4 pixels, since
            // glyphs do not fill their advance widths evenly.
            EXPECT_NEAR((first + last) / 2.0, 100, 4);
        }
    }
}

TEST(CanvasTest, TruncatedTextStaysInsideItsWidth)
{
    gfx::TextStyle style;
    style.font = gfx::Font::systemFont(14);
    style.lineBreakMode = gfx::LineBreakMode::TruncateTail;
    // The canvas is far wider than the 80-point box, so text running over the box would leave ink
    // that can be seen instead of being cut off by the canvas edge.
    gfx::BitmapContext context(300, 30);
    context.drawText("A name far too long for the little box it has to fit in", {0, 0, 80, 30}, style);
    const auto [first, last] = inkColumns(*context.makeImage());
    // Also fails when nothing was drawn, because first is then 300.
    EXPECT_LT(first, 5);
    EXPECT_LE(last, 80);
}

// A label without a line limit (a support answer) wraps its text over the
// lines its box holds, its default tail truncation notwithstanding: ink near
// the box's top and near its bottom, where one centred line leaves none.
TEST(CanvasTest, TextWithoutALineLimitWrapsOverTheLinesItsBoxHolds)
{
    gfx::TextStyle style;
    style.font = gfx::Font::systemFont(12);
    style.color = Color::black();
    // Zero means no limit on the number of lines, as does the 0 passed to measureText() below.
    style.numberOfLines = 0;
    style.verticalAlignment = gfx::VerticalAlignment::Center;
    const std::string answer = "Check your connection and open the game again.";
    const gfx::Size needed = gfx::measureText(answer, style.font, 240, 0);
    // Makes sure that the text really needs more than one line at this width; if it fitted on one,
    // the checks below would say nothing about wrapping.
    ASSERT_GT(needed.height, gfx::measureText(answer, style.font).height * 1.5) << "two lines in 240 points";
    gfx::BitmapContext context(int(needed.width), int(needed.height));
    context.drawText(answer, context.bounds(), style);
    const auto image = context.makeImage();
    // Looks at rows from..to - 1 and stops at the first inked pixel. The width is cut to an int
    // just as for the context, so x stays inside the picture.
    auto inkInRows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < int(needed.width); ++x)
                if (image->pixelAt(x, y).a > 0.3)
                    return true;
        return false;
    };
    // A fifth is thin enough to miss a single centred line: in a box 30 high, a line of 15 covers
    // about 7.5 to 22.5, while the strips are rows 0..5 and 24..29.
    const int fifth = int(needed.height) / 5;
    EXPECT_TRUE(inkInRows(0, fifth)) << "the first line at the top";
    EXPECT_TRUE(inkInRows(int(needed.height) - fifth, int(needed.height))) << "the second line at the bottom";
}

TEST(CanvasTest, TextIsTheSameOnEveryDrawing)
{
    gfx::TextStyle style;
    style.font = gfx::Font::named("HelveticaNeue-CondensedBold", 16);
    style.shadowColor = Color::white(1, 0.5);
    // Each call builds its own context, so nothing on the canvas carries over, and comparing the
    // encoded PNG bytes leaves no tolerance for a differing pixel.
    auto draw = [&] {
        gfx::BitmapContext context(gfx::Size{120, 40}, 2.0);
        context.drawText("Kolvane 2-1", context.bounds(), style);
        return context.makeImage()->encodePNG();
    };
    EXPECT_EQ(draw(), draw());
}

// A space squeezed to nothing (a scale of 0, a view popping from nothing)
// or placed by a number that is not finite covers no pixel: what is drawn
// in it is not drawn, and the canvas draws on after the matching restore.
TEST(CanvasTest, ASpaceSqueezedToNothingDrawsNothingAndTheCanvasDrawsOn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each entry leaves a matrix that cannot be inverted or holds a NaN. One zero factor is
    // enough: scale(1, 0) keeps x but has the determinant 1 * 0 = 0.
    const std::vector<std::pair<const char*, std::function<void(gfx::Canvas&)>>> squeezes = {
        {"concat scale 0", [](gfx::Canvas& c) { c.concatTransform(gfx::AffineTransform::scale(0, 0)); }},
        {"concat flat", [](gfx::Canvas& c) { c.concatTransform(gfx::AffineTransform::scale(1, 0)); }},
        {"set scale 0", [](gfx::Canvas& c) { c.setTransform(gfx::AffineTransform::scale(0, 2)); }},
        {"scale 0", [](gfx::Canvas& c) { c.scale(0, 1); }},
        {"translate nan", [nan](gfx::Canvas& c) { c.translate(nan, 0); }},
        {"rotate nan", [nan](gfx::Canvas& c) { c.rotate(nan); }},
        {"set nan", [nan](gfx::Canvas& c) { c.setTransform({1, 0, 0, nan, 0, 0}); }},
    };
    for (const auto& [name, squeeze] : squeezes) {
        SCOPED_TRACE(name);
        gfx::BitmapContext context(20, 10);
        // Saved before the squeeze, so that restore() brings back a usable transform for the blue
        // fill.
        context.save();
        squeeze(context);
        context.fillRect({0, 0, 20, 10}, Color::red());
        context.restore();
        // Covers the right half only, so (5, 5) still shows whatever the squeezed red fill left
        // there.
        context.fillRect({10, 0, 10, 10}, Color::blue());
        const gfx::ImageRef out = context.makeImage();
        EXPECT_EQ(out->pixelAt(5, 5).a, 0);
        EXPECT_TRUE(near(out->pixelAt(15, 5), Color::blue()));
    }
}

// A menu button's picture (396 x 90 pixels) as a frame draws it while the
// button grows from nothing: 0.009 x 0.002 points, shrunk some 44,000 times,
// more than the image rasteriser's fixed point holds.
const gfx::Rect kSliver{10, 10, 0.009, 0.002};
// At scale 2 the 396x90 pixels measure 198x45 points, the size the tiled case below divides by.
gfx::ImageRef menuPicture() { return gfxtest::solid(396, 90, Color::rgba(0.2, 0.5, 0.1, 0.8), 2.0); }

// What the canvas guards against, in the library itself: painting such a
// picture fails the target surface, and every context made on it later is
// born failed (a frame buffer kept from frame to frame never draws again).
TEST(CanvasTest, TheRasteriserFailsItsTargetForGoodOnAPictureShrunkPastItsFixedPoint)
{
    const gfx::ImageRef picture = menuPicture();
    // Plain cairo calls, so that nothing in gfx::Canvas steps in between.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, kSliver.x(), kSliver.y(), kSliver.width(), kSliver.height());
    cairo_clip(cr);
    cairo_translate(cr, kSliver.x(), kSliver.y());
    // Maps the whole picture onto the sliver: 0.009 / 396 is about 0.000023 across, and about the
    // same down.
    cairo_scale(cr, kSliver.width() / picture->pixelWidth(), kSliver.height() / picture->pixelHeight());
    cairo_set_source_surface(cr, picture->surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The context is already destroyed here, so this error is held by the surface itself.
    EXPECT_EQ(cairo_surface_status(target), CAIRO_STATUS_NO_MEMORY);
    // cairo_create() hands back a context in an error state rather than null, so it still has to
    // be destroyed.
    cairo_t* next = cairo_create(target);
    EXPECT_NE(cairo_status(next), CAIRO_STATUS_SUCCESS);
    cairo_destroy(next);
    cairo_surface_destroy(target);
}

// The canvas leaves out a picture shrunk that far (it covers less than a
// pixel) however it is drawn, and its target draws on.
TEST(CanvasTest, APictureShrunkIntoASliverOfAPixelIsLeftOutAndTheCanvasDrawsOn)
{
    const gfx::ImageRef picture = menuPicture();
    const std::vector<std::pair<const char*, std::function<void(gfx::Canvas&)>>> draws = {
        {"stretched", [&](gfx::Canvas& c) { c.drawImage(*picture, kSliver); }},
        {"faded", [&](gfx::Canvas& c) { c.drawImage(*picture, kSliver, gfx::BlendMode::Normal, 0.5); }},
        {"with caps", [&](gfx::Canvas& c) { c.drawImage(*picture->resizableImage({0, 2, 0, 2}), kSliver); }},
        {"tiled", [&](gfx::Canvas& c) {
             // A pattern has no target rect of its own, so the transform does the shrinking:
             // 198x45 points land on the sliver. The save and restore in the loop below undo it.
             c.translate(kSliver.x(), kSliver.y());
             c.scale(kSliver.width() / 198, kSliver.height() / 45);
             c.fillRect({0, 0, 198, 45}, gfx::Paint::patternImage(picture));
         }},
        {"masked", [&](gfx::Canvas& c) {
             // The fill covers the whole canvas, but the shrunken mask bounds it; the inner
             // restore ends that clip.
             c.save();
             c.clipToMask(*picture, kSliver);
             c.fillRect({0, 0, 40, 40}, Color::red());
             c.restore();
         }},
    };
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        gfx::BitmapContext context(40, 40);
        context.save();
        draw(context);
        context.restore();
        // Asks the surface rather than the context, since a failed surface would spoil later
        // contexts too.
        EXPECT_EQ(cairo_surface_status(cairo_get_target(context.cairo())), CAIRO_STATUS_SUCCESS);
        context.fillRect({20, 20, 10, 10}, Color::blue());
        EXPECT_TRUE(near(context.makeImage()->pixelAt(25, 25), Color::blue()));
    }
}

// A context that failed (here by a transform that cannot be undone) draws
// pictures as nothing, and leaves nothing behind for the leak checker.
TEST(CanvasTest, AFailedContextDrawsPicturesAsNothingAndKeepsNothing)
{
    const gfx::ImageRef picture = menuPicture();
    gfx::BitmapContext context(40, 40);
    context.fillRect({0, 0, 40, 40}, Color::red());
    // Goes to cairo directly, past the canvas's own handling of such transforms, to put the
    // context into an error state that restore() cannot clear.
    cairo_scale(context.cairo(), 0, 0);
    ASSERT_EQ(cairo_status(context.cairo()), CAIRO_STATUS_INVALID_MATRIX);
    context.drawImage(*picture, {0, 0, 40, 40});
    context.drawImage(*picture->resizableImage({0, 2, 0, 2}), {0, 0, 40, 40});
    // The red was painted before the failure, and the surface can still be read. The pictures
    // cover the whole canvas in another colour, so red here means that neither was drawn.
    EXPECT_TRUE(near(context.makeImage()->pixelAt(20, 20), Color::red()));
}

} // namespace
