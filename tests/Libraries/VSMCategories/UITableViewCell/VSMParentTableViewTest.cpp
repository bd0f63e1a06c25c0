/*
 * Checks the search for the table that contains a cell, which climbs the chain of superviews and
 * gives null when it ends without one.
 */
#include "Libraries/VSMCategories/UITableViewCell/VSMParentTableView.h"

#include "tests/support/MainLoopFixture.h"

namespace {

class VSMParentTableViewTest : public MainLoopTest {};

TEST_F(VSMParentTableViewTest, FindsTheTableUpTheSuperviews)
{
    auto table = std::make_shared<ui::TableView>();
    // The wrapper keeps the table from being the cell's direct superview, so looking one level up
    // would not find it.
    auto wrapper = ui::View::make();
    auto cell = std::make_shared<ui::TableViewCell>();
    table->addSubview(wrapper);
    wrapper->addSubview(cell);
    EXPECT_EQ(VSMParentTableView::vsm_parentTableView(*cell), table);
    EXPECT_TRUE(VSMParentTableView::vsm_checkCellSuperView(*cell));
}

TEST_F(VSMParentTableViewTest, NoTableGivesNothing)
{
    auto alone = std::make_shared<ui::TableViewCell>();
    EXPECT_EQ(VSMParentTableView::vsm_parentTableView(*alone), nullptr);
    EXPECT_FALSE(VSMParentTableView::vsm_checkCellSuperView(*alone));

    // Here the cell does have superviews, but none is a table, so the search must stop cleanly at
    // the root. The lone cell above covers having no superview at all.
    auto root = ui::View::make();
    auto middle = ui::View::make();
    auto cell = std::make_shared<ui::TableViewCell>();
    root->addSubview(middle);
    middle->addSubview(cell);
    EXPECT_EQ(VSMParentTableView::vsm_parentTableView(*cell), nullptr);
    EXPECT_FALSE(VSMParentTableView::vsm_checkCellSuperView(*cell));
}

} // namespace
