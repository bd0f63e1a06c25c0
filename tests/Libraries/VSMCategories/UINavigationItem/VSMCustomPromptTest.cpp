#include "Libraries/VSMCategories/UINavigationItem/VSMCustomPrompt.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMCustomPromptTest, EveryItemAnswersOneBlank)
{
    ui::NavigationItem item("Club");
    EXPECT_EQ(VSMCustomPrompt::prompt(item), " ");
    item.setPrompt("Choose a player");
    EXPECT_EQ(VSMCustomPrompt::prompt(item), " ");
}

} // namespace
