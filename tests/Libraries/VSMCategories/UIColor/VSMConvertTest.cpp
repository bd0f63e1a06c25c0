#include "Libraries/VSMCategories/UIColor/MyColor.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"

#include <gtest/gtest.h>

namespace {

void expectColor(const gfx::Color& c, double r, double g, double b, double a)
{
    EXPECT_NEAR(c.r, r, 1e-9);
    EXPECT_NEAR(c.g, g, 1e-9);
    EXPECT_NEAR(c.b, b, 1e-9);
    EXPECT_NEAR(c.a, a, 1e-9);
}

TEST(VSMConvertTest, HexStrings)
{
    struct Case {
        const char* text;
        unsigned value;
    } cases[] = {
        {"#ff0000", 0xff0000},
        {"#00FF00", 0x00ff00},
        {"#0000ff", 0x0000ff},
        {"#123456", 0x123456},
        // The first character is skipped whatever it is: six digits without
        // the hash sign lose their first digit.
        {"ff0000", 0xf0000},
        {"x2a7f10", 0x2a7f10},
        // Reading stops at the first character that is not a hex digit.
        {"#12345g", 0x12345},
        {"#ab cd", 0xab},
        {"#", 0},
        {"", 0},
        {"#zzzzzz", 0},
        // Longer numbers keep their low bits (the colour uses 24 of them).
        {"#1122334455", 0x22334455},
        // Not ASCII: black.
        {"#ff\xc3\xa9", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VSMConvert::vsm_hexValueOfString(c.text), c.value);
        const gfx::Color colour = VSMConvert::vsm_colorWithHexString(c.text);
        expectColor(colour, ((c.value >> 16) & 0xff) / 255.0, ((c.value >> 8) & 0xff) / 255.0, (c.value & 0xff) / 255.0,
                    1.0);
    }
}

TEST(VSMConvertTest, PureRedAndTheHashlessReading)
{
    expectColor(VSMConvert::vsm_colorWithHexString("#ff0000"), 1, 0, 0, 1);
    expectColor(VSMConvert::vsm_colorWithHexString("ff0000"), 15 / 255.0, 0, 0, 1);
    expectColor(VSMConvert::vsm_colorWithHexString("#ff0000", 0.25), 1, 0, 0, 0.25);
}

TEST(VSMConvertTest, PackedIntegersIgnoreHigherBits)
{
    expectColor(VSMConvert::vsm_colorWithHex(0xAB123456u), 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1);
    expectColor(VSMConvert::vsm_colorWithHex(0xffffff, 0.5), 1, 1, 1, 0.5);
    expectColor(VSMConvert::vsm_colorWithHex(0), 0, 0, 0, 1);
}

TEST(VSMConvertTest, ComponentsOn255Scale)
{
    expectColor(VSMConvert::vsm_colorWithRed(255, 127.5, 0), 1, 0.5, 0, 1);
    expectColor(VSMConvert::vsm_colorWithRed(221, 145, 0), 221 / 255.0, 145 / 255.0, 0, 1);
}

TEST(VSMConvertTest, MatchResultColours)
{
    expectColor(MyColor::MyRedColor(), 0.8, 0.2, 0.2, 1);
    expectColor(MyColor::MyGreenColor(), 0.2, 0.4, 0.2, 1);
}

} // namespace
