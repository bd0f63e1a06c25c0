/*
 * Checks how a scroll view zooms, by rectangle, by set scale and by pinch, and how taps and throws
 * behave on it. The fixture puts the scroll view in a window, so touches and pinches enter through
 * the window and are delivered from there, while scales and rectangles are set on the scroll view
 * directly. Tests step time with advance instead of waiting, which keeps animations and throws
 * repeatable. The expected numbers follow from the 100-point bounds, the 400-point content and the
 * zoom limits set in SetUp.
 */
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace ui;

namespace {

struct ZoomingContent : ScrollViewDelegate {
    std::shared_ptr<View> content = View::make({0, 0, 400, 400});
    // Lets a test see that a call reported no zoom at all, which the final scale alone could not
    // show.
    int zooms = 0;
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return content; }
    void scrollViewDidZoom(ScrollView&) override { ++zooms; }
};

// A 100x100 scroll view at (50, 50) zooming a 400x400 view between 0.25 and 4.
class ZoomTest : public MainLoopTest {
protected:
    // The window leaves a 50-point margin around the scroll view, so a point such as (10, 10) is
    // inside the window but over no zooming view.
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 200, 200});
    std::shared_ptr<ScrollView> scroll = ScrollView::make({50, 50, 100, 100});
    std::shared_ptr<ZoomingContent> zooming = std::make_shared<ZoomingContent>();

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(scroll);
        scroll->addSubview(zooming->content);
        scroll->setDelegate(zooming);
        scroll->setMinimumZoomScale(0.25);
        scroll->setMaximumZoomScale(4);
        scroll->setContentSize({400, 400});
    }
};

struct ZoomCase {
    const char* name;
    gfx::Rect rect;
    double scale;
    gfx::Point offset;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ZoomCase; failures then print the case's name instead of its raw bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class ZoomToRectCases : public ZoomTest, public ::testing::WithParamInterface<ZoomCase> {};

// The zoom is not animated, so scale, offset and content size can be read at once. The content
// size is expected to grow with the scale: 400 points become 800 at a scale of 2.
TEST_P(ZoomToRectCases, FillsTheBoundsCentredWithinTheContent)
{
    scroll->zoomToRect(GetParam().rect, false);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), GetParam().scale);
    EXPECT_EQ(scroll->contentOffset(), GetParam().offset);
    EXPECT_EQ(scroll->contentSize(), (gfx::Size{400 * GetParam().scale, 400 * GetParam().scale}));
}

// The scale is the smaller of 100/width and 100/height, held within the limits; the offset centres
// the scaled rectangle, then is held inside the content. For 50x25 that gives min(2, 4) = 2 and a
// height of 50, so y = 200 - 25 = 175. At the edge, 380 * 2.5 = 950 is cut to 1000 - 100 = 900.
// For 10x10 a scale of 10 is cut to 4, and 40 - 30 = 10. Case names become test names, so they
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomToRectCases,
    ::testing::Values(ZoomCase{"Inside", {100, 100, 50, 50}, 2, {200, 200}},
                      ZoomCase{"WiderThanTallFitsItsWidth", {100, 100, 50, 25}, 2, {200, 175}},
                      ZoomCase{"LargerThanTheBoundsIsKeptAtTheMinimum", {0, 0, 400, 200}, 0.25, {0, 0}},
                      ZoomCase{"AtAnEdgeStaysInTheContent", {380, 380, 40, 40}, 2.5, {900, 900}},
                      ZoomCase{"SmallerThanTheMaximumAllowsIsCentred", {10, 10, 10, 10}, 4, {10, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, AnAnimatedZoomMovesOnTheClock)
{
    scroll->zoomToRect({100, 100, 50, 50}, true);
    EXPECT_TRUE(scroll->isZoomAnimating());
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
    // The bounds are loose so that they hold for different easing curves. Together the two steps
    // require an animation that is still under way at 0.15 seconds and over by 0.35.
    advance(0.15);
    EXPECT_GT(scroll->zoomScale(), 1.1);
    EXPECT_LT(scroll->zoomScale(), 1.9);
    advance(0.2);
    EXPECT_FALSE(scroll->isZoomAnimating());
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{200, 200}));
    // More than two reports means the delegate also hears of steps along the way, not just of the
    // start and the end.
    EXPECT_GT(zooming->zooms, 2);
}

// A delegate that settles the zoom again from scrollViewDidZoom (as a
// bracket clamping its own scale does) must not start a loop.
TEST_F(ZoomTest, SettingTheScaleItHasChangesNothing)
{
    scroll->setZoomScale(2);
    const int zooms = zooming->zooms;
    // Asks for animation on purpose: a change from 2 to 2 must not even start one.
    scroll->setZoomScale(2, true);
    EXPECT_FALSE(scroll->isZoomAnimating());
    EXPECT_EQ(zooming->zooms, zooms);
}

TEST_F(ZoomTest, EmptyOrInvertedRectanglesAreRefused)
{
    // Starts away from the default scale of 1, so a refused call that reset the zoom would be
    // noticed.
    scroll->setZoomScale(2);
    testing::internal::CaptureStderr();
    // Covers a zero width, a negative width and a NaN width. NaN needs its own case because it
    // compares false with everything, so a test like width <= 0 would let it pass.
    for (const gfx::Rect& r : {gfx::Rect{10, 10, 0, 30}, gfx::Rect{10, 10, -20, 20}, gfx::Rect{0, 0, NAN, 5}})
        scroll->zoomToRect(r, true);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("refused"), std::string::npos);
    EXPECT_FALSE(scroll->isZoomAnimating());
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
}

