/*
 * Checks two sides of the badge: its bulk removal from a list of views, and the size it gives
 * itself from its text and scale. The badge helper fixes the colours and a scale of 0.6, so sizes
 * are compared with one another and not with fixed numbers of points.
 */
#include "Libraries/KLCustomBadge.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<KLCustomBadge> badge(const std::string& text)
{
    return KLCustomBadge::customBadgeWithString(text, gfx::Color::whiteColor(), VSMConvert::vsm_colorWithRed(221, 145, 0),
                                                true, VSMConvert::vsm_colorWithRed(35, 30, 24), 0.6, false);
}

// An empty subclass, which shows that removal matches derived badges too and not just the exact
// class.
struct SpecialBadge : KLCustomBadge {};

TEST(KLCustomBadgeTest, RemovesOnlyBadgesAmongTheGivenViews)
{
    auto button = ui::Button::make();
    auto plain = ui::View::make();
    auto deeper = ui::View::make();
    auto nested = badge("9");
    deeper->addSubview(nested);
    button->addSubview(badge("3"));
    button->addSubview(plain);
    button->addSubview(std::make_shared<SpecialBadge>());
    button->addSubview(deeper);
    // Taken after the four views went in and compared relatively, so subviews the button might
    // hold of its own do not matter. Two of the four are badges.
    const size_t before = button->subviews().size();

    KLCustomBadge::removeCustomFromView(button->subviews());
    EXPECT_EQ(button->subviews().size(), before - 2);
    for (const auto& view : button->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<KLCustomBadge>(view));
    EXPECT_EQ(nested->superview(), deeper); // not deeper in the hierarchy

    KLCustomBadge::removeCustomFromView(button->subviews()); // none left: nothing changes
    EXPECT_EQ(button->subviews().size(), before - 2);
}

TEST(KLCustomBadgeTest, SizedToItsTextAtItsScale)
{
    auto one = badge("1");
    auto many = badge("1234");
    EXPECT_EQ(one->badgeText(), "1");
    EXPECT_FALSE(one->isUserInteractionEnabled());
    EXPECT_EQ(one->insetColor(), VSMConvert::vsm_colorWithRed(221, 145, 0));
    EXPECT_EQ(one->frame().size.height, many->frame().size.height);
    EXPECT_GT(many->frame().size.width, one->frame().size.width);
    auto big = KLCustomBadge::customBadgeWithString("1", gfx::Color::whiteColor(), gfx::Color::red(), false,
                                                    gfx::Color::black(), 1.2, false);
    // 1.2 is twice the helper's 0.6, so the height must double exactly, although the colours
    // differ as well.
    EXPECT_DOUBLE_EQ(big->frame().size.height, 2 * one->frame().size.height);
}

} // namespace
