/*
 * Runs layer animations against a test clock: the tests attach animations to one 40 by 40 shape
 * layer, move time on with advance, and read what is on show through presentationValue or the
 * pixels of a rendered image. The layer's setters hold the model value, which an attached
 * animation covers and which shows again once it is removed. StopRecorder collects the stop
 * callbacks and can start the next animation from inside one. Times within a test add up, so each
 * check depends on the steps before it.
 */
#include "platform/gfx/Image.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/ShapeLayer.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>
#include <limits>
#include <numbers>

using namespace ui;

namespace {

// The first point opens the path and the others add lines, without closing it, so element i of the
// result is point i of the list. An empty list gives an empty path.
gfx::Path polygon(std::initializer_list<gfx::Point> points)
{
    gfx::Path p;
    for (gfx::Point q : points)
        p.isEmpty() ? p.moveTo(q) : p.lineTo(q);
    return p;
}

// Linear timing keeps the expected values simple fractions: a quarter of the way through, a run
// from 0 to 1 shows 0.25.
std::shared_ptr<BasicAnimation> basic(const std::string& keyPath, AnimationValue from, AnimationValue to, double duration)
{
    auto a = BasicAnimation::animationWithKeyPath(keyPath);
    a->setFromValue(std::move(from));
    a->setToValue(std::move(to));
    a->setDuration(duration);
    a->setTimingFunction(TimingFunction::linear());
    return a;
}

// Remembers every stop with the point the animation carried, and chains
// another animation when asked, as a drawing sequence does.
struct StopRecorder : AnimationDelegate {
    struct Stop {
        std::string name;
        bool finished;
        Json point;
    };
    std::vector<Stop> stops;
    // Called for finished stops only, after the stop is recorded; it may be left empty.
    std::function<void(Animation&)> onFinished;

    void animationDidStop(Animation& a, bool finished) override
    {
        // Asking Json for a string it does not hold would throw, so an animation without a name is
        // recorded with an empty one.
        stops.push_back({a.valueForKey("name").is_string() ? a.valueForKey("name").get<std::string>() : "",
                         finished, a.valueForKey("point")});
        if (finished && onFinished)
            onFinished(a);
    }
};

class ShapeLayerTest : public MainLoopTest {
protected:
    std::shared_ptr<ShapeLayer> shape = ShapeLayer::layer();
    // The fixture holds its own reference, so the recorder lives through the test however an
    // animation refers to its delegate.
    std::shared_ptr<StopRecorder> recorder = std::make_shared<StopRecorder>();

    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The same size as the image made by render, so a point of the layer is read at the pixel
        // with the same numbers.
        shape->setFrame({0, 0, 40, 40});
    }
    gfx::ImageRef render() { return LayerRenderer::render(*shape, {40, 40}, 1, base::now()); }
    // std::get throws if the presented value is of another kind, so a key path that gives the
    // wrong type fails the test.
    gfx::Path presentedPath() { return std::get<gfx::Path>(shape->presentationValue("path")); }
    double presented(const std::string& keyPath) { return std::get<double>(shape->presentationValue(keyPath)); }
};

TEST_F(ShapeLayerTest, APathGrowsPointByPointFromItsZeroPath)
{
    // As many points as the square, all at its centre: paths blend point by point, so the two ends
    // need equal counts.
    const gfx::Path zero = polygon({{20, 20}, {20, 20}, {20, 20}, {20, 20}});
    const gfx::Path square = polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    shape->setPath(square);
    shape->addAnimation(basic("path", zero, square, 1.0), "pathAnimation");

    struct Case {
        double at;
        gfx::Point corner2;
    };
    // The first number is a step, not a time: the checks fall at 0, 0.5 and 1 s. Corner 2 runs
    // from (20, 20) to (40, 40), so halfway it is at (30, 30).
    for (const Case& c : {Case{0, {20, 20}}, Case{0.5, {30, 30}}, Case{0.5, {40, 40}}}) {
        advance(c.at);
        EXPECT_EQ(presentedPath().elements()[2].point, c.corner2) << "at " << base::now();
    }
    // Landing exactly on the duration is enough to end and remove the animation. The model was set
    // to the square beforehand, so the shape does not jump back.
    EXPECT_EQ(shape->animationForKey("pathAnimation"), nullptr);
    EXPECT_EQ(presentedPath(), square);
}

TEST_F(ShapeLayerTest, PathsOfOtherPointsShowTheEndAndSayWhy)
{
    const gfx::Path square = polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    // The message is written while the animation is being added, so only that call is captured.
    testing::internal::CaptureStderr();
    shape->addAnimation(basic("path", polygon({{20, 20}, {20, 20}}), square, 1.0), "pathAnimation");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("paths of different points (2 and 4)"), std::string::npos) << log;
    // The model path was never set here, so the square can only come from the animation, which
    // shows its end value already a quarter of the way in.
    advance(0.25);
    EXPECT_EQ(presentedPath(), square);
}

