/*
 * Drives the indicator's repeating two-step animations by moving time forward, and checks the
 * different ways of ending them. A start call applies step one at once, and the end of a step
 * leads to the next one until the loop is told to end. Stopping acts immediately, while finishing
 * the mission or leaving the parent view takes effect when the running step is over.
 */
#include "Libraries/MissionIndicatorImageView.h"

#include "tests/support/MainLoopFixture.h"

namespace {

class MissionIndicatorImageViewTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        indicator_ = std::make_shared<MissionIndicatorImageView>();
        indicator_->setFrame({10, 20, 30, 30});
        indicator_->setHidden(true);
        // The loop goes on only while the indicator has a superview, so it needs a parent before a
        // test starts it.
        parent_->addSubview(indicator_);
    }

    // Tells one run of step one from another by the begin time of its opacity animation: a
    // restarted loop would show a new value. -1 means that no such animation is there.
    double opacityBegin() const
    {
        auto animation = indicator_->layer()->animationForKey("opacity");
        return animation ? animation->beginTime() : -1;
    }

    std::shared_ptr<ui::View> parent_ = ui::View::make({0, 0, 320, 480});
    std::shared_ptr<MissionIndicatorImageView> indicator_;
};

TEST_F(MissionIndicatorImageViewTest, PulsesUntilStopped)
{
    EXPECT_FALSE(indicator_->animating());
    indicator_->startAdvertingUser();
    EXPECT_TRUE(indicator_->animating());
    EXPECT_FALSE(indicator_->isHidden());
    // Step one: alpha 0.9 and a turn of 180 radians over 2 s.
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 0.9);
    EXPECT_EQ(indicator_->transform(), gfx::AffineTransform::rotation(180));
    ASSERT_TRUE(indicator_->layer()->animationForKey("opacity"));
    EXPECT_EQ(indicator_->layer()->animationForKey("opacity")->duration(), 2.0);

    // Step one ends at 2.0 and step two is due at 2.01. At 2.005 the alpha is therefore still 0.9,
    // and at 2.015 it is 1.0.
    advance(2.005);
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 0.9);
    advance(0.01); // step two 0.01 s after step one ended
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 1.0);
    EXPECT_EQ(indicator_->transform(), gfx::AffineTransform());
    // The clock stands at 4.025 after this: step two has run its 2 s and the short delay has
    // passed, so step one is back.
    advance(2.01);
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 0.9); // and round again
    for (int i = 0; i < 20; ++i)
        advance(1.0);
    EXPECT_TRUE(indicator_->animating());

    indicator_->stopAdvertingUser();
    EXPECT_TRUE(indicator_->shouldStop());
    EXPECT_FALSE(indicator_->animating());
    EXPECT_TRUE(indicator_->isHidden());
    // Long enough for several steps, so a callback left over from the stopped loop would have
    // shown itself.
    advance(10);
    EXPECT_TRUE(indicator_->isHidden());
    EXPECT_TRUE(indicator_->layer()->animationKeys().empty());
}

TEST_F(MissionIndicatorImageViewTest, StartingARunningIndicatorOnlyClearsShouldStop)
{
    indicator_->startAdvertingUser();
    const double begin = opacityBegin();
    advance(1.0);
    // Asks for an end at the step boundary; the start that follows withdraws the request before
    // 2.0 is reached.
    indicator_->missionFinished();
    indicator_->startAdvertingUser();
    EXPECT_FALSE(indicator_->shouldStop());
    EXPECT_EQ(opacityBegin(), begin); // no second loop
    advance(1.02);
    EXPECT_TRUE(indicator_->animating()); // the loop goes on
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 1.0);
}

TEST_F(MissionIndicatorImageViewTest, MissionFinishedEndsAfterTheCurrentStep)
{
    indicator_->startAdvertingUser();
    advance(1.0);
    indicator_->missionFinished();
    EXPECT_TRUE(indicator_->animating());
    EXPECT_FALSE(indicator_->isHidden());
    // The clock reaches 2.01, just past the boundary at 2.0 where the request takes effect.
    advance(1.01);
    EXPECT_FALSE(indicator_->animating());
    EXPECT_TRUE(indicator_->isHidden());
    advance(10);
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 0.9); // no further step ran
}

TEST_F(MissionIndicatorImageViewTest, LeavingTheHierarchyEndsTheLoopAtTheStepBoundary)
{
    indicator_->startAdvertingUserWithArrow();
    indicator_->removeFromSuperview();
    EXPECT_TRUE(indicator_->animating());
    advance(0.51);
    EXPECT_FALSE(indicator_->animating());
    EXPECT_TRUE(indicator_->isHidden());
}

TEST_F(MissionIndicatorImageViewTest, ArrowBobsFivePointsAtOnce)
{
    indicator_->startAdvertingUserWithArrow();
    // The origin moves from 20 to 25 at once, while the layer's position animation takes 0.5 s to
    // show it.
    EXPECT_EQ(indicator_->frame().origin.y, 25);
    EXPECT_EQ(indicator_->layer()->animationForKey("position")->duration(), 0.5);
    advance(0.5);
    EXPECT_EQ(indicator_->frame().origin.y, 20); // step two with no delay
    advance(0.5);
    EXPECT_EQ(indicator_->frame().origin.y, 25);
    indicator_->stopAdvertingUser();
    advance(5);
    // Stopping does not put the view back: it stays where the last bob left it.
    EXPECT_EQ(indicator_->frame().origin.y, 25);
}

TEST_F(MissionIndicatorImageViewTest, StopThenStartKeepsOneLoop)
{
    indicator_->startAdvertingUser(); // loop A, step one until 2.0
    advance(1.0);
    indicator_->stopAdvertingUser();
    indicator_->startAdvertingUser(); // loop B, step one until 3.0
    advance(1.02);
    // Loop A's step ended at 2.0: it must not chain a step of its own.
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 0.9);
    // The clock stands at 3.02, past the end of loop B's step at 3.0 and the 0.01 s delay after
    // it.
    advance(1.0);
    EXPECT_DOUBLE_EQ(indicator_->alpha(), 1.0); // loop B's second step
    EXPECT_TRUE(indicator_->animating());
}

TEST_F(MissionIndicatorImageViewTest, AnIndicatorThatGoesAwayStopsItsTimers)
{
    indicator_->startAdvertingUser();
    advance(2.0); // step one over: step two is scheduled
    // Removal drops the parent's reference and the reset drops the fixture's, so expiry shows that
    // neither the scheduled step nor the animation keeps the indicator alive.
    std::weak_ptr<MissionIndicatorImageView> weak = indicator_;
    indicator_->removeFromSuperview();
    indicator_.reset();
    EXPECT_TRUE(weak.expired());
    advance(10);
}

} // namespace
