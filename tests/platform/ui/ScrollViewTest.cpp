#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ui;

namespace {

struct RecordingScrollDelegate : ScrollViewDelegate {
    std::vector<std::string> calls;
    std::vector<gfx::Point> offsets;
    void scrollViewDidScroll(ScrollView& s) override
    {
        offsets.push_back(s.contentOffset());
        if (calls.empty() || calls.back() != "scroll")
            calls.push_back("scroll");
    }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override
    {
        calls.push_back(decelerate ? "endDragging(decelerate)" : "endDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { calls.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("endDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { calls.push_back("endAnimation"); }
};

class ScrollViewTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<ScrollView> scroll = ScrollView::make({0, 0, 320, 200});
    std::shared_ptr<RecordingScrollDelegate> delegate = std::make_shared<RecordingScrollDelegate>();

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(scroll);
        scroll->setDelegate(delegate);
    }

    void drag(gfx::Point from, gfx::Point to, int steps = 4)
    {
        window->sendTouch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            window->sendTouch(TouchPhase::Moved, {from.x + (to.x - from.x) * i / steps,
                                                  from.y + (to.y - from.y) * i / steps});
        window->sendTouch(TouchPhase::Ended, to);
    }
};

TEST_F(ScrollViewTest, SubviewsMoveByTheContentOffset)
{
    auto content = View::make({0, 300, 50, 50});
    scroll->addSubview(content);
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 250});
    EXPECT_EQ(content->convertPointToView({0, 0}, window.get()), (gfx::Point{0, 50}));
    EXPECT_EQ(scroll->bounds().origin, (gfx::Point{0, 250}));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"scroll"}));
}

// A list scrolled down and then refilled with fewer rows (the shop's
// forwards, the market's own bids) shows its new rows, not the empty space
// past them; content that still reaches the offset keeps it, and so does a
// list under a finger.
TEST_F(ScrollViewTest, ContentThatShrinksBelowTheOffsetBringsTheOffsetBackToItsEnd)
{
    struct Case {
        const char* name;
        double newHeight;
        double offset;
    } cases[] = {
        {"fewer rows than fill the view", 120, 0},
        {"still longer than the view", 500, 300},
        {"still reaching the offset", 900, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentSize({320, 1000});
        scroll->setContentOffset({0, 600});
        scroll->setContentSize({320, c.newHeight});
        EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, c.offset}));
    }
    EXPECT_EQ(delegate->offsets.back(), (gfx::Point{0, 600}));

    // Under a finger the drag decides where the content goes.
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 600});
    window->sendTouch(TouchPhase::Began, {100, 150});
    window->sendTouch(TouchPhase::Moved, {100, 120});
    const double dragged = scroll->contentOffset().y;
    scroll->setContentSize({320, 120});
    EXPECT_EQ(scroll->contentOffset().y, dragged);
    window->sendTouch(TouchPhase::Ended, {100, 120});
    advance(2);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 0})); // it bounces back into the content
}

// A filter tapped while a flicked list still glides: the glide was aimed at
// the old content's end and must come to rest at the new one's.
TEST_F(ScrollViewTest, ContentThatShrinksUnderAGlideEndsItAtTheNewEnd)
{
    scroll->setContentSize({320, 2000});
    // A quick flick up: it glides on.
    window->sendTouch(TouchPhase::Began, {100, 190});
    for (double y : {150.0, 100.0, 50.0}) {
        advance(0.016);
        window->sendTouch(TouchPhase::Moved, {100, y});
    }
    window->sendTouch(TouchPhase::Ended, {100, 50});
    ASSERT_EQ(delegate->calls.back(), "willBeginDecelerating");
    advance(0.05);
    scroll->setContentSize({320, 300});
    advance(3);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 100}));
    EXPECT_EQ(delegate->calls.back(), "endDecelerating");
}

TEST_F(ScrollViewTest, PagingDragSnapsToTheNearestPageOnTheClock)
{
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320 * 3, 200});
    drag({300, 100}, {100, 100}); // 200 pt left: past half a page

    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"willBeginDragging", "scroll",
                                                         "endDragging(decelerate)", "willBeginDecelerating"}));
    EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 200);
    EXPECT_TRUE(scroll->isDecelerating());

    advance(0.1);
    EXPECT_GT(scroll->contentOffset().x, 200);
    EXPECT_LT(scroll->contentOffset().x, 320);
    advance(ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{320, 0}));
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(delegate->calls.back(), "endDecelerating");
    EXPECT_EQ(std::count(delegate->calls.begin(), delegate->calls.end(), "endDecelerating"), 1);
}

