/*
 * Exercises a scrolling grid against a fake data source and checks where items go, which are
 * placed, how they are reused, and how pages, touches and reloads behave. Tests configure a grid
 * and its source first, then call reloadData, which asks the source for items; setContentOffset
 * afterwards moves the visible area, recycling items that leave it and asking for those that
 * enter. Placement is judged by comparing sets of positions, and reuse by comparing how many items
 * the source made with how many the grid holds. Where an animation matters, advance lets time pass
 * before the result is read.
 */
#include "Libraries/VSMScrollView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <algorithm>
#include <set>

namespace {

// Builds items the way the grid's data sources do: dequeue first, else make.
class Source : public VSMScrollViewDelegate {
public:
    // Tests that change this on a loaded grid call reloadData afterwards for the new number to
    // take effect.
    int count = 0;
    gfx::Size itemSize{100, 100};
    std::string identifier = "cell";
    std::set<int> missing; // positions that have no item
    // Counts only items built from nothing, not reused ones, so it can be compared with the placed
    // and recycled items to find lost or surplus views.
    int made = 0;
    // Strong references keep told items alive, so a test can compare them by identity after the
    // grid has moved on.
    std::vector<std::shared_ptr<VSMItemScrollView>> toldRecycled;
    std::function<void(VSMScrollView&)> onRecycled;

    int getNumberOfItemsInDragAndDropScroll(VSMScrollView&) override { return count; }

    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override
    {
        if (missing.count(position))
            return nullptr;
        auto item = grid.dequeueRecycledViewWithReuseIdentifier(identifier);
        if (!item) {
            item = std::make_shared<VSMItemScrollView>(gfx::Rect({0, 0}, itemSize));
            item->setReuseIdentifier(identifier);
            ++made;
        }
        return item;
    }

    void scrollView(VSMScrollView& grid, const std::shared_ptr<VSMItemScrollView>& item) override
    {
        // The item must still be a subview when the source is told, so a data source can rely on
        // its place in the grid during the call.
        EXPECT_EQ(item->superview().get(), &grid) << "told before it leaves the grid";
        toldRecycled.push_back(item);
        if (onRecycled)
            onRecycled(grid);
    }
};

class VSMScrollViewTest : public MainLoopTest {
protected:
    // Gives each item the size of one cell: a frame of 300 by 200 with 2 rows and 3 columns makes
    // items of 100 by 100. Nothing is loaded yet, so callers can still change paging, recycling or
    // item height before reloadData. A vertical grid needs its rows set again after
    // setPagingEnabled, which puts them back to one.
    std::shared_ptr<VSMScrollView> makeGrid(gfx::Rect frame, int rows, int columns, int count, bool horizontal = true)
    {
        auto grid = std::make_shared<VSMScrollView>(frame);
        grid->setIsHorizontal(horizontal);
        grid->setNumberOfVisibleRows(rows);
        grid->setNumberOfVisibleColumns(columns);
        source_->count = count;
        source_->itemSize = {frame.size.width / columns, frame.size.height / rows};
        grid->setAutocompleteScrollDelegate(source_);
        return grid;
    }

    // A set makes the result comparable with positionsToShow whatever order the grid keeps its
    // views in. Two views at one position would count once.
    static std::set<int> placedPositions(const VSMScrollView& grid)
    {
        std::set<int> positions;
        for (const auto& item : grid.visibleViews())
            positions.insert(item->positionInScroll());
        return positions;
    }

    // The positions the grid must show: every one whose area meets the
    // visible area, by a scan of all of them.
    static std::set<int> positionsToShow(const VSMScrollView& grid)
    {
        std::set<int> positions;
        // Uses the grid's own test for a single position, so comparisons against this set check
        // that placing agrees with that test at the current offset. The coordinates themselves are
        // checked by the tests of positions.
        for (int p = 0; p < grid.numberOfTotalItems(); ++p)
            if (grid.shouldBeShowedItemAtPosition(p))
                positions.insert(p);
        return positions;
    }

