/*
 * Drives a TableView in a window through its data source, its delegate and touches, and checks the
 * cells on show, their places and the calls that come back. Rows holds the model: a test changes
 * its sections first and then tells the table by a reload, an insertion or a deletion, since the
 * table compares announced changes with the new counts. Variants of Rows add headers, footers and
 * cells from interface files. Touches are in window coordinates and the table starts at the
 * window's top, so y plus the scroll offset is the place in the list.
 */
#include "platform/ui/TableView.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/BuildPaths.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Sections of row titles; cells recycled by one identifier.
struct Rows : TableViewDataSource, TableViewDelegate {
    // Starts as one empty section, so a table without data has a section but no rows.
    std::vector<std::vector<std::string>> sections{{}};
    // Goes up only when no cell was waiting for reuse, which is how the tests see recycling.
    int cellsMade = 0;
    bool editable = false;
    std::vector<IndexPath> commits, selections, deselections;

    int numberOfSectionsInTableView(TableView&) override { return int(sections.size()); }
    int tableViewNumberOfRowsInSection(TableView&, int section) override
    {
        return int(sections[size_t(section)].size());
    }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCell("Row");
        if (!cell) {
            cell = TableViewCell::make(TableViewCellStyle::Default, "Row");
            ++cellsMade;
        }
        // Set on every call, because a reused cell still carries the text of its former row.
        cell->textLabel()->setText(sections[size_t(ip.section)][size_t(ip.row)]);
        return cell;
    }
    bool tableViewCanEditRowAtIndexPath(TableView&, IndexPath) override { return editable; }
    void tableViewCommitEditingStyle(TableView& table, TableViewCellEditingStyle style, IndexPath ip) override
    {
        // A failed assertion returns from here, so another style leaves model and table untouched.
        ASSERT_EQ(style, TableViewCellEditingStyle::Delete);
        commits.push_back(ip);
        auto& rows = sections[size_t(ip.section)];
        // The row leaves the model before the table is told, or the counts would disagree and the
        // deletion would be refused.
        rows.erase(rows.begin() + ip.row);
        table.deleteRowsAtIndexPaths({ip}, TableViewRowAnimation::Left);
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath ip) override { selections.push_back(ip); }
    void tableViewDidDeselectRowAtIndexPath(TableView&, IndexPath ip) override { deselections.push_back(ip); }

    // Appends to what the section already has, numbering from 0 on each call, and creates the
    // sections up to this one if they are not there yet.
    void fill(int section, int count, const std::string& prefix = "row ")
    {
        if (sections.size() <= size_t(section))
            sections.resize(size_t(section) + 1);
        for (int i = 0; i < count; ++i)
            sections[size_t(section)].push_back(prefix + std::to_string(i));
    }
};

// Rows of 44 pt, each a button over the whole cell that notes its row when
// pressed; cells recycled by one identifier.
struct RowsWithButtons : TableViewDataSource, TableViewDelegate {
    int count = 30;
    std::vector<int> pressed;
    std::vector<IndexPath> selections;

    int tableViewNumberOfRowsInSection(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath) override
    {
        // A reused cell already has its button and action; adding them again would count one press
        // twice.
        if (auto cell = table.dequeueReusableCell("Row"))
            return cell;
        auto cell = TableViewCell::make(TableViewCellStyle::Default, "Row");
        auto button = Button::make({0, 0, 320, 44});
        cell->contentView()->addSubview(button);
        // The cell owns the button and so its action: a strong reference to the cell in there
        // would be a cycle that keeps it alive for good. The source itself is captured as a plain
        // pointer and has to outlive the presses.
        button->addTarget(
            nullptr,
            [this, weakTable = table.weak_from_this(), weakCell = std::weak_ptr<TableViewCell>(cell)] {
                auto view = weakTable.lock();
                // The cast passes an empty pointer through, so the check below covers both a table
                // and a cell that are gone.
                auto list = std::dynamic_pointer_cast<TableView>(view);
                auto shown = weakCell.lock();
                if (!list || !shown)
                    return;
                // Asked at the moment of the press, since a reused cell moves from row to row and
                // an index stored when it was made would be out of date.
                if (auto row = list->indexPathForCell(*shown))
                    pressed.push_back(row->row);
            },
            ControlEvent::TouchUpInside);
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath ip) override { selections.push_back(ip); }
};

class TableViewTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<TableView> table = TableView::make({0, 0, 320, 440}); // 10 rows of 44 pt
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(table);
        // Nothing is loaded here: each test fills the model first and then reloads, or leaves it
        // to the first layout.
        table->setDataSource(rows);
        table->setDelegate(rows);
    }

    // Goes through the index paths, so the titles come in the table's order. A visible row without
    // a cell would break here.
    std::vector<std::string> visibleTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& ip : table->indexPathsForVisibleRows())
            titles.push_back(table->cellForRowAtIndexPath(ip)->textLabel()->text());
        return titles;
    }

    // No time passes between the two phases, so a tap has to work without waiting for the scroll
    // view's touch delay.
    void tap(gfx::Point p)
    {
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
    }

    // Keeps y fixed, so the movement is purely sideways; a negative dx goes left. From x 250 with
    // -120 the finger passes 190 and ends at 130.
    void swipe(gfx::Point from, double dx)
    {
        window->sendTouch(TouchPhase::Began, from);
        window->sendTouch(TouchPhase::Moved, {from.x + dx / 2, from.y});
        window->sendTouch(TouchPhase::Moved, {from.x + dx, from.y});
        window->sendTouch(TouchPhase::Ended, {from.x + dx, from.y});
    }
};

TEST_F(TableViewTest, OnlyVisibleCellsExistAndAreReusedWhileScrolling)
{
    rows->fill(0, 1000);
    table->reloadData();
    EXPECT_EQ(table->contentSize().height, 44000);
    EXPECT_EQ(table->visibleCells().size(), 10u);

    for (double y = 0; y <= 44000 - 440; y += 37) // odd steps: rows cut in half
        table->setContentOffset({0, y});
    // The loop's last step stops at 43549, short of the end, so the last offset is set outright.
    table->setContentOffset({0, 44000 - 440});

    // An offset that cuts rows shows parts of 11 at once; two more are allowed for the change from
    // one row to the next.
    EXPECT_LE(rows->cellsMade, 11 + 2);
    EXPECT_LE(table->visibleCells().size() + table->reusableCellCount(), size_t(rows->cellsMade));
    // 43560 / 44 = 990, so the last ten rows fill the table exactly.
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), IndexPath::forRow(990, 0));
    EXPECT_EQ(visibleTitles().back(), "row 999");
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(cell->superview(), table);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)), nullptr);
}

TEST_F(TableViewTest, DraggingWithTouchesTilesCells)
{
    rows->fill(0, 50);
    table->reloadData();
    // The finger goes up 300 pt in all and the content follows it. At offset 300 the table shows
    // 300 to 740, which is rows 6 to 16.
    window->sendTouch(TouchPhase::Began, {100, 400});
    window->sendTouch(TouchPhase::Moved, {100, 300});
    window->sendTouch(TouchPhase::Moved, {100, 100});
    window->sendTouch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(table->contentOffset().y, 300);
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(15, 0)) != nullptr);
    EXPECT_EQ(rows->selections.size(), 0u); // a drag is not a tap
}

TEST_F(TableViewTest, ReloadDataShowsTheNewModelWithRecycledCells)
{
    rows->fill(0, 3, "old ");
    table->reloadData();
    const int made = rows->cellsMade;
    rows->sections = {{"a", "b"}};
    table->reloadData();
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows->cellsMade, made);
    // Three cells were made and two are in use, so one waits.
    EXPECT_EQ(table->reusableCellCount(), 1u);
}