TEST_F(ScrollViewTest, PagingSnapsBackOrFlicksByVelocity)
{
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320 * 3, 200});
    drag({300, 100}, {220, 100}); // a quarter page, no speed: back to page 0
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 0}));

    // The same distance in 50 ms is a flick to the next page.
    window->sendTouch(TouchPhase::Began, {300, 100});
    advance(0.025);
    window->sendTouch(TouchPhase::Moved, {260, 100});
    advance(0.025);
    window->sendTouch(TouchPhase::Moved, {220, 100});
    window->sendTouch(TouchPhase::Ended, {220, 100});
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{320, 0}));
}

// A tap on a paged strip still turning stops it; lifting the finger lets it
// come to rest on the nearest page, whether the strip or a control on it
// took the tap.
TEST_F(ScrollViewTest, ATapOnATurningPagedStripLetsItComeToRestOnAPage)
{
    struct Case {
        const char* name;
        bool onAButton;
    };
    const Case cases[] = {{"on the strip", false}, {"on a button of the strip", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setPagingEnabled(true);
        scroll->setContentSize({320 * 3, 200});
        scroll->setContentOffset({0, 0});
        auto button = Button::make({0, 0, 320 * 3, 200});
        if (c.onAButton)
            scroll->addSubview(button);
        scroll->setContentOffset({320, 0}, true);
        advance(ScrollView::kScrollAnimationDuration / 3);
        ASSERT_GT(scroll->contentOffset().x, 0);
        ASSERT_LT(scroll->contentOffset().x, 320);

        window->sendTouch(TouchPhase::Began, {160, 100});
        window->sendTouch(TouchPhase::Ended, {160, 100});
        advance(ScrollView::kScrollAnimationDuration + 0.1);
        const double x = scroll->contentOffset().x;
        EXPECT_TRUE(x == 0 || x == 320) << x;
        EXPECT_FALSE(scroll->isDecelerating());
        button->removeFromSuperview();
    }
}

// A finger that lets go of a paged strip and taps it while it still snaps:
// the strip comes to rest on the page nearest where the tap stopped it,
// whether the strip or a control on it took the tap.
TEST_F(ScrollViewTest, ATapWhileADragsSnapRunsLeavesTheStripOnAPage)
{
    struct Case {
        const char* name;
        double dragTo;      // the drag runs from x = 300 to here
        double snapShare;   // how much of the snap runs before the tap
        bool onAButton;
        double restsAt;
    };
    const Case cases[] = {
        {"past half a page, stopped early", 100, 0.2, false, 320},
        {"past half a page, on a button", 100, 0.2, true, 320},
        {"a third of a page, back to the first", 190, 0.3, false, 0},
        {"a third of a page, on a button", 190, 0.3, true, 0},
    };
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320 * 3, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({0, 0});
        auto button = Button::make({0, 0, 320 * 3, 200});
        if (c.onAButton)
            scroll->addSubview(button);
        drag({300, 100}, {c.dragTo, 100});
        ASSERT_TRUE(scroll->isDecelerating());
        advance(ScrollView::kScrollAnimationDuration * c.snapShare);
        const double stoppedNear = scroll->contentOffset().x;
        ASSERT_NE(std::fmod(stoppedNear, 320), 0) << "between pages when the tap lands";

        window->sendTouch(TouchPhase::Began, {160, 100});
        EXPECT_EQ(scroll->contentOffset().x, stoppedNear) << "the finger stops the strip";
        window->sendTouch(TouchPhase::Ended, {160, 100});
        advance(ScrollView::kScrollAnimationDuration + 0.1);
        EXPECT_EQ(scroll->contentOffset(), (gfx::Point{c.restsAt, 0}));
        EXPECT_FALSE(scroll->isDecelerating());
        button->removeFromSuperview();
    }
}

