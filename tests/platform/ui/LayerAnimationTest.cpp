/*
 * Runs animations on a bare Layer: a test adds one under a key, moves the fixture's clock with
 * advance() and reads presentationValue() or presentation(), which follow the animation while
 * opacity() keeps the model's value. A recorder set as the animation's delegate notes start and
 * stop in order, so one comparison checks what was told and how often. The last two tests need
 * neither layer nor clock: they check timing curves and the interpolation of transforms directly.
 */
#include "platform/ui/Layer.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>
#include <numbers>

using namespace ui;

namespace {

// The finished flag is folded into the event's name, so comparing the list checks order, count and
// outcome together. lastFoldValue is read from the animation handed to the callback, not from the
// one the test built.
struct AnimationEventRecorder : AnimationDelegate {
    std::vector<std::string> events;
    Json lastFoldValue;
    void animationDidStart(Animation& a) override
    {
        events.push_back("start");
        lastFoldValue = a.valueForKey("kIdFoldAnimation");
    }
    void animationDidStop(Animation&, bool finished) override { events.push_back(finished ? "stop:yes" : "stop:no"); }
};

// std::get throws when the value holds another type, so a key path giving a transform, say, fails
// the test instead of being misread.
double asDouble(const AnimationValue& v) { return std::get<double>(v); }

// Linear pacing keeps expected values simple: from + (to - from) * elapsed / duration, so fade(0,
// 1, 2.0) stands at 0.25 after 0.5 s.
std::shared_ptr<BasicAnimation> fade(double from, double to, double duration)
{
    auto a = BasicAnimation::animationWithKeyPath("opacity");
    a->setFromValue(from);
    a->setToValue(to);
    a->setDuration(duration);
    a->setTimingFunction(TimingFunction::linear());
    return a;
}

class LayerAnimationTest : public MainLoopTest {
protected:
    std::shared_ptr<Layer> layer = Layer::layer();
    // The fixture's own reference keeps the recorder readable after the layer has dropped the
    // animation.
    std::shared_ptr<AnimationEventRecorder> delegate = std::make_shared<AnimationEventRecorder>();
};

TEST_F(LayerAnimationTest, InterpolatesOnTheClockAndEndsAfterTheDuration)
{
    auto a = fade(0, 1, 2.0);
    a->setDelegate(delegate);
    layer->addAnimation(a, "fade");

    advance(0.5);
    EXPECT_NEAR(asDouble(layer->presentationValue("opacity")), 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1.0); // the model is untouched
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start"}));

    // 1.9 s in all, just short of the 2 s duration; the next step reaches 2.1 s and ends it.
    advance(1.4);
    EXPECT_NE(layer->animationForKey("fade"), nullptr);
    advance(0.2);
    EXPECT_EQ(layer->animationForKey("fade"), nullptr);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "stop:yes"}));
    EXPECT_DOUBLE_EQ(asDouble(layer->presentationValue("opacity")), 1.0);
}

TEST_F(LayerAnimationTest, RepeatingForeverIsStillPresentAfterManyCycles)
{
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation");
    spin->setFromValue(0.0);
    spin->setToValue(2 * std::numbers::pi);
    spin->setDuration(1.0);
    spin->setTimingFunction(TimingFunction::linear());
    spin->setRepeatCount(HUGE_VAL);
    spin->setDelegate(delegate);
    layer->addAnimation(spin, "10");

    // 10000 whole turns and a quarter: 0.25 * 2 pi is the pi / 2 expected below.
    advance(10000.25);
    ASSERT_NE(layer->animationForKey("10"), nullptr);
    EXPECT_NEAR(asDouble(layer->presentationValue("transform.rotation")), std::numbers::pi / 2, 1e-6);
    EXPECT_TRUE(layer->hasRunningAnimations(base::now()));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start"}));
}

TEST_F(LayerAnimationTest, RemovalStopsItAndTellsTheDelegateNotFinished)
{
    auto a = fade(0, 1, 1.0);
    a->setDelegate(delegate);
    // Without an end of its own, the animation can only be stopped here by the removal.
    a->setRepeatCount(HUGE_VAL);
    layer->addAnimation(a, "12");
    advance(0.3);

    layer->removeAnimationForKey("12");
    EXPECT_EQ(layer->animationForKey("12"), nullptr);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "stop:no"}));
    // The model's opacity shows again at once, not the 0.3 the fade had reached.
    EXPECT_DOUBLE_EQ(asDouble(layer->presentationValue("opacity")), 1.0);

    advance(5); // nothing more arrives from the removed animation
    EXPECT_EQ(delegate->events.size(), 2u);
}