    // The grid does not retain its data source, so this member is what keeps it alive during a
    // test.
    std::shared_ptr<Source> source_ = std::make_shared<Source>();
};

TEST_F(VSMScrollViewTest, PositionsOfAHorizontalGrid)
{
    // Six cells fit on a page, so seven items need two pages and the content is 2 * 300 wide.
    // Within a page, positions run along the rows: position 4 is row 4 / 3 = 1, column 4 % 3 = 1,
    // hence origin (100, 100).
    auto grid = makeGrid({0, 0, 300, 200}, 2, 3, 7);
    grid->reloadData();
    EXPECT_EQ(grid->calculateNumberOfPages(), 2);
    struct Case {
        int position;
        gfx::Point origin, centre;
    } cases[] = {
        {0, {0, 0}, {50, 50}},
        {4, {100, 100}, {150, 150}},
        {5, {200, 100}, {250, 150}},
        {6, {300, 0}, {350, 50}}, // row 0, column 3: the first column of page 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(grid->calculateOriginOfItemAtPosition(c.position), c.origin);
        EXPECT_EQ(grid->calculateCenterOfItemAtPosition(c.position), c.centre);
    }
    EXPECT_EQ(grid->contentSize(), gfx::Size({600, 200}));
}

TEST_F(VSMScrollViewTest, PositionsOfVerticalGrids)
{
    auto grid = makeGrid({0, 0, 300, 200}, 2, 3, 7, false);
    grid->setPagingEnabled(true);
    // Needed again because setPagingEnabled has just reset the rows that makeGrid set.
    grid->setNumberOfVisibleRows(2);
    grid->reloadData();
    // Page 2 begins below the first: row 2.
    EXPECT_EQ(grid->calculateOriginOfItemAtPosition(6), gfx::Point({0, 200}));
    EXPECT_EQ(grid->calculateCenterOfItemAtPosition(5), gfx::Point({250, 150}));
    EXPECT_EQ(grid->contentSize(), gfx::Size({300, 400}));

    grid->setPagingEnabled(false); // also one row per page
    EXPECT_EQ(grid->numberOfVisibleRows(), 1);
    // Rows and height change after the load, so the layout is redone without a reload. Position 6
    // is in row 2, giving y = 2 * 30 = 60 and a centre at 60 + 15 = 75. The content covers whole
    // pages: two pages of two rows make 120, although seven items fill only three rows.
    grid->setNumberOfVisibleRows(2);
    grid->setItemSizeHeight(30);
    grid->reordenateViewAnimated(false);
    EXPECT_EQ(grid->calculateOriginOfItemAtPosition(6), gfx::Point({0, 60}));
    EXPECT_EQ(grid->calculateCenterOfItemAtPosition(6), gfx::Point({50, 75}));
    EXPECT_EQ(grid->contentSize(), gfx::Size({300, 30 * 2 * 2}));
}

TEST_F(VSMScrollViewTest, CentresAreCutToWholeNumbers)
{
    auto grid = makeGrid({0, 0, 320, 100}, 1, 3, 3);
    grid->reloadData();
    // 320 / 3 = 106.67: centres 53.3, 160, 266.7.
    EXPECT_EQ(grid->calculateCenterOfItemAtPosition(0), gfx::Point({53, 50}));
    // This is the case that tells cutting from rounding: 266.7 would round to 267, while 53.3
    // gives 53 either way.
    EXPECT_EQ(grid->calculateCenterOfItemAtPosition(2), gfx::Point({266, 50}));
}

TEST_F(VSMScrollViewTest, ItemSizeHeightComesFromTheFirstItem)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 3, false);
    // Differs from the cell height of 200 that makeGrid chose, so 44 can only come from the item
    // the source hands out.
    source_->itemSize = {300, 44};
    grid->reloadData();
    EXPECT_EQ(grid->itemSizeHeight(), 44);
}