TEST_F(ScrollViewTest, PagingNeverSnapsPastTheLastPage)
{
    scroll->setPagingEnabled(true);
    scroll->setContentSize({320 * 2, 200});
    scroll->setContentOffset({320, 0});
    drag({300, 100}, {10, 100}); // pulls beyond the end: bounces
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{320, 0}));
}

TEST_F(ScrollViewTest, DragWithoutBouncesStaysInTheContent)
{
    scroll->setBounces(false);
    scroll->setContentSize({320, 400});
    drag({100, 100}, {100, 190}); // pull down at the top
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 0}));
    drag({100, 190}, {100, 0});
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 190}));
    EXPECT_EQ(delegate->calls.back(), "endDragging");
}

TEST_F(ScrollViewTest, OverscrollBouncesBackAndEndsDecelerating)
{
    scroll->setContentSize({320, 400});
    drag({100, 100}, {100, 180});
    EXPECT_LT(scroll->contentOffset().y, 0);
    EXPECT_EQ(delegate->calls.back(), "willBeginDecelerating");
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 0}));
    EXPECT_EQ(delegate->calls.back(), "endDecelerating");
}

TEST_F(ScrollViewTest, ShortContentDoesNotDragUnlessItAlwaysBounces)
{
    scroll->setContentSize({320, 100});
    drag({100, 100}, {100, 10});
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 0}));
    EXPECT_TRUE(delegate->calls.empty());

    scroll->setAlwaysBounceVertical(true);
    drag({100, 100}, {100, 10});
    EXPECT_EQ(delegate->calls.front(), "willBeginDragging");
}

// A list of buttons scrolls under a finger that lands on a button: the list
// holds the touch-down from the button for a moment, so a drag that starts at
// once never reaches it, and one that starts later takes the touch back from
// it; a tap, quick or held, still presses it and scrolls nothing.
TEST_F(ScrollViewTest, AListOfButtonsScrollsUnderAFingerOnAButton)
{
    // One finger's life: each step waits `wait` seconds, then puts the
    // finger down, moves it or lifts it at (x, y), and reads what the button
    // heard so far.
    struct Step {
        double wait;
        TouchPhase phase;
        gfx::Point at;
        std::vector<std::string> heard;
    };
    struct Case {
        const char* name;
        bool delays;
        std::vector<Step> steps;
        double scrolled;
    };
    using Heard = std::vector<std::string>;
    const double held = ScrollView::kContentTouchDelay;
    const Case cases[] = {
        {"a drag at once never reaches the button", true,
         {{0, TouchPhase::Began, {100, 150}, {}},
          {0.02, TouchPhase::Moved, {100, 125}, {}},
          {held, TouchPhase::Moved, {100, 50}, {}},
          {0.02, TouchPhase::Ended, {100, 50}, {}}},
         100},
        {"a press held, then a drag: the button lets go", true,
         {{0, TouchPhase::Began, {100, 150}, {}},
          {held, TouchPhase::Moved, {100, 149}, Heard{"down"}},
          {0.02, TouchPhase::Moved, {100, 125}, Heard{"down", "cancel"}},
          {0.02, TouchPhase::Moved, {100, 50}, Heard{"down", "cancel"}},
          {0.02, TouchPhase::Ended, {100, 50}, Heard{"down", "cancel"}}},
         100},
        {"a quick tap reaches the button at once", true,
         {{0, TouchPhase::Began, {100, 150}, {}},
          {0.05, TouchPhase::Ended, {100, 150}, Heard{"down", "up-inside"}}},
         0},
        {"a tap held past the delay", true,
         {{0, TouchPhase::Began, {100, 150}, {}},
          {held, TouchPhase::Moved, {100, 150}, Heard{"down"}},
          {0.5, TouchPhase::Ended, {100, 150}, Heard{"down", "up-inside"}}},
         0},
        {"a finger's tremble is no drag", true,
         {{0, TouchPhase::Began, {100, 150}, {}},
          {0.02, TouchPhase::Moved, {102, 153}, {}},
          {0.02, TouchPhase::Ended, {102, 153}, Heard{"down", "up-inside"}}},
         0},
        {"without the delay the button hears the touch-down at once", false,
         {{0, TouchPhase::Began, {100, 150}, Heard{"down"}},
          {0.02, TouchPhase::Moved, {100, 125}, Heard{"down", "cancel"}},
          {0.02, TouchPhase::Moved, {100, 50}, Heard{"down", "cancel"}},
          {0.02, TouchPhase::Ended, {100, 50}, Heard{"down", "cancel"}}},
         100},
    };
    scroll->setBounces(false);
    scroll->setContentSize({320, 400});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's button is new: a finger put down on it at once would
        // go on the last case's row of taps, which never reaches a new view.
        advance(Window::kTapSequenceInterval + 0.01);
        scroll->setContentOffset({0, 0});
        scroll->setDelaysContentTouches(c.delays);
        auto button = Button::make({10, 10, 300, 180});
        scroll->addSubview(button);
        Heard heard;
        button->addTarget(nullptr, [&] { heard.push_back("down"); }, ControlEvent::TouchDown);
        button->addTarget(nullptr, [&] { heard.push_back("up-inside"); }, ControlEvent::TouchUpInside);
        button->addTarget(nullptr, [&] { heard.push_back("cancel"); }, ControlEvent::TouchCancel);
        for (const Step& step : c.steps) {
            advance(step.wait);
            window->sendTouch(step.phase, step.at);
            EXPECT_EQ(heard, step.heard) << "at (" << step.at.x << ", " << step.at.y << ")";
        }
        EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, c.scrolled}));
        EXPECT_FALSE(button->isHighlighted());
        button->removeFromSuperview();
    }
}