// The shop's list scrolled far down, then refilled with the few forwards'
// items: their rows show, not an empty panel.
TEST_F(TableViewTest, AReloadWithFewerRowsAfterScrollingDownShowsTheNewRows)
{
    rows->fill(0, 40);
    table->reloadData();
    // Far beyond what two rows can fill: they take 88 of the 440 pt, so the reload has to bring
    // the offset back to 0.
    table->setContentOffset({0, 1200});
    table->layoutIfNeeded();
    rows->sections = {{"a", "b"}};
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset(), (gfx::Point{0, 0}));
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TableViewTest, InsertAndDeleteRowsKeepCellsOnTheirRowsAndSlideOnTheClock)
{
    rows->sections = {{"a", "b", "c"}};
    table->reloadData();
    // Kept to show below that the same cell object follows its row, not just the same title.
    auto cellB = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));

    rows->sections = {{"a", "new", "b", "c"}};
    table->insertRowsAtIndexPaths({IndexPath::forRow(1, 0)}, TableViewRowAnimation::Right);
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"a", "new", "b", "c"}));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)), cellB);
    EXPECT_EQ(cellB->frame().y(), 88); // the model moves at once
    // The frame is final straight away; the slide is an animation over it, so layout and touches
    // need not wait for it.
    EXPECT_TRUE(cellB->layer()->animationForKey("position") != nullptr);

    rows->sections = {{"a", "b", "c"}};
    // Fetched before the deletion, as afterwards row 1 is "b".
    auto gone = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    table->deleteRowsAtIndexPaths({IndexPath::forRow(1, 0)}, TableViewRowAnimation::Left);
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(gone->superview(), table); // still sliding out
    advance(TableView::kUpdateAnimationDuration + 0.01);
    EXPECT_EQ(gone->superview(), nullptr);
    // Only when the slide has ended does the cell leave the table and become free for reuse.
    EXPECT_EQ(table->dequeueReusableCell("Row"), gone);
}

TEST_F(TableViewTest, BatchUpdatesOfSectionsAndRowsApplyTogether)
{
    rows->sections = {{"a0", "a1"}, {"b0"}, {"c0", "c1"}};
    table->reloadData();
    auto c1 = table->cellForRowAtIndexPath(IndexPath::forRow(1, 2));

    // The numbers below mix two states: row (0, 0) and section 1 are deleted by their old places,
    // while section 1 and row (2, 2) are inserted at their new ones.
    rows->sections = {{"a1"}, {"n0"}, {"c0", "c1", "c2"}};
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0, 0)}, TableViewRowAnimation::Fade);
    table->deleteSections({1}, TableViewRowAnimation::Fade);
    table->insertSections({1}, TableViewRowAnimation::Fade);
    table->insertRowsAtIndexPaths({IndexPath::forRow(2, 2)}, TableViewRowAnimation::Fade);
    // The data source already answers 1 here, so the table is still using its own earlier count.
    EXPECT_EQ(table->numberOfRowsInSection(0), 2); // nothing applied before endUpdates
    table->endUpdates();

    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"a1", "n0", "c0", "c1", "c2"}));
    // One section went out and one came in above it, so c1 is still at row 1 of section 2, in the
    // same cell.
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 2)), c1);
}

TEST_F(TableViewTest, AnUpdateThatDisagreesWithTheDataSourceIsRefusedWithoutHalfApplying)
{
    rows->sections = {{"a", "b"}};
    table->reloadData();
    rows->sections = {{"a", "b", "c"}}; // one row added but two announced
    EXPECT_THROW(table->insertRowsAtIndexPaths({IndexPath::forRow(0, 0), IndexPath::forRow(1, 0)},
                                               TableViewRowAnimation::None),
                 std::logic_error);
    // After the refusal the table shows what the data source holds now, three rows, not the two it
    // had before.
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"a", "b", "c"}));

    // The model is unchanged here; the deletion fails because row 7 was never there.
    EXPECT_THROW(table->deleteRowsAtIndexPaths({IndexPath::forRow(7, 0)}, TableViewRowAnimation::None),
                 std::logic_error);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
}

