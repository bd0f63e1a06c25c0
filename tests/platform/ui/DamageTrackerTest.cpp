#include "platform/gfx/Image.h"
#include "platform/ui/DamageTracker.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>
#include <functional>
#include <string>

using namespace ui;

namespace {

constexpr double kScale = 2;
// A 320x480 window at 2x: 640x960 device pixels.
const gfx::Size kFrame{640, 960};

// The device rectangle a view of `frame` (window points) damages: its pixels
// and the one around them that antialiasing may touch.
gfx::Rect devicePixels(const gfx::Rect& frame)
{
    return {frame.x() * kScale - 1, frame.y() * kScale - 1, frame.width() * kScale + 2, frame.height() * kScale + 2};
}

// A white window with a red box, and a holder (clear) with a blue square
// inside, each tracked from its first frame.
class DamageTrackerTest : public MainLoopTest {
public:
    using MainLoopTest::clock;
    std::shared_ptr<Window> window;
    std::shared_ptr<View> box, holder, inner;
    DamageTracker tracker;

    void SetUp() override
    {
        MainLoopTest::SetUp();
        build();
    }

    void build()
    {
        window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
        box = View::make({10, 20, 100, 50});
        holder = View::make({0, 200, 320, 100});
        inner = View::make({20, 10, 40, 40});
        tracker = DamageTracker();
        window->setBackgroundColor(gfx::Color::whiteColor());
        window->makeKeyAndVisible();
        box->setBackgroundColor(gfx::Color::red());
        inner->setBackgroundColor(gfx::Color::blue());
        window->addSubview(box);
        window->addSubview(holder);
        holder->addSubview(inner);
        EXPECT_EQ(update().bounds(), (gfx::Rect{0, 0, 640, 960})); // the first frame is all new
    }

    const DamageRegion& update() { return tracker.update(*window->layer(), kScale, clock().now(), kFrame); }

