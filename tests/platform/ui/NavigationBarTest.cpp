#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A bar on its own (as a screen may place one in its view) follows its item's
// prompt: it grows downwards by the prompt line and shrinks back without it.
TEST(NavigationBarTest, APromptGrowsTheBarFromItsTopEdgeAndPutsTitleAndButtonsBelowIt)
{
    auto bar = NavigationBar::make({0, 20, 320, 44});
    auto item = std::make_shared<NavigationItem>("Squad");
    item->setRightBarButtonItem(BarButtonItem::withTitle("Save", [] {}));
    int heightChanges = 0;
    bar->setHeightChangeHandler([&] { ++heightChanges; });
    bar->setTopItem(item, "Home", true);
    EXPECT_EQ(heightChanges, 0);
    EXPECT_FALSE(bar->showsPrompt());

    item->setPrompt("Pick the captain");

    EXPECT_EQ(heightChanges, 1);
    EXPECT_TRUE(bar->showsPrompt());
    EXPECT_EQ(bar->frame(), gfx::Rect(0, 20, 320, 74));
    EXPECT_FALSE(bar->promptLabel()->isHidden());
    EXPECT_EQ(bar->promptLabel()->text(), "Pick the captain");
    EXPECT_EQ(bar->promptLabel()->frame(), gfx::Rect(0, 0, 320, 30));
    EXPECT_EQ(bar->titleLabel()->frame().y(), 30);
    EXPECT_EQ(bar->titleLabel()->frame().height(), 44);
    EXPECT_EQ(bar->backButton()->frame().midY(), 52);
    ASSERT_NE(bar->rightView(), nullptr);
    EXPECT_EQ(bar->rightView()->frame().midY(), 52);

    // Another text keeps the height; only losing the prompt shrinks the bar.
    item->setPrompt("Pick the vice-captain");
    EXPECT_EQ(heightChanges, 1);
    EXPECT_EQ(bar->frame().height(), 74);

    bar->setTopItem(std::make_shared<NavigationItem>("Plain"), "", false);
    EXPECT_EQ(heightChanges, 2);
    EXPECT_EQ(bar->frame(), gfx::Rect(0, 20, 320, 44));
    EXPECT_TRUE(bar->promptLabel()->isHidden());
    EXPECT_EQ(bar->titleLabel()->frame().midY(), 22);

    // The item it no longer shows does not move it.
    item->setPrompt("");
    item->setPrompt("Again");
    EXPECT_EQ(bar->frame().height(), 44);
}

} // namespace