TEST_F(LayerAnimationTest, RemoveAllAndReplacementTellEachDelegateNotFinished)
{
    auto first = std::make_shared<AnimationEventRecorder>();
    auto second = std::make_shared<AnimationEventRecorder>();
    auto a = fade(0, 1, 1.0);
    a->setDelegate(first);
    layer->addAnimation(a, "k");
    auto b = fade(1, 0, 1.0);
    b->setDelegate(second);
    // The clock has not moved since a was added, so a never reported a start; its delegate is
    // still told of the stop.
    layer->addAnimation(b, "k"); // replaces a
    EXPECT_EQ(first->events, (std::vector<std::string>{"stop:no"}));
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"k"}));

    // This one has no delegate, so removing all must also cope with an animation that has nobody
    // to tell.
    layer->addAnimation(fade(0, 1, 1.0), "other");
    layer->removeAllAnimations();
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(second->events, (std::vector<std::string>{"stop:no"}));
}

TEST_F(LayerAnimationTest, AutoreversingRepeatsEndAtTheStartValue)
{
    auto pulse = BasicAnimation::animationWithKeyPath("transform.scale");
    pulse->setFromValue(1.0);
    pulse->setToValue(1.2);
    pulse->setDuration(1.0);
    pulse->setTimingFunction(TimingFunction::linear());
    // Reversing makes one pass 2 s long, up and back, so two repeats take 4 s. At 1.5 s the scale
    // is 1.2 - 0.5 * 0.2 = 1.1.
    pulse->setAutoreverses(true);
    pulse->setRepeatCount(2);
    pulse->setDelegate(delegate);
    layer->addAnimation(pulse, "11");

    advance(1.5); // half way back down
    EXPECT_NEAR(asDouble(layer->presentationValue("transform.scale")), 1.1, 1e-9);
    advance(2.0); // 3.5 s: second pass, half way back down
    EXPECT_NEAR(asDouble(layer->presentationValue("transform.scale")), 1.1, 1e-9);
    advance(0.6); // past the 4 s of two reversing passes
    EXPECT_EQ(layer->animationForKey("11"), nullptr);
    EXPECT_EQ(delegate->events.back(), "stop:yes");
}

TEST_F(LayerAnimationTest, KeepsACopyWithItsValuesAndFillsForwardWhenKept)
{
    auto fold = BasicAnimation::animationWithKeyPath("transform.rotation.x");
    fold->setFromValue(-std::numbers::pi / 2);
    fold->setToValue(0.0);
    fold->setDuration(0.3);
    fold->setValue("kIdFoldAnimation", "fold.down");
    // Both settings are needed: the first keeps the animation on the layer after its end, the
    // second keeps its last value showing.
    fold->setRemovedOnCompletion(false);
    fold->setFillMode(FillMode::Forwards);
    fold->setDelegate(delegate);
    layer->addAnimation(fold, "transform.rotation.x");
    // The layer holds its own copy, so this change must reach neither the delegate nor
    // animationForKey().
    fold->setValue("kIdFoldAnimation", "changed after adding");

    // Lets the start be delivered without moving the time, so the fold is still at its from value.
    advance(0);
    EXPECT_EQ(delegate->lastFoldValue, "fold.down");
    EXPECT_EQ(layer->animationForKey("transform.rotation.x")->valueForKey("kIdFoldAnimation"), "fold.down");
    // At the start the layer is turned edge-on about x: y collapses.
    EXPECT_NEAR(layer->presentation(base::now()).transform.affine().d, 0.0, 1e-9);

    // Well past the 0.3 s duration: the fold is held at angle 0, where d is cos 0 = 1.
    advance(1.0);
    ASSERT_NE(layer->animationForKey("transform.rotation.x"), nullptr);
    EXPECT_NEAR(layer->presentation(base::now()).transform.affine().d, 1.0, 1e-9);
}

TEST(TimingFunctionTest, NamedCurvesPaceAsExpected)
{
    EXPECT_DOUBLE_EQ(TimingFunction::linear().apply(0.3), 0.3);
    EXPECT_LT(TimingFunction::easeIn().apply(0.5), 0.5);
    EXPECT_GT(TimingFunction::easeOut().apply(0.5), 0.5);
    EXPECT_NEAR(TimingFunction::easeInEaseOut().apply(0.5), 0.5, 1e-6);
    // The curve must end at exactly 1, or an animation would stop short of its to value.
    EXPECT_DOUBLE_EQ(TimingFunction::easeIn().apply(1.0), 1.0);
}

TEST(AnimationValueTest, TransformsTurnTheShortWay)
{
    const auto from = gfx::Transform3D::fromAffine(gfx::AffineTransform::rotation(0.1));
    // The same direction as -0.1 rad. Halving the raw angles would give pi and a = -1; averaging
    // the matrix entries would give a = cos 0.1, about 0.995, which the tolerance also rejects.
    const auto to = gfx::Transform3D::fromAffine(gfx::AffineTransform::rotation(2 * std::numbers::pi - 0.1));
    auto mid = std::get<gfx::Transform3D>(interpolate(from, to, 0.5)).affine();
    // Half way between +0.1 and -0.1 rad is no turn, not half a turn.
    EXPECT_NEAR(mid.a, 1.0, 1e-9);
    EXPECT_NEAR(mid.b, 0.0, 1e-9);
}

} // namespace
