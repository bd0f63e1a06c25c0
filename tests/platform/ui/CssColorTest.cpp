/*
 * Checks that ui::cssColor() reads hex, rgb(), rgba() and named colours, and answers nullopt for
 * text it can't read in full.
 */
#include "platform/ui/CssColor.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(CssColor, ReadsTheFormsPagesWriteAndRefusesTheRest)
{
    struct Case {
        const char* text;
        std::optional<gfx::Color> color;
    };
    // A short hex digit is doubled, so the 8 in "#f008" becomes 88 hex, 136 of 255. A channel
    // above its range is held at full, as 300 is. Letter case and surrounding spaces don't matter,
    // but rgba() needs its alpha and the closing bracket must be there.
    for (const Case& c : std::initializer_list<Case>{
             {"#fff", gfx::Color::whiteColor()},
             {" #F0F0F0 ", gfx::Color::rgb255(240, 240, 240)},
             {"#ff000080", gfx::Color::rgb255(255, 0, 0, 128 / 255.0)},
             {"#f008", gfx::Color::rgb255(255, 0, 0, 136 / 255.0)},
             {"rgb(255,255,255)", gfx::Color::whiteColor()},
             {"RGB( 0 , 128 , 0 )", gfx::Color::rgb255(0, 128, 0)},
             {"rgb(100%, 0%, 300)", gfx::Color::rgba(1, 0, 1)},
             {"rgba(0, 0, 255, 0.5)", gfx::Color::rgba(0, 0, 1, 0.5)},
             {"White", gfx::Color::whiteColor()},
             {"whitesmoke", gfx::Color::rgb255(245, 245, 245)},
             {"#ffff", gfx::Color::whiteColor()},
             {"", std::nullopt},
             {"#ff", std::nullopt},
             {"#ggg", std::nullopt},
             {"rgb(1, 2)", std::nullopt},
             {"rgba(1, 2, 3)", std::nullopt},
             {"rgb(1, 2, x)", std::nullopt},
             {"rgb(1, 2, 3", std::nullopt},
             {"transparentish", std::nullopt},
         })
        EXPECT_EQ(ui::cssColor(c.text), c.color) << c.text;
}

} // namespace
