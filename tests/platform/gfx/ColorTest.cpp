/*
 * Checks that hex strings become exact colour components or are refused with an empty optional,
 * and that clearness depends on alpha.
 */
#include "platform/gfx/Color.h"
#include "platform/gfx/Paint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct HexCase {
    std::string text;
    // Empty when the text must be refused.
    std::optional<gfx::Color> expected;
};

TEST(ColorTest, ParsesHexOrRefusesIt)
{
    // Accepted are six or eight hex digits of either case, after at most one '#'. The last pair is
    // alpha: 80 is 128, so 128 / 255.
    const HexCase cases[] = {
        {"#ff0000", gfx::Color::rgb255(255, 0, 0)},
        {"00ff00", gfx::Color::rgb255(0, 255, 0)},
        {"#0000FF", gfx::Color::rgb255(0, 0, 255)},
        {"#1a2B3c", gfx::Color::rgb255(0x1a, 0x2b, 0x3c)},
        {"#ffffff80", gfx::Color::rgb255(255, 255, 255, 128 / 255.0)},
        {"00000000", gfx::Color::rgb255(0, 0, 0, 0)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#fff", std::nullopt},
        {"#fffff", std::nullopt},
        {"#fffffff", std::nullopt},
        {"#fffffffff", std::nullopt},
        {"##ffffff", std::nullopt},
        {"#gg0000", std::nullopt},
        {"#12345z", std::nullopt},
        {" ff0000", std::nullopt},
        {"#-10000", std::nullopt},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = gfx::Color::fromHex(c.text);
        // Ends the test on a mismatch, so both optionals hold a value when they are dereferenced
        // below.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed)
            continue;
        EXPECT_DOUBLE_EQ(parsed->r, c.expected->r);
        EXPECT_DOUBLE_EQ(parsed->g, c.expected->g);
        EXPECT_DOUBLE_EQ(parsed->b, c.expected->b);
        EXPECT_DOUBLE_EQ(parsed->a, c.expected->a);
    }
}

TEST(ColorTest, ClearnessOfColoursAndPaints)
{
    EXPECT_TRUE(gfx::Color::clear().isClear());
    // Red keeps its red component here; only the alpha of 0 makes it clear.
    EXPECT_TRUE(gfx::Color::red().withAlpha(0).isClear());
    EXPECT_FALSE(gfx::Color::black().isClear());
    EXPECT_TRUE(gfx::Paint(gfx::Color::clear()).isClear());
}

} // namespace
