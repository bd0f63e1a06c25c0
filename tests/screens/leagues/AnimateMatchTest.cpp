/*
 * Plays a match animation on a manually advanced clock and checks what it shows at given moments.
 * A run starts with 1.5 s of lead, then shows minute 0 and goes on minute by minute; a goal halts
 * the minutes while the score flips to a coloured picture and back to white. The fixture hands
 * goals and a delegate to AnimateMatch through play, and the delegate counts how often the end is
 * reported. Tests of goals often set the match time to 0, which leaves the lead and the goals as
 * the only waits.
 */
#include "screens/leagues/AnimateMatch.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/screens/leagues/LeagueScreenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Counts instead of setting a flag, so a second report of the same end is noticed.
struct RecordingDelegate : AnimateMatchDelegate {
    void finishAnimationMatch() override { ++finished; }
    int finished = 0;
};

class AnimateMatchTest : public MatchScreenTest {
protected:
    void SetUp() override
    {
        MatchScreenTest::SetUp();
        animation = AnimateMatch::make();
        root->addSubview(animation);
        delegate = std::make_shared<RecordingDelegate>();
    }

    void TearDown() override
    {
        animation.reset();
        MatchScreenTest::TearDown();
    }

    // With userLocal true the user's team is the home side; this decides whether a goal is played
    // as the user's or as the opponent's.
    void play(const Json& goalList, bool userLocal = true)
    {
        animation->fillWithGoals(goals(goalList), userLocal, delegate);
    }

    std::string clock() const { return animation->chronoLabel()->text(); }
    double angle(const std::shared_ptr<ui::ImageView>& half) const
    {
        const auto t = half->transform();
        // Reads the rotation back from the matrix. The result lies between -pi and pi, which is
        // enough as a half turns by less than pi in these tests.
        return std::atan2(t.b, t.a);
    }