// Without a recognizer of its own the scroll view zooms about the pinch:
// the content point under the fingers stays under them.
TEST_F(ZoomTest, APinchZoomsAboutItsCentre)
{
    const gfx::Point centre{100, 100}; // content point (50, 50) at zoom 1
    ASSERT_TRUE(window->sendPinch(TouchPhase::Began, centre, 1));
    // The scale counts from the start of the pinch, not from the previous event: 1.5 and then 2
    // end at a zoom of 2, not 3.
    window->sendPinch(TouchPhase::Moved, centre, 1.5);
    window->sendPinch(TouchPhase::Moved, centre, 2);
    window->sendPinch(TouchPhase::Ended, centre, 2);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    // Content point (50, 50) lies at (100, 100) once zoomed to 2; taking away the fingers' place
    // in the scroll view, (50, 50), leaves this offset.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point{50, 50}));

    // A new pinch starts at 1 again and multiplies the zoom already there, so this one asks for 2
    // * 100 and is held at the maximum.
    window->sendPinch(TouchPhase::Began, centre, 1);
    window->sendPinch(TouchPhase::Moved, centre, 100);
    window->sendPinch(TouchPhase::Ended, centre, 100);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 4) << "within the maximum";
}

TEST_F(ZoomTest, APinchRecognizerOnTheWayTakesThePinchWithItsStates)
{
    std::vector<std::pair<GestureRecognizerState, double>> seen;
    // The state is recorded inside the callback because it does not last: after the pinch has
    // ended the recognizer is back at Possible.
    auto pinch = PinchGestureRecognizer::make([&](GestureRecognizer& r) {
        seen.emplace_back(r.state(), static_cast<PinchGestureRecognizer&>(r).scale());
    });
    scroll->addGestureRecognizer(pinch);
    window->sendPinch(TouchPhase::Began, {100, 100}, 1);
    window->sendPinch(TouchPhase::Moved, {100, 100}, 1.5);
    window->sendPinch(TouchPhase::Ended, {100, 100}, 1.5);

    using S = GestureRecognizerState;
    EXPECT_EQ(seen, (std::vector<std::pair<S, double>>{{S::Began, 1}, {S::Changed, 1.5}, {S::Ended, 1.5}}));
    EXPECT_EQ(pinch->state(), S::Possible);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1) << "the recognizer's owner decides";
    EXPECT_EQ(pinch->locationInView(scroll.get()), (gfx::Point{50, 50}));
}

TEST_F(ZoomTest, PinchesOfNoScaleAndOverNothingAreNotTaken)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(window->sendPinch(TouchPhase::Began, {100, 100}, 0));
    EXPECT_FALSE(window->sendPinch(TouchPhase::Began, {100, 100}, -2));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_FALSE(window->sendPinch(TouchPhase::Began, {10, 10}, 1)) << "no zooming view there";
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1);
}

TEST_F(ZoomTest, ADoubleTapIsTwoQuickTaps)
{
    int doubleTaps = 0;
    auto tap = TapGestureRecognizer::make([&](GestureRecognizer&) { ++doubleTaps; });
    tap->setNumberOfTapsRequired(2);
    scroll->addGestureRecognizer(tap);
    for (int i = 0; i < 2; ++i) {
        window->sendTouch(TouchPhase::Began, {100, 100});
        window->sendTouch(TouchPhase::Ended, {100, 100});
    }
    EXPECT_EQ(doubleTaps, 1);
    // The completed pair must not count towards the next one, so this tap is a first tap again,
    // and the half second makes the following one too late to join it.
    window->sendTouch(TouchPhase::Began, {100, 100});
    window->sendTouch(TouchPhase::Ended, {100, 100});
    advance(0.5);
    window->sendTouch(TouchPhase::Began, {100, 100});
    window->sendTouch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(doubleTaps, 1) << "too slow";
}

TEST_F(ZoomTest, ALowDecelerationRateThrowsLessFar)
{
    // Resets zoom and offset so that both throws start alike, then drags up from y = 140 to 80 in
    // four steps of 15 points, 10 ms apart. The moving clock gives the drag a speed; the last
    // advance lets the throw run on before the offset is read.
    auto throwDistance = [&](double rate) {
        scroll->setZoomScale(1);
        scroll->setContentOffset({0, 0});
        scroll->setDecelerationRate(rate);
        window->sendTouch(TouchPhase::Began, {100, 140});
        for (int i = 1; i <= 4; ++i) {
            advance(0.01);
            window->sendTouch(TouchPhase::Moved, {100, 140 - 15.0 * i});
        }
        window->sendTouch(TouchPhase::Ended, {100, 80});
        advance(1);
        return scroll->contentOffset().y;
    };
    const double normal = throwDistance(ScrollView::kDecelerationRateNormal);
    // Has to be the last throw: the check at the end expects the refused 1.5 to leave this 0.4 in
    // place.
    const double slow = throwDistance(0.4);
    EXPECT_GT(normal, 100);
    EXPECT_NEAR(slow, 60, 1) << "the finger's travel and next to nothing more";

    testing::internal::CaptureStderr();
    scroll->setDecelerationRate(1.5);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    EXPECT_DOUBLE_EQ(scroll->decelerationRate(), 0.4);
}

} // namespace
