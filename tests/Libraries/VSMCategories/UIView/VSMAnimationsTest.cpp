/*
 * Checks view animations chosen by a type number: one-off slides, fades and centring, endless
 * spins, pulses and blinks, and plain moves. For the one-off kind the view's frame or alpha takes
 * its final value at once, while the layer carries an animation that shows the way there. Tests
 * therefore read the model directly, and step the main loop's time only for completions,
 * presentation values and the removal of finished animations.
 */
#include "Libraries/VSMCategories/UIView/VSMAnimations.h"
#include "Libraries/VSMCategories/UIView/VSMSimpleFold.h"

#include "platform/ui/Animation.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>

namespace {

using namespace VSMAnimations;

class VSMAnimationsTest : public MainLoopTest {
protected:
    // The offset (40, 60) matters only to type 10, which uses the superview's centre; the other
    // types depend on its size of 200 x 300.
    std::shared_ptr<ui::View> super_ = ui::View::make({40, 60, 200, 300});
    std::shared_ptr<ui::View> view_ = ui::View::make({10, 20, 50, 40});
};

TEST_F(VSMAnimationsTest, DefaultTimes)
{
    EXPECT_EQ(vsm_getAnimationDefaultTime(4), 1.0);
    EXPECT_EQ(vsm_getAnimationDefaultTime(9), 1.0);
    // The expected value is 0.4 as a float widened to double, so an exact comparison with the
    // double 0.4 would fail.
    for (int type : {0, 1, 2, 3, 5, 6, 7, 8, 10})
        EXPECT_EQ(vsm_getAnimationDefaultTime(type), 0.4000000059604645) << type;
}

TEST_F(VSMAnimationsTest, ChangesByType)
{
    // Each view starts at (10, 20), 50 x 40, with alpha 0.5. Type 1 rests it on the bottom edge:
    // 300 - 40 = 260. Type 6 puts it just below: 300. Type 10 uses the centre (40 + 100, 60 + 150)
    // = (140, 210), less half the view, which gives (115, 190). Types 4 and 9 change only the
    // alpha.
    struct Case {
        int type;
        bool inSuperview;
        gfx::Rect frame;
        double alpha;
    } cases[] = {
        {0, true, {10, 0, 50, 40}, 0.5},     {1, true, {10, 260, 50, 40}, 0.5},  {2, true, {0, 20, 50, 40}, 0.5},
        {3, true, {150, 20, 50, 40}, 0.5},   {4, true, {10, 20, 50, 40}, 1.0},   {5, true, {10, -40, 50, 40}, 0.5},
        {6, true, {10, 300, 50, 40}, 0.5},   {7, true, {-50, 20, 50, 40}, 0.5},  {8, true, {200, 20, 50, 40}, 0.5},
        {9, true, {10, 20, 50, 40}, 0.0},
        // The superview's centre value is in its own superview's space.
        {10, true, {115, 190, 50, 40}, 0.5},
        // Without a superview its values count as 0.
        {1, false, {10, -40, 50, 40}, 0.5},  {6, false, {10, 0, 50, 40}, 0.5},   {8, false, {0, 20, 50, 40}, 0.5},
        {3, false, {-50, 20, 50, 40}, 0.5},  {10, false, {-25, -20, 50, 40}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.inSuperview ? " in a superview" : " alone"));
        auto view = ui::View::make({10, 20, 50, 40});
        // Halfway between the two fades, so both fading in to 1 and fading out to 0 show as a
        // change.
        view->setAlpha(0.5);
        if (c.inSuperview)
            super_->addSubview(view);
        vsm_doAnimationChanges(*view, c.type);
        EXPECT_EQ(view->frame(), c.frame);
        EXPECT_EQ(view->alpha(), c.alpha);
        // super_ is shared by all the cases, so each view is taken out again.
        view->removeFromSuperview();
    }
}

TEST_F(VSMAnimationsTest, ASlideToWhereTheViewIsSetsNothing)
{
    super_->addSubview(view_);
    view_->setFrame({0, 20, 50, 40});
    // The view already stands at x = 0, where a slide to the left would put it. The count of layer
    // changes shows that nothing was written at all, which comparing frames could not tell.
    const auto changes = ui::Layer::changeCount();
    vsm_doAnimationChanges(*view_, kToLeft);
    EXPECT_EQ(ui::Layer::changeCount(), changes);
    vsm_doAnimation(*view_, kToLeft);
    EXPECT_TRUE(view_->layer()->animationKeys().empty());
}

TEST_F(VSMAnimationsTest, UnknownTypesAreProgrammingErrors)
{
    // Just below the range, just above it, and far outside: valid types run from 0 to 10.
    for (int type : {-1, 11, 99})
        EXPECT_THROW(vsm_doAnimationChanges(*view_, type), std::logic_error) << type;
}