// Scrolls the whole grid step by step and checks at every step that exactly
// the visible positions are placed, and that the views in existence stay at
// what fits on screen plus the recycled ones.
void scrollThrough(VSMScrollView& grid, const Source& source, bool horizontal, double step, int perPage)
{
    const gfx::Size content = grid.contentSize();
    const double end = horizontal ? content.width - grid.frame().size.width : content.height - grid.frame().size.height;
    size_t peakPlaced = 0;
    for (double offset = 0; offset <= end; offset += step) {
        grid.setContentOffset(horizontal ? gfx::Point{offset, 0} : gfx::Point{0, offset});
        peakPlaced = std::max(peakPlaced, grid.visibleViews().size());
        // Between two pages, parts of both are in sight, so two full pages bound what may be
        // placed. ASSERT macros leave only this helper, which must return void for them to
        // compile; the calling test carries on.
        ASSERT_LE(grid.visibleViews().size(), size_t(2 * perPage)) << offset;
        // Recycled items must have left the view tree, so the placed ones are the only subviews.
        ASSERT_EQ(grid.subviews().size(), grid.visibleViews().size()) << offset;
    }
    // Summing a fractional step such as 320.0 / 3 can overshoot the end by a rounding error and
    // finish the loop one step early. Going there explicitly guarantees that the last page is in
    // sight for the checks that follow.
    grid.setContentOffset(horizontal ? gfx::Point{end, 0} : gfx::Point{0, end});
    // Every item ever made is placed or waiting for reuse: nothing leaks, and
    // no more were made than were on screen at once.
    EXPECT_EQ(size_t(source.made), grid.visibleViews().size() + grid.recycledViews().size());
    EXPECT_LE(size_t(source.made), peakPlaced);
    EXPECT_LE(peakPlaced, size_t(2 * perPage));
}

TEST_F(VSMScrollViewTest, TenThousandItemsHorizontally)
{
    auto grid = makeGrid({0, 0, 320, 480}, 3, 4, 10000);
    grid->reloadData();
    // 10000 / 12 is 833.3, rounded up. The last page holds only the four positions 9996 to 9999.
    EXPECT_EQ(grid->calculateNumberOfPages(), 834);
    // Exactly one page: the column that starts at x = 320 merely touches the visible edge and is
    // not placed.
    EXPECT_EQ(placedPositions(*grid).size(), 12u);
    scrollThrough(*grid, *source_, true, 320.0 / 3, 12);
    EXPECT_EQ(placedPositions(*grid), positionsToShow(*grid));
    EXPECT_EQ(*placedPositions(*grid).rbegin(), 9999);
}

TEST_F(VSMScrollViewTest, TenThousandItemsVertically)
{
    auto grid = makeGrid({0, 0, 320, 480}, 3, 4, 10000, false);
    grid->setPagingEnabled(true);
    grid->setNumberOfVisibleRows(3);
    grid->reloadData();
    // Rows are 160 high, so steps of 70 stop at many offsets where rows are cut at the top and
    // bottom.
    scrollThrough(*grid, *source_, false, 70, 12);
    EXPECT_EQ(placedPositions(*grid), positionsToShow(*grid));
    EXPECT_EQ(*placedPositions(*grid).rbegin(), 9999);
}

TEST_F(VSMScrollViewTest, PlacedItemsMatchTheVisibleAreaAtAnyOffset)
{
    // Offsets sit on cell or page edges and one point to either side, where an off-by-one in the
    // range of placed positions would show. Some go past the end: 100 items make 17 horizontal
    // pages, so the last full view starts at 4800, yet 5000 still shows one column.
    struct Case {
        const char* name;
        bool horizontal, paging;
        int rows, columns, itemHeight;
        std::vector<double> offsets;
    } cases[] = {
        {"horizontal", true, false, 2, 3, 0, {0, 1, 150, 299, 300, 301, 1234.5, 2950, 5000}},
        {"vertical paging", false, true, 1, 3, 0, {0, 1, 100, 199, 200, 777, 3300}},
        {"vertical rows", false, false, 2, 3, 40, {0, 1, 39, 40, 41, 555, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before makeGrid, which hands the current source to the new grid.
        source_ = std::make_shared<Source>();
        auto grid = makeGrid({0, 0, 300, 200}, c.rows, c.columns, 100, c.horizontal);
        if (c.paging)
            grid->setPagingEnabled(true);
        grid->setItemSizeHeight(c.itemHeight);
        grid->reloadData();
        for (double offset : c.offsets) {
            SCOPED_TRACE(offset);
            grid->setContentOffset(c.horizontal ? gfx::Point{offset, 0} : gfx::Point{0, offset});
            EXPECT_EQ(placedPositions(*grid), positionsToShow(*grid));
            // Two empty sets would be equal too, so the comparison above needs this to mean
            // anything.
            EXPECT_FALSE(placedPositions(*grid).empty());
        }
    }
}

TEST_F(VSMScrollViewTest, WithoutRecyclingEveryItemIsMadeAndKept)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 20);
    grid->setScrollRecycling(false);
    // A position without an item is skipped and the ones after it are still loaded, which leaves
    // 19 of 20.
    source_->missing = {3};
    grid->reloadData();
    EXPECT_EQ(grid->visibleViews().size(), 19u);
    for (double x = 0; x < 6000; x += 250)
        grid->setContentOffset({x, 0});
    EXPECT_TRUE(source_->toldRecycled.empty());
    EXPECT_EQ(grid->visibleViews().size(), 19u);
    EXPECT_FALSE(grid->isDisplayingViewWithPosition(3));
}

