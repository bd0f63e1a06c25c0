/*
 * Checks text measurement and the mapping of font names to installed families. Most checks compare
 * measurements with each other or with a range, because exact glyph sizes depend on the fonts
 * present. Line counts are judged from heights, taking the height of a short text as one line. The
 * final test goes through Pango itself to see which font is really loaded.
 */
#include "platform/gfx/FontMap.h"
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const char* kParagraph =
    "The manager studied the squad list twice before the derby, weighing the young striker's pace "
    "against the veteran's calm, and in the end trusted the one who had scored in training all week.";

TEST(TextLayoutTest, NarrowerWidthsWrapIntoMoreLines)
{
    const gfx::Font font = gfx::Font::systemFont(14);
    const double line = gfx::measureText("A", font).height;
    double previous = 0;
    // The widths run from wide to narrow and lie far enough apart for each step to add at least
    // one line; closer values could wrap into the same number of lines and fail the strict
    // comparison.
    for (double width : {600.0, 300.0, 200.0, 120.0, 80.0}) {
        SCOPED_TRACE(width);
        const gfx::Size size = gfx::measureText(kParagraph, font, width);
        EXPECT_LE(size.width, width);
        EXPECT_GT(size.height, previous); // strictly more lines as the width shrinks
        previous = size.height;
    }
    EXPECT_GE(gfx::measureText(kParagraph, font, 80).height, 8 * line);
}

// The colour emoji come from a font of fixed-size pictures: drawn at the
// text's size like any letter, not at the pictures' own (five times larger,
// clipped by a field's box).
TEST(TextLayoutTest, EmojiTakeTheSizeOfTheTextAroundThem)
{
    for (double points : {12.0, 20.0, 40.0}) {
        SCOPED_TRACE(points);
        const gfx::Font font = gfx::Font::systemFont(points);
        const gfx::Size four = gfx::measureText("\u26BD\U0001F525\U0001F981\U0001F3C6", font);
        // At 20 points the four pictures together must be 64 to 120 wide and at most 33 high.
        EXPECT_GE(four.width, 4 * points * 0.8);
        EXPECT_LE(four.width, 4 * points * 1.5);
        EXPECT_LE(four.height, points * 1.6 + 1);
    }
}

TEST(TextLayoutTest, ASingleLineIsAboutOneAndAFifthOfTheSize)
{
    for (double points : {10.0, 14.0, 17.0, 30.0}) {
        SCOPED_TRACE(points);
        for (const char* name : {"HelveticaNeue", "HelveticaNeue-Bold", "HelveticaNeue-CondensedBold"}) {
            const double height = gfx::measureText("Ag", gfx::Font::named(name, points)).height;
            // At 10 points the height may lie between 10.5 and 14.5.
            EXPECT_GE(height, points * 1.05) << name;
            EXPECT_LE(height, points * 1.35 + 1) << name;
        }
        // The two must agree exactly, so that a layout may use either one for the height of a
        // line.
        EXPECT_EQ(gfx::Font::systemFont(points).lineHeight(), gfx::measureText("x", gfx::Font::systemFont(points)).height);
    }
}

