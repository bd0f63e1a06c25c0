#include "Libraries/VSMCategories/UITextField/VSMSpace.h"

#include "tests/support/MainLoopFixture.h"

namespace {

class VSMSpaceTest : public MainLoopTest {};

TEST_F(VSMSpaceTest, LeftPaddingOfTheGivenWidth)
{
    for (const double width : {5.0, 12.0, 40.0}) {
        SCOPED_TRACE(width);
        auto field = std::make_shared<ui::TextField>();
        VSMSpace::vsm_addSpaceAtLeft(*field, width);
        ASSERT_TRUE(field->leftView());
        // The field places its left view; the size is ours.
        EXPECT_EQ(field->leftView()->frame().size, gfx::Size({width, width}));
        EXPECT_EQ(field->leftViewMode(), ui::TextFieldViewMode::Always);
    }
}

} // namespace