TEST_F(VSMScrollViewTest, RecycledItemsAreToldAndReused)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 10);
    grid->reloadData();
    auto first = grid->isDisplayingViewWithPosition(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(source_->made, 1);
    // Item 0 now ends exactly at the visible edge and counts as out of sight.
    grid->setContentOffset({300, 0});
    ASSERT_EQ(source_->toldRecycled.size(), 1u);
    EXPECT_EQ(source_->toldRecycled[0], first);
    // Recycled before the newly visible item is asked for: it is reused.
    EXPECT_EQ(grid->isDisplayingViewWithPosition(1), first);
    EXPECT_EQ(first->positionInScroll(), 1);
    EXPECT_EQ(source_->made, 1);
    // The visible area from 450 to 750 cuts items 1 and 2. The one existing view is in use, so a
    // second has to be made; from here on two are enough, since steps of 150 never show more than
    // two items.
    grid->setContentOffset({450, 0}); // two items in sight
    EXPECT_EQ(source_->made, 2);
    for (double x = 450; x < 2700; x += 150)
        grid->setContentOffset({x, 0});
    EXPECT_EQ(source_->made, 2);
    // The loop stops at 2550, where the area up to 2850 meets items 8 (2400 to 2700) and 9 (2700
    // to 3000).
    EXPECT_EQ(placedPositions(*grid), (std::set<int>{8, 9}));
}

TEST_F(VSMScrollViewTest, DequeueByIdentifier)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 0);
    auto a = std::make_shared<VSMItemScrollView>();
    a->setReuseIdentifier("a");
    auto b = std::make_shared<VSMItemScrollView>();
    b->setReuseIdentifier("b");
    // The source expects an item it is told about to have the grid as superview, so both are added
    // before they are sent away.
    grid->addSubview(a);
    grid->addSubview(b);
    grid->sendViewToRecycled(a);
    grid->sendViewToRecycled(b);
    EXPECT_EQ(grid->dequeueRecycledViewWithReuseIdentifier("zzz"), nullptr);
    EXPECT_EQ(grid->dequeueRecycledViewWithReuseIdentifier("b"), b);
    // A dequeued view leaves the list, so the same one cannot be handed out twice.
    EXPECT_EQ(grid->dequeueRecycledViewWithReuseIdentifier("b"), nullptr);
    EXPECT_EQ(grid->dequeueRecycledViewWithReuseIdentifier(""), a); // any identifier
    EXPECT_TRUE(grid->recycledViews().empty());
    EXPECT_EQ(grid->dequeueRecycledViewWithReuseIdentifier(""), nullptr);
}

TEST_F(VSMScrollViewTest, CurrentPageWithPaging)
{
    auto grid = makeGrid({0, 0, 320, 200}, 1, 1, 5);
    grid->setPagingEnabled(true);
    grid->reloadData();
    std::vector<int> told;
    // The callback reads the page from the grid, so the recorded list also shows that the new
    // value is already in place when observers are told.
    auto observer = grid->observe("currentPage", [&](const std::string&) { told.push_back(grid->currentPage()); });
    struct Case {
        double offset;
        // The page changes at the halfway point: with pages 320 wide, 159 is still page 0 and 160
        // is page 1. Offsets before the start or past the end give the first or last page.
        int page;
    } cases[] = {{159, 0}, {160, 1}, {479, 1}, {480, 2}, {-200, 0}, {1280, 4}, {5000, 4}, {0, 0}};
    for (const Case& c : cases) {
        grid->setContentOffset({c.offset, 0});
        EXPECT_EQ(grid->currentPage(), c.page) << c.offset;
    }
    // Observers hear a page only when it changed.
    EXPECT_EQ(told, (std::vector<int>{1, 2, 0, 4, 0}));
    observer.reset();
}