// The delay holds only where a scroll could start: content that fits its
// scroll view, or a scroll view that does not scroll, hands the touch-down
// on at once.
TEST_F(ScrollViewTest, ContentThatCannotScrollGetsTheTouchDownAtOnce)
{
    struct Case {
        const char* name;
        gfx::Size content;
        bool scrollEnabled;
        bool heldFromTheButton;
    };
    const Case cases[] = {
        {"taller content", {320, 400}, true, true},
        {"content that fits", {320, 200}, true, false},
        {"scrolling turned off", {320, 400}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentSize(c.content);
        scroll->setScrollEnabled(c.scrollEnabled);
        advance(Window::kTapSequenceInterval + 0.01); // a new button: not a tap in a row with the last case's
        auto button = Button::make({10, 10, 300, 180});
        scroll->addSubview(button);
        window->sendTouch(TouchPhase::Began, {100, 100});
        EXPECT_EQ(button->isHighlighted(), !c.heldFromTheButton);
        advance(ScrollView::kContentTouchDelay);
        EXPECT_TRUE(button->isHighlighted());
        window->sendTouch(TouchPhase::Ended, {100, 100});
        button->removeFromSuperview();
    }
}

// A strip of buttons that scrolls sideways inside a list that scrolls down:
// a vertical drag that starts on a button of the strip scrolls the list, and
// neither the button nor the strip acts on it.
TEST_F(ScrollViewTest, AVerticalDragOnAHorizontalStripScrollsTheListAroundIt)
{
    scroll->setContentSize({320, 600});
    auto strip = ScrollView::make({0, 50, 320, 100});
    strip->setContentSize({320 * 3, 100});
    scroll->addSubview(strip);
    auto button = Button::make({10, 10, 100, 80});
    strip->addSubview(button);
    std::vector<std::string> heard;
    button->addTarget(nullptr, [&] { heard.push_back("down"); }, ControlEvent::TouchDown);
    button->addTarget(nullptr, [&] { heard.push_back("up-inside"); }, ControlEvent::TouchUpInside);

    drag({50, 120}, {50, 20});
    EXPECT_EQ(scroll->contentOffset().y, 100);
    EXPECT_EQ(strip->contentOffset(), (gfx::Point{0, 0}));
    EXPECT_TRUE(heard.empty());

    advance(1);
    scroll->setContentOffset({0, 0});
    drag({100, 100}, {20, 100}); // sideways: the strip's
    EXPECT_EQ(strip->contentOffset().x, 80);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_TRUE(heard.empty());
}

// A button taken out of the window under a held finger (its screen closed,
// its list rebuilt) does not act when the finger lifts.
TEST_F(ScrollViewTest, AButtonThatLeftTheWindowUnderTheFingerDoesNotAct)
{
    scroll->setContentSize({320, 400});
    for (const double holdFor : {0.0, ScrollView::kContentTouchDelay}) {
        SCOPED_TRACE(holdFor);
        auto button = Button::make({10, 10, 300, 180});
        scroll->addSubview(button);
        std::vector<std::string> heard;
        button->addTarget(nullptr, [&] { heard.push_back("up-inside"); }, ControlEvent::TouchUpInside);
        button->addTarget(nullptr, [&] { heard.push_back("cancel"); }, ControlEvent::TouchCancel);
        window->sendTouch(TouchPhase::Began, {100, 100});
        advance(holdFor);
        button->removeFromSuperview();
        window->sendTouch(TouchPhase::Ended, {100, 100});
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "up-inside"), 0);
        EXPECT_FALSE(button->isHighlighted());
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetStepsOnTheClockThenTellsTheDelegate)
{
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 0}));
    advance(ScrollView::kScrollAnimationDuration / 2);
    EXPECT_GT(scroll->contentOffset().y, 0);
    EXPECT_LT(scroll->contentOffset().y, 300);
    advance(ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{0, 300}));
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"scroll", "endAnimation"}));
    EXPECT_GT(delegate->offsets.size(), 5u);

    delegate->calls.clear();
    scroll->setContentOffset({0, 300}, true); // already there: nothing to tell
    advance(1);
    EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(ScrollViewTest, ATouchStopsAnAnimatedScroll)
{
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 300}, true);
    advance(0.1);
    window->sendTouch(TouchPhase::Began, {100, 100});
    const gfx::Point stopped = scroll->contentOffset();
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), stopped);
    EXPECT_EQ(std::count(delegate->calls.begin(), delegate->calls.end(), "endAnimation"), 0);
    window->sendTouch(TouchPhase::Ended, {100, 100});
}

