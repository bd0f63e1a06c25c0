#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <string>
#include <vector>

using namespace ui;

// A finger that lands on a list while the list moves by itself (the coast
// of a flick, a bounce back from its end) catches the list: the list stops
// there and nothing under the finger acts, as on the platforms the game was
// made for. A list caught past its end goes back to that end when the
// finger lifts, and content zoomed out keeps its offset within itself.

namespace {

class ScrollViewGlideTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<ScrollView> scroll = ScrollView::make({0, 0, 320, 400});

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(scroll);
    }

    // A quick flick up from y 380 to y 80: the list coasts on after it.
    void flickUp()
    {
        window->sendTouch(TouchPhase::Began, {160, 380});
        for (double y : {300.0, 200.0, 120.0, 80.0}) {
            advance(0.016);
            window->sendTouch(TouchPhase::Moved, {160, y});
        }
        window->sendTouch(TouchPhase::Ended, {160, 80});
    }

    void tap(gfx::Point at, double held = 0)
    {
        window->sendTouch(TouchPhase::Began, at);
        if (held > 0)
            advance(held);
        window->sendTouch(TouchPhase::Ended, at);
    }
};

// A column of buttons the height of the content, each naming itself when
// pressed.
std::vector<std::shared_ptr<Button>> fillWithButtons(ScrollView& scroll, double height, std::vector<int>& pressed)
{
    std::vector<std::shared_ptr<Button>> buttons;
    for (int i = 0; i * 50 < height; ++i) {
        auto button = Button::make({0, i * 50.0, 320, 50});
        button->addTarget(nullptr, [&pressed, i] { pressed.push_back(i); }, ControlEvent::TouchUpInside);
        scroll.addSubview(button);
        buttons.push_back(button);
    }
    return buttons;
}

TEST_F(ScrollViewGlideTest, ATapOnAGlidingListStopsItAndReachesNothingOnIt)
{
    struct Case {
        const char* name;
        bool delaysContentTouches;
        double held; // how long the catching finger stays down
    };
    const Case cases[] = {
        {"a quick tap", true, 0},
        {"a finger held past the content's delay", true, ScrollView::kContentTouchDelay * 3},
        {"a list that hands touches on at once", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> pressed;
        for (const auto& v : std::vector(scroll->subviews()))
            v->removeFromSuperview();
        auto buttons = fillWithButtons(*scroll, 3000, pressed);
        scroll->setContentSize({320, 3000});
        scroll->setContentOffset({0, 0});
        scroll->setDelaysContentTouches(c.delaysContentTouches);

        flickUp();
        ASSERT_TRUE(scroll->isDecelerating());
        advance(0.1);
        ASSERT_TRUE(scroll->isDecelerating());
        pressed.clear(); // nothing the flick itself pressed counts

        tap({160, 200}, c.held);
        EXPECT_FALSE(scroll->isDecelerating()) << "the finger stops the list";
        const gfx::Point stopped = scroll->contentOffset();
        advance(1);
        EXPECT_EQ(scroll->contentOffset(), stopped) << "and it stays where it was caught";
        EXPECT_TRUE(pressed.empty()) << "the row under the finger acted";
        for (const auto& b : buttons)
            EXPECT_FALSE(b->isHighlighted());

        // At rest, the next tap is a tap.
        tap({160, 200});
        advance(ScrollView::kContentTouchDelay);
        const int under = int((stopped.y + 200) / 50);
        EXPECT_EQ(pressed, std::vector<int>{under});
    }
}

// A strip that scrolls sideways on a row of a list that glides down: the
// finger on a button of the strip stops the list and presses nothing.
TEST_F(ScrollViewGlideTest, ATapOnAStripInsideAGlidingListStopsTheList)
{
    scroll->setContentSize({320, 3000});
    auto strip = ScrollView::make({0, 0, 320, 3000});
    strip->setContentSize({960, 3000});
    scroll->addSubview(strip);
    std::vector<int> pressed;
    fillWithButtons(*strip, 3000, pressed);

    flickUp();
    advance(0.1);
    ASSERT_TRUE(scroll->isDecelerating());
    tap({160, 200});
    EXPECT_FALSE(scroll->isDecelerating());
    advance(1);
    EXPECT_TRUE(pressed.empty());
    tap({160, 200});
    EXPECT_EQ(pressed.size(), 1u);
}

// A table: a row under a finger that catches the list is not selected.
TEST_F(ScrollViewGlideTest, ARowOfAGlidingTableIsNotSelectedByTheFingerThatStopsIt)
{
    struct Rows : TableViewDataSource, TableViewDelegate {
        std::vector<int> selected;
        int tableViewNumberOfRowsInSection(TableView&, int) override { return 100; }
        std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath) override
        {
            auto cell = table.dequeueReusableCell("row");
            return cell ? cell : std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        }
        void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath path) override { selected.push_back(path.row); }
    };
    auto rows = std::make_shared<Rows>();
    auto table = TableView::make({0, 0, 320, 400});
    table->setDataSource(rows);
    table->setDelegate(rows);
    scroll->removeFromSuperview();
    window->addSubview(table);
    table->reloadData();
    window->layoutIfNeeded();

    window->sendTouch(TouchPhase::Began, {160, 380});
    for (double y : {300.0, 200.0, 120.0, 80.0}) {
        advance(0.016);
        window->sendTouch(TouchPhase::Moved, {160, y});
    }
    window->sendTouch(TouchPhase::Ended, {160, 80});
    advance(0.1);
    ASSERT_TRUE(table->isDecelerating());
    tap({160, 200});
    advance(1);
    EXPECT_TRUE(rows->selected.empty());
    tap({160, 200});
    advance(1);
    EXPECT_EQ(rows->selected.size(), 1u);
}