TEST_F(VSMAnimationsTest, BlockAnimationRunsForTheDefaultTime)
{
    super_->addSubview(view_);
    int calls = 0;
    bool finished = false;
    vsm_doAnimation(*view_, kOutBelowBottom, [&](bool f) {
        ++calls;
        finished = f;
    });
    EXPECT_EQ(view_->frame().origin.y, 300); // the model at once
    ASSERT_TRUE(view_->layer()->animationForKey("position"));
    // 0.39 seconds is just short of the 0.4 default and 0.41 just past it, so the completion must
    // come between the two steps. The fade below is bracketed the same way around its 1 second.
    advance(0.39);
    EXPECT_EQ(calls, 0);
    advance(0.02);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(finished);

    vsm_doAnimation(*view_, kFadeOut, [&](bool) { ++calls; });
    ASSERT_TRUE(view_->layer()->animationForKey("opacity"));
    // calls still stands at 1 from the slide, so the fade's completion takes it to 2.
    advance(0.99);
    EXPECT_EQ(calls, 1);
    advance(0.02);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(view_->alpha(), 0);
}

TEST_F(VSMAnimationsTest, InfiniteAnimationsByType)
{
    struct Case {
        int type;
        const char* key;
        const char* keyPath;
        // Compared exactly, so the full turn is 2π rounded to a float and then widened, as in the
        // first case.
        double from, to;
        bool reverses;
    } cases[] = {
        {0, "10", "transform.rotation", 0, double(float(2 * M_PI)), false},
        {1, "11", "transform.scale", 1.0, 1.2, true},
        {2, "12", "opacity", 0, 1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto view = ui::View::make({0, 0, 10, 10});
        vsm_doInfiniteAnimation(*view, c.type, 2.5);
        // The key must be the only one on the layer. It is the type number with a 1 in front, so
        // type 0 is stored as "10".
        ASSERT_EQ(view->layer()->animationKeys(), std::vector<std::string>{c.key});
        auto animation = std::dynamic_pointer_cast<ui::BasicAnimation>(view->layer()->animationForKey(c.key));
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->keyPath(), c.keyPath);
        EXPECT_EQ(std::get<double>(animation->fromValue()), c.from);
        EXPECT_EQ(std::get<double>(animation->toValue()), c.to);
        EXPECT_EQ(animation->autoreverses(), c.reverses);
        EXPECT_TRUE(animation->repeatsForever());
        EXPECT_EQ(animation->duration(), 2.5);
    }
}

TEST_F(VSMAnimationsTest, SpinTurnsOnceEveryDurationWithoutReversing)
{
    vsm_doInfiniteAnimation(*view_, kSpin, 2.0);
    advance(0.5);
    // A quarter of the 2-second turn has passed, and at an even speed that is a quarter of the
    // circle.
    EXPECT_NEAR(std::get<double>(view_->layer()->presentationValue("transform.rotation")), M_PI / 2, 1e-3);
    advance(2.0); // a turn later: the same angle, not the way back
    // At 2.5 seconds a reversing animation would be on its way back, at three quarters of a turn;
    // a repeating one is at a quarter again.
    EXPECT_NEAR(std::get<double>(view_->layer()->presentationValue("transform.rotation")), M_PI / 2, 1e-3);
    advance(1000);
    EXPECT_TRUE(view_->layer()->animationForKey("10")); // endless
}

TEST_F(VSMAnimationsTest, OtherInfiniteTypesAddNothing)
{
    // Unlike the one-off animations, an unknown type here is ignored rather than thrown on.
    vsm_doInfiniteAnimation(*view_, 3, 1.0);
    vsm_doInfiniteAnimation(*view_, -1, 1.0);
    EXPECT_TRUE(view_->layer()->animationKeys().empty());
}

TEST_F(VSMAnimationsTest, StopRemovesEveryAnimationOfTheLayer)
{
    super_->addSubview(view_);
    vsm_doInfiniteAnimation(*view_, kPulse, 1.0);
    vsm_doInfiniteAnimation(*view_, kBlink, 1.0);
    VSMSimpleFold::vsm_foldDownFromView(view_, *super_);
    vsm_doAnimation(*view_, kFadeOut);
    // Two endless animations, at least one from the fold, and the fade. The fold may add more than
    // one, hence a lower bound.
    EXPECT_GE(view_->layer()->animationKeys().size(), 4u);
    // Despite its name the call clears the one-off animations as well, so anything else running on
    // that layer stops too.
    vsm_stopInfiniteAnimation(*view_);
    EXPECT_TRUE(view_->layer()->animationKeys().empty());
}

TEST_F(VSMAnimationsTest, MovesTakeYFirst)
{
    vsm_moveViewWithY(*view_, 5, 7, false);
    // This move is relative and takes y first: from (10, 20), x becomes 10 + 7 = 17 and y becomes
    // 20 + 5 = 25.
    EXPECT_EQ(view_->frame(), gfx::Rect(17, 25, 50, 40));
    // This one is absolute: y = 100 and x = 3 whatever the old position.
    vsm_moveViewToYPosition(*view_, 100, 3, false);
    EXPECT_EQ(view_->frame(), gfx::Rect(3, 100, 50, 40));
    EXPECT_TRUE(view_->layer()->animationKeys().empty());

    vsm_moveViewWithY(*view_, -10, 0, true);
    // The model is already at 100 - 10 = 90 while the animation is still running.
    EXPECT_EQ(view_->frame(), gfx::Rect(3, 90, 50, 40));
    auto animation = view_->layer()->animationForKey("position");
    ASSERT_TRUE(animation);
    EXPECT_DOUBLE_EQ(animation->duration(), 0.3);
}

} // namespace