TEST_F(ShapeLayerTest, TheStrokeIsDrawnUpToItsEnd)
{
    // A level line from x 0 to 40: with half the stroke drawn it ends at x 20, so pixel 10 is
    // covered and pixel 30 is not.
    shape->setPath(polygon({{0, 20}, {40, 20}}));
    // With no fill, whatever is found in the pixels comes from the stroke.
    shape->setFillColor(gfx::Color::clear());
    shape->setStrokeColor(gfx::Color::red());
    // Four points wide, the line covers y 18 to 22, which puts the sampled row 20 well inside it.
    shape->setLineWidth(4);
    shape->addAnimation(basic("strokeEnd", 0.0, 1.0, 1.0), "strokeEndAnimation");

    advance(0.5);
    EXPECT_NEAR(presented("strokeEnd"), 0.5, 1e-9);
    auto half = render();
    EXPECT_GT(half->pixelAt(10, 20).a, 0.9);
    EXPECT_LT(half->pixelAt(30, 20).a, 0.1);
    advance(0.5);
    EXPECT_GT(render()->pixelAt(30, 20).a, 0.9);
}

// Opacity 1 to 0 in 0.1 s, reversing, twice: 0.4 s in all.
TEST_F(ShapeLayerTest, ABlinkGoesDownAndBackTwice)
{
    auto blink = basic("opacity", 1.0, 0.0, 0.1);
    blink->setAutoreverses(true);
    blink->setRepeatCount(2);
    shape->addAnimation(blink, "blink");
    struct Case {
        double step, opacity;
    };
    // The steps add up to 0.05, 0.1, 0.15, 0.25, 0.3 and 0.39 s. The second blink starts at 0.2 s,
    // so 0.25 is halfway down, 0.3 the bottom, and 0.39 is nine tenths of the way back up.
    for (const Case& c : {Case{0.05, 0.5}, Case{0.05, 0.0}, Case{0.05, 0.5}, Case{0.1, 0.5}, Case{0.05, 0.0},
                          Case{0.09, 0.9}}) {
        advance(c.step);
        EXPECT_NEAR(presented("opacity"), c.opacity, 1e-4) << "at " << base::now();
    }
    ASSERT_NE(shape->animationForKey("blink"), nullptr);
    // This goes to 0.401 s, just past the end, since a sum of fractional steps may fall on either
    // side of 0.4 exactly.
    advance(0.011);
    EXPECT_EQ(shape->animationForKey("blink"), nullptr);
    EXPECT_DOUBLE_EQ(presented("opacity"), 1.0);
}

// Each dot's growth carries the next corner; its finished stop places the
// next one, so the corners come one after another.
TEST_F(ShapeLayerTest, StopsCarryTheirPointInOrder)
{
    const std::vector<gfx::Point> corners{{0, 20}, {20, 0}, {40, 20}, {30, 40}, {10, 40}};
    int placed = 0;
    // The chain follows the counter, not the point it is handed.
    auto place = [&](gfx::Point) {
        if (placed >= 5)
            return;
        // The counter goes up before it is used, so the five calls take corners 1, 2, 3, 4 and, as
        // 5 % 5 is 0, corner 0 last.
        const gfx::Point next = corners[std::size_t(++placed) % corners.size()];
        auto grow = basic("transform.scale", 0.0, 1.5, 0.1);
        // Name and point are extra values kept on the animation itself; the recorder reads them
        // back by the same keys.
        grow->setValue("name", "scaleAnimation");
        grow->setValue("point", Json::array({next.x, next.y}));
        grow->setDelegate(recorder);
        shape->addAnimation(grow, "scaleAnimation");
    };
    // This runs inside the stop callback, so the next growth is added while advance is still
    // working. It refers to locals of the test although the recorder outlives them, so the chain
    // has to end before the test returns: five growths of 0.1 s fit well within the 1 s below.
    recorder->onFinished = [&](Animation& a) {
        const Json p = a.valueForKey("point");
        place({p[0].get<double>(), p[1].get<double>()});
    };
    place(corners[0]);
    advance(1.0);

    // An assertion, because the loop reads five entries.
    ASSERT_EQ(recorder->stops.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const gfx::Point expected = corners[(i + 1) % 5];
        EXPECT_TRUE(recorder->stops[i].finished);
        EXPECT_EQ(recorder->stops[i].point, Json::array({expected.x, expected.y})) << i;
    }
}

