/*
 * Runs a countdown view on the main loop fixture and checks, cell by cell, which digit it shows
 * and which cells are in the middle of a flip. The fixture puts a clock over plain container
 * views; a test loads a number of seconds, moves time on with advance and reads the outcome
 * through the two static helpers. Digits are listed from the least significant cell up: seconds,
 * minutes, hours, days, two cells each with the units first. An expected list therefore reads
 * backwards against the face.
 */
#include "platform/ui/FlipView.h"
#include "screens/tournaments/ClockTickerView.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ClockTickerViewTest : public MainLoopTest {
protected:
    // The containers have to be set before a load, because the load builds one flip view inside
    // each container it uses. No time is loaded here, so a clock fresh from this helper shows
    // nothing yet.
    std::shared_ptr<ClockTickerView> makeClock(int containers = 8)
    {
        auto clock = std::make_shared<ClockTickerView>(gfx::Rect{0, 0, 240, 40});
        std::vector<std::shared_ptr<ui::View>> cells;
        for (int k = 0; k < containers; ++k) {
            // Cell 0 lies at x 210 and later cells go left in steps of 30, so the eighth lands at
            // x 0 and the units of the seconds stand rightmost.
            auto cell = ui::View::make({double(210 - 30 * k), 0, 24, 34});
            clock->addSubview(cell);
            cells.push_back(cell);
        }
        clock->setContainerViews(cells);
        return clock;
    }
    static std::vector<int> shown(const ClockTickerView& clock)
    {
        std::vector<int> digits;
        // The length follows the flip views that were built, not a fixed eight, so a clock over
        // six containers gives six digits.
        for (int k = 0; k < int(clock.arrayFlipView().size()); ++k)
            digits.push_back(clock.digitShown(k));
        return digits;
    }
    // One flag per cell in the order of shown, so the two lists can be read side by side.
    static std::vector<bool> stepping(const ClockTickerView& clock)
    {
        std::vector<bool> moving;
        for (const auto& transform : clock.arrayAnimationTransform())
            moving.push_back(transform->isStepping());
        return moving;
    }
};

TEST_F(ClockTickerViewTest, DigitsByCell)
{
    // Pairs a time with its eight digits. As an example, 12 days 13:47:05 splits into 05, 47, 13
    // and 12, and with the units first in each pair that is 5 0, 7 4, 3 1, 2 1.
    struct Case {
        int seconds;
        std::array<int, 8> digits;
    };
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {61, {1, 0, 1, 0, 0, 0, 0, 0}},
        {59, {9, 5, 0, 0, 0, 0, 0, 0}},
        {86400, {0, 0, 0, 0, 0, 0, 1, 0}},
        {86399, {9, 5, 9, 5, 3, 2, 0, 0}},
        {12 * 86400 + 13 * 3600 + 47 * 60 + 5, {5, 0, 7, 4, 3, 1, 2, 1}},
        // Below zero and beyond 99 days 23:59:59.
        {-5, {0, 0, 0, 0, 0, 0, 0, 0}},
        {200 * 86400, {9, 5, 9, 5, 3, 2, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ClockTickerView::splitTime(c.seconds), c.digits);
    }
}

TEST_F(ClockTickerViewTest, BuildsEightCellsOfFramesEndingOnTheDigitShown)
{
    auto clock = makeClock();
    clock->loadWithRemainingTime(61, "number_");
    ASSERT_EQ(clock->arrayFlipView().size(), 8u);
    ASSERT_EQ(clock->arrayAnimationTransform().size(), 8u);
    // The tens of seconds and of minutes run from 0 to 5 and need six frames; the other cells have
    // ten, the tens of hours included.
    const std::vector<std::size_t> frames = {10, 6, 10, 6, 10, 10, 10, 10};
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const auto& flip = clock->arrayFlipView()[k];
        EXPECT_EQ(flip->frameCount(), frames[k]);
        EXPECT_EQ(flip->frame(), (gfx::Rect{0, 0, 24, 34}));
        EXPECT_EQ(flip->superview(), clock->containerViews()[k]);
        // The digit shown is the last frame of the strip, index 9 of ten or 5 of six, and the
        // strip is stepped backwards from there.
        EXPECT_EQ(flip->currentFrame(), int(frames[k]) - 1);
        const auto& transform = clock->arrayAnimationTransform()[k];
        EXPECT_EQ(transform->view(), flip);
        EXPECT_EQ(transform->direction(), ui::FlipDirection::Backwards);
        EXPECT_EQ(transform->perspectiveDepth(), 200);
        // A step must be shorter than the one-second tick, so that a cell is at rest again before
        // its next digit is due.
        EXPECT_EQ(transform->stepDuration(), 0.6);
        EXPECT_FALSE(transform->repeats());
    }
    EXPECT_EQ(shown(*clock), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(clock->isRunning());
}

TEST_F(ClockTickerViewTest, SixtyOneSecondsStepOnlyTheCellsThatChange)
{
    auto clock = makeClock();
    clock->loadWithRemainingTime(61, "number_");
    advance(1.0);
    EXPECT_EQ(clock->remainingTime(), 60);
    // From 61 to 60 only the units of the seconds change, 1 to 0, so one cell moves.
    EXPECT_EQ(stepping(*clock), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    // The new digit is reported as soon as the step starts, while the cell is still moving.
    EXPECT_EQ(shown(*clock), (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0}));
    advance(1.0);
    EXPECT_EQ(clock->remainingTime(), 59);
    // From 1:00 to 0:59 three cells change at once: 0 to 9, 0 to 5 and 1 to 0.
    EXPECT_EQ(stepping(*clock), (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 0, 0, 0, 0, 0, 0}));
    // Longer than a step of 0.6 and shorter than the wait for the next tick, so the flips are over
    // and no new one has begun.
    advance(0.7);
    EXPECT_EQ(stepping(*clock), std::vector<bool>(8, false));
    for (const auto& transform : clock->arrayAnimationTransform())
        EXPECT_EQ(transform->pendingSteps(), 0u);
}