// A list bouncing back from past its end, caught by a finger that then
// lifts without dragging: it goes on back to its end instead of resting
// over nothing (an empty band below its last row, or its top rows cut).
TEST_F(ScrollViewGlideTest, AListCaughtPastItsEndSettlesBackToItsEndWhenTheFingerLifts)
{
    struct Case {
        const char* name;
        gfx::Point dragFrom, dragTo;
        double restsAt;
    };
    const Case cases[] = {
        {"pulled up past its bottom", {160, 300}, {160, 100}, 600},
        {"pulled down past its top", {160, 100}, {160, 300}, 0},
    };
    scroll->setContentSize({320, 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, c.restsAt});
        window->sendTouch(TouchPhase::Began, c.dragFrom);
        for (int i = 1; i <= 4; ++i) {
            advance(0.1); // slow: no speed left, only the bounce back
            window->sendTouch(TouchPhase::Moved, {160, c.dragFrom.y + (c.dragTo.y - c.dragFrom.y) * i / 4});
        }
        advance(0.2);
        window->sendTouch(TouchPhase::Ended, c.dragTo);
        ASSERT_TRUE(scroll->isDecelerating()) << "bouncing back";
        advance(0.1);
        const double caughtAt = scroll->contentOffset().y;
        ASSERT_NE(caughtAt, c.restsAt) << "still past its end";

        window->sendTouch(TouchPhase::Began, {160, 200});
        EXPECT_EQ(scroll->contentOffset().y, caughtAt) << "the finger holds it";
        advance(0.5);
        EXPECT_EQ(scroll->contentOffset().y, caughtAt);
        window->sendTouch(TouchPhase::Ended, {160, 200});
        advance(1);
        EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, c.restsAt}));
        EXPECT_FALSE(scroll->isDecelerating());
    }
}

// An offset put past the end by code is the app's to keep: a tap that
// stops nothing does not move it.
TEST_F(ScrollViewGlideTest, AnOffsetSetPastTheEndStaysUnderATapThatStopsNothing)
{
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 700});
    tap({160, 200});
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 700}));
}

struct Zoomed : ScrollViewDelegate {
    std::shared_ptr<View> view = View::make({0, 0, 320, 800});
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return view; }
};

// Zoomed in and scrolled to the bottom, then zoomed out: the offset comes
// into the smaller content, pinned at its origin when it fits the view.
TEST_F(ScrollViewGlideTest, ZoomingOutKeepsTheOffsetWithinTheContent)
{
    struct Case {
        const char* name;
        double zoomOutTo;
        bool animated;
        gfx::Point offset;
    };
    const Case cases[] = {
        {"to a content still taller than the view", 1, false, {0, 400}},
        {"animated", 1, true, {0, 400}},
        {"to a content that fits the view", 0.5, true, {0, 0}},
    };
    auto zoom = std::make_shared<Zoomed>();
    scroll->addSubview(zoom->view);
    scroll->setDelegate(zoom);
    scroll->setMinimumZoomScale(0.5);
    scroll->setMaximumZoomScale(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setZoomScale(2);
        scroll->setContentOffset(scroll->maximumContentOffset());
        ASSERT_EQ(scroll->contentOffset(), (gfx::Point{320, 1200}));
        scroll->setZoomScale(c.zoomOutTo, c.animated);
        advance(ScrollView::kScrollAnimationDuration + 0.1);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), c.zoomOutTo);
        EXPECT_EQ(scroll->contentOffset(), c.offset);
    }
}

} // namespace