TEST_F(VSMScrollViewTest, ReloadThatShrinksThePagesScrollsBack)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 3);
    grid->reloadData();
    grid->setContentOffset({600, 0});
    source_->count = 4; // grows: stays
    grid->reloadData();
    // Leaves time for a scroll, had the reload started one, to move the offset before it is
    // checked.
    advance(1);
    EXPECT_EQ(grid->contentOffset(), gfx::Point({600, 0}));
    source_->count = 1; // 4 pages to 1: back to the start, animated
    grid->reloadData();
    EXPECT_TRUE(grid->isScrollAnimating());
    advance(1);
    EXPECT_EQ(grid->contentOffset(), gfx::Point({0, 0}));
    EXPECT_EQ(placedPositions(*grid), std::set<int>{0});
}

TEST_F(VSMScrollViewTest, ItemsTakeNoTouchesWhileTheGridScrolls)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 10);
    grid->reloadData();
    // An offset set without animation counts as scrolling but has no end of its own, so the items
    // stay disabled until an animated scroll finishes or the grid reloads.
    grid->setContentOffset({100, 0});
    EXPECT_FALSE(grid->areItemsEnabled());
    for (const auto& item : grid->visibleViews()) {
        EXPECT_FALSE(item->isUserInteractionEnabled());
        EXPECT_TRUE(item->isScrolling());
    }
    grid->setContentOffset({900, 0}, true);
    advance(1); // the scroll animation ends
    EXPECT_TRUE(grid->areItemsEnabled());
    // Recycled items are checked as well: one put away while scrolling would otherwise come back
    // still refusing touches.
    for (const auto& list : {grid->visibleViews(), grid->recycledViews()})
        for (const auto& item : list) {
            EXPECT_TRUE(item->isUserInteractionEnabled());
            EXPECT_FALSE(item->isScrolling());
        }
}

// A player drags the strip of pages, taps it while it snaps, then taps the
// page's button: the strip rests on a page and its page takes the tap.
TEST_F(VSMScrollViewTest, ATapDuringASnapLeavesAPageThatTakesTheNextTap)
{
    auto window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto grid = makeGrid({0, 0, 320, 200}, 1, 1, 4);
    grid->setPagingEnabled(true);
    grid->setScrollRecycling(false); // every page made at once, as the strips of pages are
    window->addSubview(grid);
    std::vector<int> tapped;
    grid->reloadData();
    for (const auto& item : grid->visibleViews()) {
        // Grid and window share their top left corner, so on a resting page this button covers
        // window points from (60, 50) to (260, 150), which include the later taps at (160, 100).
        auto button = ui::Button::make({60, 50, 200, 100});
        const int position = item->positionInScroll();
        button->addTarget(nullptr, [&tapped, position](ui::Control&) { tapped.push_back(position); },
                          ui::ControlEvent::TouchUpInside);
        item->addSubview(button);
    }

    // The finger travels 200 points to the left, more than half of the 320 point page, so the
    // release makes the strip snap forward to page 1.
    window->sendTouch(ui::TouchPhase::Began, {300, 100});
    for (double x : {250.0, 180.0, 100.0})
        window->sendTouch(ui::TouchPhase::Moved, {x, 100});
    window->sendTouch(ui::TouchPhase::Ended, {100, 100});
    // A quarter of the animation puts the strip between the release point and the page; the two
    // assertions make sure the tap really lands during the snap.
    advance(ui::ScrollView::kScrollAnimationDuration / 4);
    ASSERT_GT(grid->contentOffset().x, 200);
    ASSERT_LT(grid->contentOffset().x, 320);
    window->sendTouch(ui::TouchPhase::Began, {160, 100});
    window->sendTouch(ui::TouchPhase::Ended, {160, 100});
    EXPECT_TRUE(tapped.empty()) << "the pages take no touches while the strip moves";
    // The margin of 0.1 lets a snap that starts over at the tap run to its end.
    advance(ui::ScrollView::kScrollAnimationDuration + 0.1);
    EXPECT_EQ(grid->contentOffset(), (gfx::Point{320, 0}));
    EXPECT_EQ(grid->currentPage(), 1);
    EXPECT_TRUE(grid->areItemsEnabled());

    window->sendTouch(ui::TouchPhase::Began, {160, 100});
    window->sendTouch(ui::TouchPhase::Ended, {160, 100});
    EXPECT_EQ(tapped, std::vector<int>{1});
}

