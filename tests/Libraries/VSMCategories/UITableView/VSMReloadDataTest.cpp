/*
 * Checks that reloading a table adds a push transition from the bottom to its layer, with the
 * expected timing.
 */
#include "Libraries/VSMCategories/UITableView/VSMReloadData.h"

#include "tests/support/MainLoopFixture.h"

namespace {

class VSMReloadDataTest : public MainLoopTest {};

TEST_F(VSMReloadDataTest, ReloadPushesTheRowsInFromTheBottom)
{
    auto table = std::make_shared<ui::TableView>();
    table->setFrame({0, 0, 320, 400});
    VSMReloadData::vsm_reloadData(*table);
    auto transition =
        std::dynamic_pointer_cast<ui::Transition>(table->layer()->animationForKey("UITableViewReloadDataAnimationKey"));
    // Null if nothing is stored under that key or if the animation is not a transition.
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->type(), ui::Transition::Type::Push);
    EXPECT_EQ(transition->subtype(), ui::Transition::Subtype::FromBottom);
    EXPECT_EQ(transition->duration(), 0.3);
    EXPECT_EQ(transition->fillMode(), ui::FillMode::Both);
    // The curves are compared at one sample. At 0.25 easing differs from a linear curve, whereas
    // at 0.5 both would give 0.5.
    EXPECT_NEAR(transition->timingFunction().apply(0.25), ui::TimingFunction::easeInEaseOut().apply(0.25), 1e-9);
}

} // namespace