    // Linear animations of `duration` seconds.
    void animate(double duration, const std::function<void()>& changes)
    {
        View::animate(duration, 0, AnimationOptions::CurveLinear, changes, nullptr);
    }
};

TEST_F(DamageTrackerTest, EachChangeDamagesWhereTheLayerWasAndWhereItIsNow)
{
    struct Case {
        std::string change;
        std::function<void(DamageTrackerTest&)> apply;
        gfx::Rect expected;
    };
    const gfx::Rect boxPixels = devicePixels({10, 20, 100, 50});
    const gfx::Rect innerPixels = devicePixels({20, 210, 40, 40});
    const Case cases[] = {
        {"nothing", [](DamageTrackerTest&) {}, {}},
        {"a colour", [](DamageTrackerTest& t) { t.box->setBackgroundColor(gfx::Color::green()); }, boxPixels},
        {"the same colour again", [](DamageTrackerTest& t) { t.box->setBackgroundColor(gfx::Color::red()); }, {}},
        {"a move", [](DamageTrackerTest& t) { t.box->setFrame({30, 20, 100, 50}); },
         boxPixels.unionWith(devicePixels({30, 20, 100, 50}))},
        {"a resize", [](DamageTrackerTest& t) { t.box->setFrame({10, 20, 100, 80}); }, devicePixels({10, 20, 100, 80})},
        {"hidden", [](DamageTrackerTest& t) { t.box->setHidden(true); }, boxPixels},
        {"removed", [](DamageTrackerTest& t) { t.box->removeFromSuperview(); }, boxPixels},
        {"added",
         [](DamageTrackerTest& t) {
             auto added = View::make({200, 400, 10, 10});
             added->setBackgroundColor(gfx::Color::black());
             t.window->addSubview(added);
         },
         devicePixels({200, 400, 10, 10})},
        {"a parent moved with its child", [](DamageTrackerTest& t) { t.holder->setFrame({0, 210, 320, 100}); },
         innerPixels.unionWith(devicePixels({20, 220, 40, 40}))},
        {"a scroll of the parent's bounds",
         [](DamageTrackerTest& t) { t.holder->setBounds({{0, 5}, t.holder->bounds().size}); },
         innerPixels.unionWith(devicePixels({20, 205, 40, 40}))},
        {"a parent's fade covers its children",
         [](DamageTrackerTest& t) { t.holder->setAlpha(0.5); }, innerPixels},
        {"an opacity as shown halfway through its animation",
         [](DamageTrackerTest& t) {
             t.animate(1, [&t] { t.box->setAlpha(0); });
             t.clock().advance(0.5);
         },
         boxPixels},
        {"a transform", [](DamageTrackerTest& t) { t.box->setTransform(gfx::AffineTransform::scale(2, 1)); },
         devicePixels({-40, 20, 200, 50}).intersection({0, 0, 640, 960})},
        {"brought to the front over a sibling it overlaps: where both reach",
         [](DamageTrackerTest& t) {
             t.box->setFrame({20, 200, 100, 50});
             t.update();
             t.window->bringSubviewToFront(t.box);
         },
         innerPixels},
        {"brought to the front over a sibling it does not overlap",
         [](DamageTrackerTest& t) { t.window->bringSubviewToFront(t.box); }, {}},
        {"clipped by its parent",
         [](DamageTrackerTest& t) {
             t.holder->setClipsToBounds(true);
             t.inner->setFrame({20, 80, 40, 40});
         },
         innerPixels.unionWith(devicePixels({20, 280, 40, 40}).intersection({0, 400, 640, 200}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        build();
        c.apply(*this);
        EXPECT_EQ(update().bounds(), c.expected);
        EXPECT_TRUE(update().isEmpty()) << "a change is drawn once";
    }
}

TEST_F(DamageTrackerTest, ANewTextDamagesOnlyTheLabelsInk)
{
    auto label = std::make_shared<Label>(gfx::Rect{100, 300, 200, 40});
    label->setText("Seconds: 10");
    window->addSubview(label);
    update();
    label->setText("Seconds: 09");
    const gfx::Rect damaged = update().bounds();
    EXPECT_FALSE(damaged.isEmpty());
    EXPECT_EQ(damaged.intersection(devicePixels({100, 300, 200, 40})), damaged);
    label->setText("Seconds: 09");
    EXPECT_TRUE(update().isEmpty()) << "the same text again draws nothing";
}

TEST_F(DamageTrackerTest, AnAnimationThatMovedLessThanHalfADevicePixelDrawsNothing)
{
    // 64 points in 10 s: 12.8 device pixels a second, half a pixel every
    // 1/25.6 s, so the first frame at 60 Hz that shows it is the third.
    animate(10, [this] { box->setFrame({74, 20, 100, 50}); });
    advance(1.0 / 60);
    EXPECT_TRUE(update().isEmpty());
    advance(1.0 / 60);
    EXPECT_TRUE(update().isEmpty());
    advance(1.0 / 60);
    EXPECT_FALSE(update().isEmpty());

    // The 127.4 pixels left to the end, drawn on whole pixels: a frame is
    // drawn when the box moved half a pixel at least and reached another
    // pixel, so each shows between half a pixel and a pixel and the frame's
    // 0.21 more.
    int drawn = 0;
    for (int frame = 0; frame < 600; ++frame) {
        advance(1.0 / 60);
        const DamageRegion& damage = update();
        if (damage.isEmpty())
            continue;
        ++drawn;
        const gfx::AffineTransform placed = *tracker.placementOf(*box->layer());
        EXPECT_EQ(placed.tx, std::round(placed.tx)) << "a moving layer is drawn on whole pixels";
    }
    EXPECT_GE(drawn, int(127.4 / 1.22));
    EXPECT_LE(drawn, int(127.4 / 0.5) + 1);
    EXPECT_NEAR(tracker.presentationOf(*box->layer(), clock().now()).position.x, 124, 0.25)
        << "it ends within half a pixel of where it stops";
}

// Half a device pixel is where a move starts to show: a little less draws
// nothing, exactly half is drawn (counted from where the layer was drawn).
TEST_F(DamageTrackerTest, AMoveOfExactlyHalfADevicePixelIsDrawn)
{
    box->setFrame({10.2, 20, 100, 50});
    EXPECT_TRUE(update().isEmpty());
    box->setFrame({10.25, 20, 100, 50});
    EXPECT_FALSE(update().isEmpty());
}

TEST_F(DamageTrackerTest, AFadeBelowHalfALevelDrawsNothing)
{
    // A level of 255 every 2.55 s.
    animate(255 * 2.55, [this] { box->setAlpha(0); });
    advance(0.5);
    EXPECT_TRUE(update().isEmpty());
    advance(1.0);
    EXPECT_EQ(update().bounds(), devicePixels({10, 20, 100, 50}));
}

TEST_F(DamageTrackerTest, ALayerThatKeptItsStateIsDrawnWhereTheLastFrameShowsIt)
{
    animate(10, [this] { box->setFrame({74, 20, 100, 50}); });
    advance(1.0 / 60); // 0.2 pixels: not drawn
    ASSERT_TRUE(update().isEmpty());
    EXPECT_DOUBLE_EQ(tracker.presentationOf(*box->layer(), clock().now()).position.x, 60);
    EXPECT_GT(box->layer()->presentation(clock().now()).position.x, 60);
}

TEST_F(DamageTrackerTest, LayersOutsideTheDamageAreSkipped)
{
    box->setBackgroundColor(gfx::Color::green());
    update();
    EXPECT_FALSE(tracker.skips(*box->layer()));
    EXPECT_TRUE(tracker.skips(*holder->layer()));
    EXPECT_TRUE(tracker.skips(*inner->layer()));
    EXPECT_FALSE(tracker.skips(*window->layer()));
}

} // namespace