TEST_F(ScrollViewTest, DestroyedWhileAnimatingDoesNotCallBack)
{
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 300}, true);
    scroll->removeFromSuperview();
    std::weak_ptr<ScrollView> weak = scroll;
    scroll.reset();
    EXPECT_TRUE(weak.expired());
    advance(1);
    EXPECT_TRUE(delegate->calls.empty());
}

struct VisibleCase {
    const char* name;
    gfx::Rect rect;
    gfx::Point expected;
};

// Test names and failure messages show the case by its name.
void PrintTo(const VisibleCase& c, std::ostream* os) { *os << c.name; }

class ScrollRectToVisibleCases : public ScrollViewTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(ScrollRectToVisibleCases, ScrollsTheLeast)
{
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 100});
    scroll->scrollRectToVisible(GetParam().rect, false);
    EXPECT_EQ(scroll->contentOffset(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollRectToVisibleCases,
                         ::testing::Values(VisibleCase{"AlreadyShown", {0, 150, 10, 10}, {0, 100}},
                                           VisibleCase{"BelowShowsItsBottomEdge", {0, 400, 10, 50}, {0, 250}},
                                           VisibleCase{"AboveShowsItsTopEdge", {0, 20, 10, 10}, {0, 20}},
                                           VisibleCase{"ClampedToTheEnd", {0, 950, 10, 100}, {0, 800}},
                                           VisibleCase{"TallerThanTheView", {0, 500, 10, 400}, {0, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZoomDelegate : ScrollViewDelegate {
    std::shared_ptr<View> zoomed = View::make({0, 0, 100, 50});
    int zooms = 0;
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zoomed; }
    void scrollViewDidZoom(ScrollView&) override { ++zooms; }
};

TEST_F(ScrollViewTest, ZoomScalesTheDelegatesViewWithinLimits)
{
    auto zoom = std::make_shared<ZoomDelegate>();
    scroll->addSubview(zoom->zoomed);
    scroll->setDelegate(zoom);
    scroll->setMinimumZoomScale(0.5);
    scroll->setMaximumZoomScale(2);
    scroll->setZoomScale(3);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentSize(), (gfx::Size{200, 100}));
    EXPECT_EQ(zoom->zoomed->frame(), (gfx::Rect{0, 0, 200, 100}));
    EXPECT_EQ(zoom->zooms, 1);

    scroll->setDelegate(delegate); // no view to zoom: nothing changes
    scroll->setZoomScale(1);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
}

} // namespace
