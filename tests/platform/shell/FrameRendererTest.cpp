/*
 * Draws the sample screen with a FrameRenderer and checks its size, its pixels and the area it
 * reports as damaged. A separate drawing by ui::LayerRenderer, at the same scale and clock time,
 * serves as the reference. The later tests render repeatedly with one renderer, so whatever it
 * carries from frame to frame must not show in the result.
 */
#include "platform/gfx/Image.h"
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/LayerRenderer.h"
#include "tests/platform/shell/SampleScreenFixture.h"

#include <functional>
#include <utility>
#include <vector>

using shell::FrameRenderer;

namespace {

class FrameRendererTest : public SampleScreenTest {};

TEST_F(FrameRendererTest, DrawsWhatTheLayerRendererDrawsAndMarksTheWindowDisplayed)
{
    FrameRenderer frames;
    EXPECT_EQ(frames.snapshot(), nullptr);
    ASSERT_TRUE(frames.render(*window, 2.0, clock().now()));
    EXPECT_FALSE(window->needsDisplay(clock().now()));
    EXPECT_EQ(frames.pixelWidth(), 640);
    EXPECT_EQ(frames.pixelHeight(), 960);
    // A row may be padded, so four bytes a pixel is only the lower bound.
    EXPECT_GE(frames.stride(), 640 * 4);

    auto expected = ui::LayerRenderer::render(*window, 2.0, clock().now());
    auto frame = frames.snapshot();
    ASSERT_TRUE(frame);
    // These are pixels at scale 2: (210, 490) is the point (105, 245) on the button, and (639,
    // 959) is the frame's last pixel.
    for (auto [x, y] : {std::pair{10, 10}, {10, 200}, {210, 490}, {320, 400}, {639, 959}})
        EXPECT_EQ(frame->argbAt(x, y), expected->argbAt(x, y)) << x << "," << y;
}

TEST_F(FrameRendererTest, EachFrameStartsClearSoNothingOfTheLastOneRemains)
{
    FrameRenderer frames;
    frames.render(*window, 1.0, clock().now());
    const std::uint32_t buttonColour = frames.snapshot()->argbAt(105, 245);

    owner.btnAction->setHidden(true);
    // With the background left opaque, it would show where the button was, and the pixel could not
    // come out as 0.
    window->rootView()->setBackgroundColor(gfx::Color::clear());
    ASSERT_TRUE(window->needsDisplay(clock().now()));
    frames.render(*window, 1.0, clock().now());
    auto frame = frames.snapshot();
    EXPECT_NE(frame->argbAt(105, 245), buttonColour);
    EXPECT_EQ(frame->argbAt(105, 245), 0u);
}

// Every pixel of the frame, or where the first difference lies.
::testing::AssertionResult samePixels(const gfx::Image& actual, const gfx::Image& expected)
{
    // Equal sizes keep the loops below within both images.
    if (actual.pixelWidth() != expected.pixelWidth() || actual.pixelHeight() != expected.pixelHeight())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.pixelHeight(); ++y)
        for (int x = 0; x < actual.pixelWidth(); ++x)
            if (actual.argbAt(x, y) != expected.argbAt(x, y))
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

TEST_F(FrameRendererTest, AFrameDrawnOnlyWhereItChangedIsTheWholeFrameDrawnAnew)
{
    FrameRenderer frames;
    // This first frame has to be drawn whole; taken here, it lets every step below expect a
    // smaller damage.
    frames.render(*window, 2.0, clock().now());
    auto moving = ui::View::make({20, 300, 60, 30});
    // Both views are translucent and overlap from (40, 310) to (80, 330), so drawing twice over
    // old pixels, or in the wrong order, changes the blend.
    moving->setBackgroundColor(gfx::Color::rgba(0.2, 0.6, 0.3, 0.8));
    auto under = ui::View::make({40, 310, 100, 100});
    under->setBackgroundColor(gfx::Color::rgba(0.9, 0.1, 0.1, 0.5));
    under->setAlpha(0.7);
    // The steps build on each other and must run in this order. The move is 3.5 points across,
    // which is 7 whole pixels at scale 2.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"added", [&] { window->addSubview(under); window->addSubview(moving); }},
        {"moved by whole pixels", [&] { moving->setFrame({23.5, 301, 60, 30}); }},
        {"a new text", [&] { owner.lblMessage->setText("Something else, and longer"); }},
        {"a button hidden", [&] { owner.btnAction->setHidden(true); }},
        {"sent behind", [&] { window->sendSubviewToBack(moving); }},
        {"a fade as shown halfway",
         [&] {
             // Half a second into the linear second, the alpha shown is 0.4, midway from 0.7 to
             // 0.1; the next step plays the rest.
             ui::View::animate(1, 0, ui::AnimationOptions::CurveLinear, [&] { under->setAlpha(0.1); }, nullptr);
             advance(0.5);
         }},
        {"the fade's end", [&] { advance(0.5); }},
        {"removed", [&] { under->removeFromSuperview(); }},
    };
    for (const auto& [step, change] : steps) {
        SCOPED_TRACE(step);
        change();
        ASSERT_TRUE(frames.render(*window, 2.0, clock().now()));
        EXPECT_FALSE(frames.damage().isEmpty());
        EXPECT_LT(frames.damage().area(), 640.0 * 960) << "only part of the frame is drawn again";
        EXPECT_TRUE(samePixels(*frames.snapshot(), *ui::LayerRenderer::render(*window, 2.0, clock().now())));
    }
}

TEST_F(FrameRendererTest, ANewScaleGivesAFrameOfTheNewSize)
{
    FrameRenderer frames;
    frames.render(*window, 2.0, clock().now());
    // The same renderer goes from 640 pixels across to 320, so the earlier frame cannot be drawn
    // into again.
    frames.render(*window, 1.0, clock().now());
    EXPECT_EQ(frames.pixelWidth(), 320);
    auto frame = frames.snapshot();
    EXPECT_EQ(frame->pixelWidth(), 320);
    EXPECT_DOUBLE_EQ(frame->scale(), 1.0);
}

} // namespace