TEST_F(TableViewTest, TapSelectsTheRowAndTellsTheDelegate)
{
    rows->fill(0, 5);
    table->reloadData();
    // 50 / 44 puts this in row 1, and 140 / 44 puts the next tap in row 3.
    tap({100, 50}); // row 1
    ASSERT_EQ(rows->selections, (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isSelected());

    tap({100, 140}); // row 3
    // Selecting another row first gives up the old one, and as a tap caused it the delegate is
    // told.
    EXPECT_EQ(rows->deselections, (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->isSelected());

    table->deselectRowAtIndexPath(IndexPath::forRow(3, 0), true);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_EQ(rows->deselections.size(), 1u); // code does not tell the delegate

    // Five rows end at 220 pt, so there is no row here, and the count of selections stays at 2.
    tap({100, 300}); // below the last row
    EXPECT_EQ(rows->selections.size(), 2u);
}

TEST_F(TableViewTest, ATapBeforeAnyDrawingLandsOnTheRowsAsTheyWillBeLaidOut)
{
    // The table fills itself on its first layout: no drawing has happened, so
    // only the window's layout before the touch puts the rows there.
    rows->fill(0, 5);
    // No reload either: the table has to fetch its rows by itself during that layout.
    tap({100, 140});
    EXPECT_EQ(rows->selections, (std::vector<IndexPath>{IndexPath::forRow(3, 0)}));
}

// The data answer that reloads the list may land while a finger rests on a
// row's button: the tap still presses that row's button, whether the answer
// came before the list let the button see the finger or after.
TEST_F(TableViewTest, AReloadUnderTheFingerKeepsTheTapOnItsRow)
{
    auto buttons = std::make_shared<RowsWithButtons>();
    table->setDataSource(buttons);
    table->setDelegate(buttons);
    // The first delay reloads before the scroll view hands the touch to the button, the second
    // when the button already has it.
    for (const double reloadAfter : {0.05, ScrollView::kContentTouchDelay + 0.05}) {
        SCOPED_TRACE(reloadAfter);
        buttons->pressed.clear();
        table->reloadData();
        window->sendTouch(TouchPhase::Began, {100, 20}); // row 0
        advance(reloadAfter);
        // The reload recycles the cells on show, so the button under the finger could be given to
        // another row. The press must still come once, for row 0.
        table->reloadData();
        advance(0.05);
        window->sendTouch(TouchPhase::Ended, {100, 20});
        EXPECT_EQ(buttons->pressed, (std::vector<int>{0}));
    }
}

// A drag that starts on a row's button scrolls the list as far as it goes,
// rows leaving and entering (reused) meanwhile: it presses no button and
// selects no row.
TEST_F(TableViewTest, ADragFromARowsButtonScrollsOnPastItsRow)
{
    auto buttons = std::make_shared<RowsWithButtons>();
    table->setDataSource(buttons);
    table->setDelegate(buttons);
    table->reloadData();
    // 30 rows make 1320 pt of content, so offsets go up to 880 and this leaves room to scroll both
    // ways.
    table->setContentOffset({0, 440});
    window->sendTouch(TouchPhase::Began, {100, 420}); // row 19, at the bottom
    // Twenty moves of 20 pt take the finger from 420 to 20, so the offset grows by 400, from 440
    // to 840.
    for (double y = 400; y >= 20; y -= 20) {
        advance(0.02);
        window->sendTouch(TouchPhase::Moved, {100, y});
    }
    window->sendTouch(TouchPhase::Ended, {100, 20});
    EXPECT_EQ(table->contentOffset().y, 840); // the list's end
    EXPECT_TRUE(buttons->pressed.empty());
    EXPECT_TRUE(buttons->selections.empty());
}

TEST_F(TableViewTest, SwipeToDeleteCommitsToTheDataSource)
{
    rows->fill(0, 4);
    rows->editable = true;
    table->reloadData();
    // y 60 lies in row 1, which covers 44 to 88.
    swipe({250, 60}, -120); // row 1, to the left
    ASSERT_EQ(table->indexPathShowingDeleteConfirmation(), IndexPath::forRow(1, 0));
    auto button = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->deleteConfirmationButton();
    ASSERT_TRUE(button);

    // A point just inside the button's corner, turned into window coordinates because tap works in
    // those.
    const gfx::Point onButton = button->convertPointToView({5, 5}, window.get());
    tap(onButton);
    // The commit in Rows removes the row from the model and then deletes it from the table, all
    // within this one tap.
    EXPECT_EQ(rows->commits, (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
    EXPECT_FALSE(table->indexPathShowingDeleteConfirmation().has_value());
    advance(1);
    EXPECT_EQ(visibleTitles(), (std::vector<std::string>{"row 0", "row 2", "row 3"}));
    // Neither the swipe nor the tap on the delete button may count as choosing the row.
    EXPECT_TRUE(rows->selections.empty());
}

// The delete button is the platform's own: it speaks the language the device
// speaks to the user in the application, the application's Spanish (the
// only language its bundle declares) on a device set to English.
TEST_F(TableViewTest, ASwipedRowsDeleteButtonSpeaksTheApplicationsLanguage)
{
    // This setting is shared by the whole process, not tied to the table.
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"en-GB"});
    rows->fill(0, 4);
    rows->editable = true;
    table->reloadData();
    swipe({250, 60}, -120);
    auto button = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->deleteConfirmationButton();
    // Put back before the assertion, which would leave the test on failure and carry the setting
    // into later ones.
    device::DeviceFacts::setPreferredLanguages(std::nullopt);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "Eliminar");
}

TEST_F(TableViewTest, SwipeOnARowThatCannotBeEditedOrATapElsewhereShowsNoDeleteButton)
{
    rows->fill(0, 4);
    table->reloadData();
    swipe({250, 60}, -120);
    EXPECT_FALSE(table->indexPathShowingDeleteConfirmation().has_value());

    // Changed without a reload, so the table has to ask whether the row can be edited when the
    // swipe happens.
    rows->editable = true;
    swipe({250, 60}, -120);
    ASSERT_TRUE(table->indexPathShowingDeleteConfirmation().has_value());
    tap({20, 150}); // another row: closes the button, selects nothing
    EXPECT_FALSE(table->indexPathShowingDeleteConfirmation().has_value());
    EXPECT_TRUE(rows->selections.empty());
    EXPECT_TRUE(rows->commits.empty());
}

TEST_F(TableViewTest, ScrollToRowPutsItWhereAsked)
{
    rows->fill(0, 100);
    table->reloadData();
    table->scrollToRowAtIndexPath(IndexPath::forRow(50, 0), TableViewScrollPosition::Top, false);
    // Row 50 begins at 50 × 44 = 2200.
    EXPECT_EQ(table->contentOffset().y, 2200);
    table->scrollToRowAtIndexPath(IndexPath::forRow(50, 0), TableViewScrollPosition::Bottom, false);
    // The row's lower edge, 2244, meets the lower edge of the 440 pt table, which gives offset
    // 1804.
    EXPECT_EQ(table->contentOffset().y, 2200 + 44 - 440);
    // Row 99 begins at 4356, but the content ends at 4400, so the offset can reach only 3960. The
    // scroll is animated, hence the wait before the check.
    table->scrollToRowAtIndexPath(IndexPath::forRow(99, 0), TableViewScrollPosition::Top, true);
    advance(1);
    EXPECT_EQ(table->contentOffset().y, 4400 - 440); // clamped to the end
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(99, 0)) != nullptr);
}