TEST(TextLayoutTest, NoWidthMeansOneLineUnlessTheTextBreaks)
{
    const gfx::Font font = gfx::Font::systemFont(12);
    const gfx::Size unbounded = gfx::measureText(kParagraph, font, 0);
    // A width of 0 and an infinite width both mean that there is no limit.
    EXPECT_EQ(unbounded, gfx::measureText(kParagraph, font, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(unbounded.height, gfx::measureText("A", font).height);
    EXPECT_GT(unbounded.width, 600);
    EXPECT_NEAR(gfx::measureText("one\ntwo", font).height, 2 * unbounded.height, 1);
    // Empty text takes no room at all, not the height of one empty line.
    EXPECT_EQ(gfx::measureText("", font), (gfx::Size{0, 0}));
}

// A word wider than its line is cut where the line ends, without a hyphen
// taking the room of a letter: two lines, not three.
TEST(TextLayoutTest, AWordTooLongForItsLineBreaksWithoutAHyphen)
{
    const gfx::Font font = gfx::Font::systemFont(14);
    const double line = gfx::measureText("M", font).height;
    const double half = gfx::measureText("MMMMMM", font).width;
    // The limit is exactly the width of six letters, so twelve fill two lines. A hyphen would
    // leave room for fewer letters on the first line and push the rest onto a third.
    EXPECT_NEAR(gfx::measureText("MMMMMMMMMMMM", font, half).height, 2 * line, 1);
}

TEST(TextLayoutTest, LineLimitCountsOnlyTheFirstLines)
{
    const gfx::Font font = gfx::Font::systemFont(14);
    const double one = gfx::measureText(kParagraph, font, 100, 1).height;
    const double two = gfx::measureText(kParagraph, font, 100, 2).height;
    // A limit of 0 means all lines. A limit above the real number of lines, such as the 1000
    // below, must not add any height.
    const double all = gfx::measureText(kParagraph, font, 100, 0).height;
    EXPECT_NEAR(two, 2 * one, 1);
    EXPECT_GT(all, two);
    EXPECT_EQ(gfx::measureText(kParagraph, font, 100, 1000).height, all);
}

TEST(TextLayoutTest, BoldIsWiderAndSizeScalesWidth)
{
    const gfx::Size regular = gfx::measureText("Championship", gfx::Font::named("HelveticaNeue", 20));
    const gfx::Size bold = gfx::measureText("Championship", gfx::Font::named("HelveticaNeue-Bold", 20));
    const gfx::Size condensed = gfx::measureText("Championship", gfx::Font::named("HelveticaNeue-CondensedBold", 20));
    EXPECT_GT(bold.width, regular.width);
    // The narrow family is optional; its stand-in (DejaVu condensed) is about as wide as bold.
    if (gfx::fontmap::familyFor(gfx::Font::named("HelveticaNeue-CondensedBold", 20)) == "Liberation Sans Narrow") {
        EXPECT_LT(condensed.width, bold.width);
    } else {
        EXPECT_LT(condensed.width, bold.width * 1.1);
    }
    const gfx::Size bigger = gfx::measureText("Championship", gfx::Font::named("HelveticaNeue", 40));
    // Twice the font size should give twice the width; the margin of 2 absorbs small differences
    // in letter widths between sizes.
    EXPECT_NEAR(bigger.width, 2 * regular.width, 2);
}

TEST(TextLayoutTest, FontNamesMapOntoInstalledFamilies)
{
    EXPECT_EQ(gfx::fontmap::familyFor(gfx::Font::named("HelveticaNeue", 12)), "Liberation Sans");
    EXPECT_EQ(gfx::fontmap::familyFor(gfx::Font::systemFont(12)), "Liberation Sans");
    const std::string condensed = gfx::fontmap::familyFor(gfx::Font::named("HelveticaNeue-CondensedBold", 12));
    EXPECT_TRUE(condensed == "Liberation Sans Narrow" || condensed == "DejaVu Sans Condensed") << condensed;

    // The font actually chosen is the mapped family, not whatever the system prefers.
    PangoFontDescription* description = gfx::fontmap::describe(gfx::Font::named("HelveticaNeue-Medium", 12));
    // This asks Pango for the real font, because a family name in a description is only a request
    // and another font may be loaded in its place.
    PangoFont* font = pango_context_load_font(gfx::fontmap::context(), description);
    ASSERT_TRUE(font);
    // pango_font_describe returns a new description that has to be freed here. The family name
    // read from it belongs to it, so the comparison comes before the free.
    PangoFontDescription* chosen = pango_font_describe(font);
    EXPECT_STREQ(pango_font_description_get_family(chosen), "Liberation Sans");
    pango_font_description_free(chosen);
    g_object_unref(font);
    pango_font_description_free(description);
}

} // namespace