TEST_F(ClockTickerViewTest, ZeroShowsZerosForASecondThenStops)
{
    // A negative time has to behave exactly like zero, including the one second for which zeros
    // stay up.
    for (int start : {0, -5}) {
        SCOPED_TRACE(start);
        auto clock = makeClock();
        clock->loadWithRemainingTime(start, "number_");
        EXPECT_EQ(shown(*clock), std::vector<int>(8, 0));
        EXPECT_TRUE(clock->isRunning());
        advance(1.0);
        EXPECT_FALSE(clock->isRunning());
        EXPECT_EQ(shown(*clock), std::vector<int>(8, 0));
        EXPECT_EQ(stepping(*clock), std::vector<bool>(8, false));
    }
    // Two seconds run down to zero, then one more second shows zero.
    auto clock = makeClock();
    clock->loadWithRemainingTime(2, "number_");
    advance(2.0);
    EXPECT_TRUE(clock->isRunning());
    EXPECT_EQ(shown(*clock)[0], 0);
    advance(1.0);
    EXPECT_FALSE(clock->isRunning());
}

TEST_F(ClockTickerViewTest, StopKeepsTheDigitsAndALoadStartsAfresh)
{
    auto clock = makeClock();
    clock->loadWithRemainingTime(100, "number_");
    advance(3.0);
    clock->stopClock();
    EXPECT_FALSE(clock->isRunning());
    const auto stopped = shown(*clock);
    // 100 less three ticks is 97 seconds, which is 1:37.
    EXPECT_EQ(stopped, (std::vector<int>{7, 3, 1, 0, 0, 0, 0, 0}));
    advance(5.0);
    EXPECT_EQ(shown(*clock), stopped);

    // Loads on the stopped clock without new containers, so the old flip views must be taken out
    // or two would lie in one container.
    clock->loadWithRemainingTime(30, "number_");
    EXPECT_TRUE(clock->isRunning());
    EXPECT_EQ(clock->arrayFlipView().size(), 8u);
    // The old cells are gone from the containers.
    for (const auto& container : clock->containerViews())
        EXPECT_EQ(container->subviews().size(), 1u);
    EXPECT_EQ(shown(*clock), (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0}));
    advance(1.0);
    EXPECT_EQ(clock->remainingTime(), 29);
}

TEST_F(ClockTickerViewTest, SixContainersShowHoursMinutesAndSeconds)
{
    auto clock = makeClock(6);
    clock->loadWithRemainingTime(3 * 86400 + 5 * 3600 + 1, "number_");
    EXPECT_EQ(clock->arrayFlipView().size(), 6u);
    // The six cells end with the hours, so the 3 days are dropped and 5:00:01 is left; two seconds
    // later it is 4:59:59.
    EXPECT_EQ(shown(*clock), (std::vector<int>{1, 0, 0, 0, 5, 0}));
    advance(2.0);
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 9, 5, 4, 0}));
    // Only the first eight of more containers are used.
    auto many = makeClock(10);
    many->loadWithRemainingTime(10, "number_");
    EXPECT_EQ(many->arrayFlipView().size(), 8u);
    EXPECT_TRUE(many->containerViews()[9]->subviews().empty());
}

TEST_F(ClockTickerViewTest, ADayBoundaryShowsTwentyThreeInTheHourCells)
{
    auto clock = makeClock();
    clock->loadWithRemainingTime(86401, "number_");
    advance(1.0);
    EXPECT_EQ(shown(*clock), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0}));
    advance(1.0);
    // From 1 day 0:00:00 to 23:59:59 the hour cells go from 0 0 to 3 2, whereas one step back from
    // 0 in a strip of ten digits would give 9.
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 9, 5, 3, 2, 0, 0}));
    advance(0.7);
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 9, 5, 3, 2, 0, 0}));
    // The count goes on stepping from the jumped digits.
    advance(3599.0 + 1.0);
    // 3602 ticks have passed since the load: 86401 - 3602 = 82799 seconds, which is 22:59:59.
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 9, 5, 2, 2, 0, 0}));
}

TEST_F(ClockTickerViewTest, BeyondTheLongestFaceItHoldsUntilTheTimeFallsBelow)
{
    auto clock = makeClock();
    clock->loadWithRemainingTime(ClockTickerView::kLongestShown + 2, "number_");
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 9, 5, 3, 2, 9, 9}));
    advance(2.0);
    EXPECT_EQ(shown(*clock), (std::vector<int>{9, 5, 9, 5, 3, 2, 9, 9}));
    // The count ran down from two seconds over the limit to the limit itself, and since the digits
    // are the same no cell may flip.
    EXPECT_EQ(stepping(*clock), std::vector<bool>(8, false));
    advance(1.0);
    EXPECT_EQ(shown(*clock), (std::vector<int>{8, 5, 9, 5, 3, 2, 9, 9}));
    EXPECT_EQ(stepping(*clock), (std::vector<bool>{true, false, false, false, false, false, false, false}));

    // 200 days stays on the face for a long while, and never crashes.
    auto far = makeClock();
    far->loadWithRemainingTime(200 * 86400, "number_");
    // An hour off 200 days is still far above 99 days 23:59:59, so the face does not change.
    advance(3600.0);
    EXPECT_EQ(shown(*far), (std::vector<int>{9, 5, 9, 5, 3, 2, 9, 9}));
}

} // namespace