struct HeaderRows : Rows {
    double tableViewHeightForHeaderInSection(TableView&, int) override { return 30; }
    std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int section) override
    {
        auto header = View::make();
        // The tag lets a test tell which section a header was made for.
        header->setTag(100 + section);
        return header;
    }
    // The first row of each section is taller, so places cannot be worked out from one common
    // height.
    double tableViewHeightForRowAtIndexPath(TableView&, IndexPath ip) override { return ip.row == 0 ? 100 : 50; }
};

TEST_F(TableViewTest, SectionHeadersAndRowHeightsComeFromTheDelegate)
{
    auto source = std::make_shared<HeaderRows>();
    source->sections = {{"a", "b"}, {"c"}};
    table->setDataSource(source);
    table->setDelegate(source);
    table->reloadData();
    // Section 0 has its header at 0 to 30, "a" at 30 to 130 and "b" at 130 to 180. Section 1
    // follows with its header at 180 to 210 and "c" at 210 to 310.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(1, 0)), (gfx::Rect{0, 130, 320, 50}));
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)), (gfx::Rect{0, 210, 320, 100}));
    auto header = table->headerViewForSection(1);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tag(), 101);
    EXPECT_EQ(header->frame(), (gfx::Rect{0, 180, 320, 30}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 185}), std::nullopt); // on the header
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 215}), IndexPath::forRow(0, 1));
}

