/*
 * Checks that installing the custom prompt makes every navigation item answer a single blank,
 * whether it was created before or after.
 */
#include "Libraries/VSMCategories/UINavigationItem/VSMCustomPrompt.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMCustomPromptTest, OnceInstalledEveryItemAnswersOneBlank)
{
    ui::NavigationItem::setPromptOfEveryItem(std::nullopt); // whatever ran before in this program
    ui::NavigationItem before("Club");
    before.setPrompt("Choose a player");
    ASSERT_EQ(before.prompt(), "Choose a player");

    VSMCustomPrompt::install();
    ui::NavigationItem after("Squad");
    EXPECT_EQ(before.prompt(), " ");
    EXPECT_EQ(after.prompt(), " ");
    after.setPrompt("Line-up");
    // The item's own prompt is stored but hidden: "Line-up" appears once the override is lifted
    // below.
    EXPECT_EQ(after.prompt(), " ");

    ui::NavigationItem::setPromptOfEveryItem(std::nullopt);
    EXPECT_EQ(after.prompt(), "Line-up");
    // Leaves the override installed for whatever runs next in this program.
    VSMCustomPrompt::install();
}

} // namespace