TEST_F(ShapeLayerTest, AFillKeptAfterCompletionStaysAtItsEnd)
{
    shape->setPath(polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}));
    const gfx::Color light = gfx::Color::rgba(1, 0, 0, 0.3), deep = gfx::Color::rgba(1, 0, 0, 0.75);
    shape->setFillColor(light);
    auto deepen = basic("fillColor", light, deep, 0.2);
    deepen->setRemovedOnCompletion(false);
    deepen->setFillMode(FillMode::Forwards);
    deepen->setDelegate(recorder);
    shape->addAnimation(deepen, "fill");

    advance(1.0);
    // One stop only, although the clock ran 0.8 s past the end with the animation still attached.
    ASSERT_EQ(recorder->stops.size(), 1u);
    EXPECT_TRUE(recorder->stops[0].finished);
    EXPECT_NEAR(std::get<gfx::Color>(shape->presentationValue("fillColor")).a, 0.75, 1e-9);
    EXPECT_NEAR(render()->pixelAt(20, 20).a, 0.75, 0.01);
    EXPECT_NEAR(shape->fillColor().a, 0.3, 1e-9) << "the model keeps its own value";
}

// Kept on the layer after its end, an animation holds its end value whatever
// its fill mode; removed, the model's value shows again.
TEST_F(ShapeLayerTest, AnAnimationKeptAfterItsEndHoldsItsEndValue)
{
    struct Case {
        bool removed;
        FillMode fill;
        // A scale of 1 is what a layer shows when its transform was never set.
        double alpha, scale; // after the end
    };
    for (const Case& c : {Case{false, FillMode::Removed, 0.75, 1.5}, Case{false, FillMode::Forwards, 0.75, 1.5},
                          Case{true, FillMode::Forwards, 0.3, 1.0}, Case{true, FillMode::Removed, 0.3, 1.0}}) {
        // The cases share one layer, so animations kept by one case must go before the next.
        shape->removeAllAnimations();
        shape->setFillColor(gfx::Color::rgba(1, 0, 0, 0.3));
        auto deepen = basic("fillColor", gfx::Color::rgba(1, 0, 0, 0.3), gfx::Color::rgba(1, 0, 0, 0.75), 0.2);
        auto grow = basic("transform.scale", 0.0, 1.5, 0.1);
        for (const auto& a : {deepen, grow}) {
            a->setRemovedOnCompletion(c.removed);
            a->setFillMode(c.fill);
        }
        shape->addAnimation(deepen, "fill");
        shape->addAnimation(grow, "scaleAnimation");
        advance(1.0);
        const std::string label = std::string(c.removed ? "removed" : "kept") + " fill " + std::to_string(int(c.fill));
        EXPECT_NEAR(std::get<gfx::Color>(shape->presentationValue("fillColor")).a, c.alpha, 1e-9) << label;
        EXPECT_NEAR(presented("transform.scale"), c.scale, 1e-9) << label;
        EXPECT_EQ(shape->animationForKey("fill") != nullptr, !c.removed) << label;
    }
}

// A halo turning 0 to 2π in 7 s, forever: each pass goes on from the last.
TEST_F(ShapeLayerTest, ACumulativeTurnKeepsAddingTurns)
{
    auto spin = basic("transform.rotation.z", 0.0, 2 * std::numbers::pi, 7.0);
    // Without this every pass would start again from 0, and the angle at 14 s would be 0 instead
    // of two full turns.
    spin->setCumulative(true);
    spin->setRepeatCount(HUGE_VAL);
    shape->addAnimation(spin, "rotationAnimation");

    advance(3.5);
    EXPECT_NEAR(presented("transform.rotation.z"), std::numbers::pi, 1e-9);
    // Now 14 s in: two whole passes of 2π each.
    advance(10.5);
    EXPECT_NEAR(presented("transform.rotation.z"), 4 * std::numbers::pi, 1e-6);
    // At 15.75 s a quarter of the third pass adds half a π to the 4π already turned.
    advance(1.75);
    EXPECT_NEAR(presented("transform.rotation.z"), 4.5 * std::numbers::pi, 1e-6);
}

TEST_F(ShapeLayerTest, ValuesThatAreNotNumbersAreRefused)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    testing::internal::CaptureStderr();
    shape->setLineWidth(nan);
    shape->setStrokeEnd(std::numeric_limits<double>::infinity());
    // One bad coordinate refuses the whole path, not just its point.
    shape->setPath(polygon({{0, 0}, {nan, 1}}));
    shape->addAnimation(basic("strokeEnd", 0.0, nan, 1.0), "strokeEndAnimation");
    const std::string log = testing::internal::GetCapturedStderr();
    // A refused value leaves the former one in place, here the layer's defaults: width 1, stroke
    // end 1 and an empty path.
    EXPECT_DOUBLE_EQ(shape->lineWidth(), 1);
    EXPECT_DOUBLE_EQ(shape->strokeEnd(), 1);
    EXPECT_TRUE(shape->path().isEmpty());
    EXPECT_EQ(shape->animationForKey("strokeEndAnimation"), nullptr);
    EXPECT_NE(log.find("refused"), std::string::npos);

    // A path with only a starting point has no segment to stroke, yet render must still return an
    // image.
    shape->setPath(polygon({{20, 20}}));
    shape->setStrokeColor(gfx::Color::red());
    EXPECT_TRUE(render()) << "a one-point path draws nothing and breaks nothing";
}

} // namespace