    std::shared_ptr<AnimateMatch> animation;
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(AnimateMatchTest, WithoutGoalsTheClockRunsNinetyTwoStepsAndThenEnds)
{
    play(Json::array());
    EXPECT_EQ(clock(), "0'");
    EXPECT_EQ(animation->totalTime(), 91);
    advance(1.49);
    EXPECT_DOUBLE_EQ(animation->seconds(), 0);
    // Takes the clock to 1.51 s, 0.01 s past the first step, so the whole steps added below land
    // just behind a change of minute and not right on it.
    advance(0.02);
    EXPECT_EQ(animation->seconds(), 1); // minute 0 shown
    // 30 s spread over 91 minutes, about 0.33 s for each.
    const double step = 30.0 / 91;
    // Minutes 1 to 45 turn the right half, 46 on the left.
    advance(step * 45);
    EXPECT_EQ(clock(), "45'");
    // Each half makes its half turn in 45.5 minutes. At 45 the right one stands at 45 / 45.5 of
    // pi; at 46 the left one has done 46 - 45.5 = 0.5 minutes of its own.
    EXPECT_NEAR(angle(animation->imgR_side()), std::numbers::pi * 45 / 45.5, 1e-9);
    EXPECT_DOUBLE_EQ(angle(animation->imgL_side()), 0);
    advance(step);
    EXPECT_EQ(clock(), "46'");
    EXPECT_NEAR(angle(animation->imgL_side()), std::numbers::pi * 0.5 / 45.5, 1e-9);
    advance(step * 44);
    EXPECT_EQ(clock(), "90'");
    EXPECT_EQ(delegate->finished, 0);
    advance(step);
    EXPECT_EQ(clock(), "91'");
    // Holds the minute after the one shown: 1 while the clock reads 0, and 92 at the end with 91
    // on the clock.
    EXPECT_EQ(animation->seconds(), 92); // 92 steps
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_TRUE(animation->hasEnded());
    advance(30);
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(AnimateMatchTest, AGoalAfterTheNinetyFirstMinuteLengthensTheMatch)
{
    AppConfigManager::sharedManager().setDirectMatchAnimationTime(0);
    play(Json::array({goal(true, 93, 5)}));
    // The length is 91 or the minute of the latest goal, whichever is greater.
    EXPECT_EQ(animation->totalTime(), 93);
    advance(1.5);
    // With no time between the minutes, the clock runs straight to the goal and waits there until
    // it has been played.
    EXPECT_EQ(clock(), "93'");
    EXPECT_EQ(animation->arrayLocalGoals().size(), 1u);
    EXPECT_EQ(delegate->finished, 0);
    advance(2.0); // flip 0.75, flip back 0.75, pause 0.5
    EXPECT_EQ(clock(), "94'");
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(AnimateMatchTest, AHomeGoalAgainstTheUserFlipsRedThenWhite)
{
    play(Json::array({goal(true, 10)}), /*userLocal=*/false);
    // The lead, ten steps of about 0.33 s and a millisecond to be past the change: roughly 4.8 s
    // in all.
    advance(1.5 + 10 * 30.0 / 91 + 0.001);
    EXPECT_EQ(clock(), "10'");
    EXPECT_EQ(animation->lblGoal()->text(), "Their goal");
    EXPECT_EQ(animation->lblGoal()->textColor(), gfx::Color::rgb255(204, 0, 51));
    EXPECT_TRUE(animation->scoreLocal()->layer()->animationForKey("transform") != nullptr);
    // Just past the first flip of 0.75 s, where the picture changes to the new score in colour;
    // the second flip brings the white one.
    advance(0.76);
    EXPECT_EQ(animation->scoreLocalImageName(), "red_1.png");
    EXPECT_EQ(animation->scoreAwayImageName(), "white_0.png");
    advance(0.75);
    EXPECT_EQ(animation->scoreLocalImageName(), "white_1.png");
    EXPECT_EQ(animation->scoreLocal()->layer()->transform(), gfx::Transform3D::identity());
}

TEST_F(AnimateMatchTest, TheUsersGoalIsGreen)
{
    play(Json::array({goal(false, 0)}), /*userLocal=*/false);
    advance(1.5);
    EXPECT_EQ(animation->lblGoal()->text(), "GOAL!");
    EXPECT_EQ(animation->lblGoal()->textColor(), gfx::Color::rgb255(102, 204, 0));
    advance(0.76);
    EXPECT_EQ(animation->scoreAwayImageName(), "green_1.png");
}

TEST_F(AnimateMatchTest, EveryGoalOfOneMinuteIsPlayedAndCounted)
{
    AppConfigManager::sharedManager().setDirectMatchAnimationTime(0);
    play(Json::array({goal(true, 10), goal(true, 10), goal(false, 10)}));
    advance(1.5);
    EXPECT_EQ(clock(), "10'");
    EXPECT_EQ(animation->arrayLocalGoals().size(), 1u);
    // One goal takes 2.0 s, so each such advance ends one goal and starts the next; the clock
    // stays at 10' until the third is done.
    advance(2.0);
    EXPECT_EQ(animation->arrayLocalGoals().size(), 2u);
    EXPECT_EQ(clock(), "10'");
    advance(2.0);
    EXPECT_EQ(animation->arrayAwayGoals().size(), 1u);
    advance(2.0);
    EXPECT_EQ(animation->scoreLocalImageName(), "white_2.png");
    EXPECT_EQ(animation->scoreAwayImageName(), "white_1.png");
    EXPECT_EQ(animation->tableViewLocal()->numberOfRowsInSection(0), 2);
    EXPECT_NE(clock(), "10'");
}

TEST_F(AnimateMatchTest, SkippingWithAGoalAtMinuteZeroEndsTheMatchWithTheFullScore)
{
    // Set by hand, so that the check below shows the skip clearing it.
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    play(Json::array({goal(true, 0), goal(false, 30), goal(true, 80)}));
    advance(1.5 + 0.3); // the first goal is flipping
    animation->skipAnimation();
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(clock(), "0'");
    // The score counts the goals not yet played too: home at 0 and 80, away at 30, so 2 to 1.
    EXPECT_EQ(animation->scoreLocalImageName(), "white_2.png");
    EXPECT_EQ(animation->scoreAwayImageName(), "white_1.png");
    // The skip came 0.3 s into a flip, so the half-turned picture has to be put straight.
    EXPECT_EQ(animation->scoreLocal()->layer()->transform(), gfx::Transform3D::identity());
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    // The tables keep what was shown; nothing runs on.
    EXPECT_EQ(animation->arrayLocalGoals().size(), 1u);
    advance(60);
    EXPECT_EQ(delegate->finished, 1);
    animation->skipAnimation();
    EXPECT_EQ(delegate->finished, 1);
}

TEST_F(AnimateMatchTest, StoppingMidGoalStopsEverything)
{
    UserManager::sharedManager().setIsChallengeAnmationShowing(true);
    play(Json::array({goal(true, 5), goal(false, 20)}));
    // Minute 5 and 0.2 s more, inside the first flip: the goal is in the table, but its picture
    // has not yet replaced the 0.
    advance(1.5 + 5 * 30.0 / 91 + 0.2);
    ASSERT_EQ(animation->arrayLocalGoals().size(), 1u);
    animation->stopAllAnimations();
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_EQ(animation->seconds(), 0);
    EXPECT_EQ(animation->totalTime(), 0);
    EXPECT_TRUE(animation->scoreLocal()->layer()->animationKeys().empty());
    EXPECT_TRUE(animation->lblGoal()->layer()->animationKeys().empty());
    const std::string shown = clock();
    advance(120);
    EXPECT_EQ(clock(), shown);
    EXPECT_EQ(animation->scoreLocalImageName(), "white_0.png");
    EXPECT_EQ(animation->arrayAwayGoals().size(), 0u);
    // Stopping, unlike skipping, reports no end to the delegate.
    EXPECT_EQ(delegate->finished, 0);
}

TEST_F(AnimateMatchTest, TheGoalsAreTakenOnce)
{
    play(Json::array({goal(true, 3)}));
    // The second list is ignored as a whole: the goal at minute 3 stays and those at 1 and 2 do
    // not get in.
    play(Json::array({goal(false, 1), goal(false, 2)}));
    ASSERT_TRUE(animation->arrayGoals());
    EXPECT_EQ(animation->arrayGoals()->size(), 1u);
    EXPECT_TRUE(animation->isGoalAtTime(3));
    EXPECT_FALSE(animation->isGoalAtTime(1));
}

TEST_F(AnimateMatchTest, OddMinutesNeitherCrashNorStall)
{
    // A goal before kick-off is never reached; one at 400 lengthens the
    // match; the score goes past the digit pictures.
    AppConfigManager::sharedManager().setDirectMatchAnimationTime(0);
    Json list = Json::array({goal(true, -3), goal(false, 400)});
    // With the goal at -3 the list holds 18 home goals, but the score ends at 17 since that one is
    // never played.
    for (int k = 0; k < 17; ++k)
        list.push_back(goal(true, 50));
    play(list);
    EXPECT_EQ(animation->totalTime(), 400);
    // Adds up to 38.5 s: the lead, 17 home goals and one away goal at 2.0 s apiece, and a second
    // to spare.
    advance(1.5 + 17 * 2.0 + 2.0 + 1.0);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(animation->scoreLocalImageName(), "white_17.png");
    EXPECT_EQ(animation->arrayAwayGoals().size(), 1u);
}

} // namespace
