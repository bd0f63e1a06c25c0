/*
 * Checks a label that displays a running date: when it accepts a date, how its text moves, when
 * its actions fire and what remains once it is destroyed. Apart from one label made bare, the
 * labels come from makeLabel() with a UTC formatter, start at a date around noon and are driven
 * one second at a time by tick(). The order date, startTimer(), tick() matters, because starting
 * without a date does nothing.
 */
#include "Libraries/VSMTimerLabel.h"

#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr double kNoon = 1'699'963'200.0; // 2023-11-14 12:00:00 UTC

struct Alarm {
    int rings = 0;
    void ring() { rings++; }
};

class TimerLabelTest : public MainLoopTest {
protected:
    std::shared_ptr<VSMTimerLabel> makeLabel()
    {
        auto label = VSMTimerLabel::make();
        label->setDateFormat("HH:mm:ss");
        // The formatter is copied, changed and handed back. The fixed time zone keeps the expected
        // texts independent of the host's zone.
        auto formatter = *label->dateFormatter();
        formatter.timeZone = "UTC";
        label->setDateFormatter(formatter);
        return label;
    }

    void tick()
    {
        // Advancing the clock makes the interval due. The extra pass of the loop gives work queued
        // by that interval a turn as well.
        advance(1.0);
        base::RunLoop::main().runOnce();
    }
};

TEST_F(TimerLabelTest, SettingTheDateNeedsAFormatterAndADate)
{
    auto label = VSMTimerLabel::make();
    try {
        label->setCurrentDate(kNoon);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Date Formatter is not properly set. Please use setDateFormat method.");
    }
    label = makeLabel();
    try {
        label->setCurrentDate(std::nullopt);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Unexpected problem occur with currentDate value.");
    }
    label->setCurrentDate(kNoon);
    EXPECT_EQ(label->text(), "12:00:00");
}

TEST_F(TimerLabelTest, DateMovesForwardsOrBackwardsEachInterval)
{
    auto label = makeLabel();
    label->startTimer(); // no date yet: nothing
    EXPECT_FALSE(label->isRunning());

    label->setCurrentDate(kNoon);
    label->startTimer();
    tick();
    tick();
    EXPECT_EQ(label->text(), "12:00:02");

    label->pauseTimer();
    tick();
    EXPECT_EQ(label->text(), "12:00:02");

    // The direction changes but the date stays, so the next tick goes from 12:00:02 back to
    // 12:00:01.
    label->setIsCountdown(true);
    label->startTimer();
    tick();
    EXPECT_EQ(label->text(), "12:00:01");

    label->setStartDate(kNoon - 60);
    label->resetTimer();
    EXPECT_FALSE(label->isRunning());
    EXPECT_EQ(label->text(), "11:59:00");
}

TEST_F(TimerLabelTest, ActionRunsOnceWhenTheDateIsReachedAndOnlyWhileItsTargetLives)
{
    auto label = makeLabel();
    auto alarm = std::make_shared<Alarm>();
    auto gone = std::make_shared<Alarm>();
    label->addTarget(alarm, &Alarm::ring, kNoon + 2);
    label->addTarget(gone, &Alarm::ring, kNoon + 2);
    std::weak_ptr<Alarm> goneWatch = gone;
    gone.reset();
    EXPECT_TRUE(goneWatch.expired()); // the label does not keep it

    label->setCurrentDate(kNoon);
    label->startTimer();
    // Six ticks run well past kNoon + 2, so an action that repeated on later ticks would push the
    // count above 1.
    for (int i = 0; i < 6; ++i)
        tick();
    EXPECT_EQ(alarm->rings, 1);

    label->removeAllTargets();
    EXPECT_TRUE(label->endDates().empty());
}

TEST_F(TimerLabelTest, DestroyedLabelLeavesNoTimerBehind)
{
    auto label = makeLabel();
    auto alarm = std::make_shared<Alarm>();
    label->addTarget(alarm, &Alarm::ring, kNoon + 1);
    label->setCurrentDate(kNoon);
    label->startTimer();
    tick();
    label.reset(); // with a check of the actions still pending
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(alarm->rings, 0);
}

} // namespace