TEST_F(VSMScrollViewTest, ReloadEnablesTheItems)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 10);
    grid->reloadData();
    grid->setContentOffset({50, 0});
    ASSERT_FALSE(grid->areItemsEnabled());
    // No scroll has ended here, so the reload itself has to give the items their touches back.
    grid->reloadData();
    EXPECT_TRUE(grid->areItemsEnabled());
}

TEST_F(VSMScrollViewTest, ReloadFromAnOriginFliesTheItemsIn)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 3, 3);
    grid->setOriginOfViewsInReload({150, 400});
    grid->reloadData();
    for (const auto& item : grid->visibleViews()) {
        // The centre is already the final one; only the layer's animation starts from the given
        // origin, so layout code reading the centre sees no intermediate value.
        EXPECT_EQ(item->center(), grid->calculateCenterOfItemAtPosition(item->positionInScroll()));
        auto animation = std::dynamic_pointer_cast<ui::BasicAnimation>(item->layer()->animationForKey("position"));
        ASSERT_TRUE(animation);
        EXPECT_EQ(std::get<gfx::Point>(animation->fromValue()), gfx::Point({150, 400}));
        EXPECT_EQ(animation->duration(), 0.5);
    }
}

TEST_F(VSMScrollViewTest, PutItemInsideTakesTheNextPosition)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 3, 2);
    grid->reloadData();
    // A parent of its own shows that putItemInside moves the view out of another hierarchy.
    auto formerParent = ui::View::make();
    auto view = ui::View::make({0, 0, 10, 10});
    formerParent->addSubview(view);
    grid->putItemInside(view);
    EXPECT_EQ(view->superview(), grid);
    EXPECT_EQ(view->center(), grid->calculateCenterOfItemAtPosition(2));
    EXPECT_EQ(grid->numberOfTotalItems(), 3);
    // The added view raises the total, and so takes position 2, but is not among the views the
    // grid tracks as its placed items.
    EXPECT_EQ(grid->visibleViews().size(), 2u);
}

TEST_F(VSMScrollViewTest, ScrollOffsetLengthensTheContent)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 2);
    grid->reloadData();
    grid->setScrollOffset(25);
    // Two pages of 300 plus the extra 25, applied without a reload.
    EXPECT_EQ(grid->contentSize(), gfx::Size({625, 200}));
}

TEST_F(VSMScrollViewTest, ADataSourceThatUsesTheGridWhileToldIsSafe)
{
    auto grid = makeGrid({0, 0, 300, 200}, 2, 2, 400);
    grid->reloadData();
    // Calls back into the grid in the middle of its recycling pass, so that pass must cope with
    // its recycled list shrinking under it. The dequeued view is dropped on purpose.
    source_->onRecycled = [](VSMScrollView& g) {
        g.dequeueRecycledViewWithReuseIdentifier(""); // takes from the list being filled
        (void)g.isDisplayingViewWithPosition(0);
    };
    // Columns are 150 wide, so steps of 130 vary which columns leave together. The last offset is
    // 29900, where only the final column, 29850 to 30000, is still in sight.
    for (double x = 0; x < 30000; x += 130)
        grid->setContentOffset({x, 0});
    EXPECT_EQ(placedPositions(*grid), positionsToShow(*grid));
}

TEST_F(VSMScrollViewTest, GoneDataSourceAndZeroColumnsAreHarmless)
{
    auto grid = makeGrid({0, 0, 300, 200}, 1, 1, 5);
    grid->reloadData();
    source_.reset(); // not retained by the grid
    EXPECT_EQ(grid->autocompleteScrollDelegate(), nullptr);
    grid->setContentOffset({400, 0});
    // With no source left to ask, a reload empties the grid instead of keeping the old items.
    grid->reloadData();
    EXPECT_TRUE(grid->visibleViews().empty());

    // Zero columns mean zero cells per page, so page and position arithmetic must avoid dividing
    // by that number. The scroll at the end has no expectation; it only has to return.
    grid->setNumberOfVisibleColumns(0);
    EXPECT_EQ(grid->calculateNumberOfPages(), 0);
    EXPECT_FALSE(grid->shouldBeShowedItemAtPosition(3));
    grid->setContentOffset({0, 0});
}

} // namespace