// A gap under every section but the last, as a standings table's groups.
struct FooterRows : Rows {
    double tableViewHeightForFooterInSection(TableView&, int section) override
    {
        return section + 1 < int(sections.size()) ? 20 : 0;
    }
};

TEST_F(TableViewTest, SectionFootersTakeTheHeightTheDelegateGivesEachSection)
{
    auto source = std::make_shared<FooterRows>();
    source->sections = {{"a"}, {"b", "c"}, {"d"}};
    table->setDataSource(source);
    table->setDelegate(source);
    table->setSectionFooterHeight(7); // what a delegate without its own answer uses
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).y(), 44 + 20);
    // Past "a" and its gap, then "b" and "c" and theirs: 44 + 20 + 88 + 20 = 172.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 2)).y(), 44 + 20 + 88 + 20);
    // Two gaps for three sections, as the last one has a footer height of 0.
    EXPECT_EQ(table->contentSize().height, 4 * 44 + 40);

    // Rows gives no footer height of its own, so the 7 set on the table applies now.
    table->setDelegate(rows);
    rows->sections = {{"a"}, {"b"}};
    table->setDataSource(rows);
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 1)).y(), 44 + 7);
}

struct NibRows : Rows {
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath) override
    {
        ++cellsMade;
        // No cell is made in code: with an interface file registered for the identifier, the table
        // loads one when none is waiting. The count above is therefore of requests, not of new
        // cells.
        return table.dequeueReusableCell("TestCell");
    }
};

TEST_F(TableViewTest, RegisteredInterfaceFileMakesCellsWhosSuperviewsReachTheTable)
{
    // Set before the reload, which is when the file is looked up, and cleared at the end because
    // it is shared by the tests.
    NibLoader::setExtraDirectories({build_paths::uiTestInterfaces()});
    auto source = std::make_shared<NibRows>();
    source->sections = {{"x", "y"}};
    table->registerNib("TestTableCell", "TestCell");
    table->setDataSource(source);
    table->reloadData();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "TestCell");
    auto label = cell->viewWithTag(7);
    ASSERT_TRUE(label);
    bool reachesTable = false;
    // Climbs from a label inside the cell to the top; the table has to be somewhere on the way.
    for (auto v = label->superview(); v; v = v->superview())
        reachesTable = reachesTable || std::dynamic_pointer_cast<TableView>(v) == table;
    EXPECT_TRUE(reachesTable);
    EXPECT_EQ(table->indexPathForCell(*cell), IndexPath::forRow(1, 0));

    // Asking with an index path demands a cell, so an identifier nobody registered is an error,
    // while the form without one returns null and lets the caller make its own.
    EXPECT_THROW(table->dequeueReusableCell("Unknown", IndexPath{}), std::logic_error);
    NibLoader::setExtraDirectories({});
}

struct TallRows : Rows {
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath) override
    {
        ++cellsMade;
        return table.dequeueReusableCell("Tall");
    }
};

TEST_F(TableViewTest, ACellFromAFileTakesTouchesOverItsWholeHeight)
{
    NibLoader::setExtraDirectories({build_paths::uiTestInterfaces()});
    auto source = std::make_shared<TallRows>();
    source->sections = {{"x", "y"}};
    table->registerNib("TestTallCell", "Tall");
    // The row height is set on the table, and the loaded cell has to stretch its content view to
    // the same 140 pt, as checked below.
    table->setRowHeight(140);
    table->setDataSource(source);
    table->setDelegate(source);
    table->reloadData();
    auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentView()->bounds().size, (gfx::Size{320, 140}));

    auto button = std::dynamic_pointer_cast<Button>(cell->viewWithTag(9));
    ASSERT_TRUE(button);
    int taps = 0;
    button->addTarget(this, [&taps] { ++taps; }, ControlEvent::TouchUpInside);
    // The middle of the button is converted to window coordinates. A content view left shorter
    // than the row could not pass a touch this far down.
    tap(button->convertPointToView(button->bounds().center(), window.get())); // 110 pt into the row
    EXPECT_EQ(taps, 1);
    tap({160, 140 + 20}); // the row's top strip still selects it
    // One entry only, so the earlier tap on the button did not select the row as well.
    EXPECT_EQ(source->selections, (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
    NibLoader::setExtraDirectories({});
}

} // namespace
