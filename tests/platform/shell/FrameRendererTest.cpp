#include "platform/gfx/Image.h"
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/LayerRenderer.h"
#include "tests/platform/shell/SampleScreenFixture.h"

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
    EXPECT_GE(frames.stride(), 640 * 4);

    auto expected = ui::LayerRenderer::render(*window, 2.0, clock().now());
    auto frame = frames.snapshot();
    ASSERT_TRUE(frame);
    for (auto [x, y] : {std::pair{10, 10}, {10, 200}, {210, 490}, {320, 400}, {639, 959}})
        EXPECT_EQ(frame->argbAt(x, y), expected->argbAt(x, y)) << x << "," << y;
}

TEST_F(FrameRendererTest, EachFrameStartsClearSoNothingOfTheLastOneRemains)
{
    FrameRenderer frames;
    frames.render(*window, 1.0, clock().now());
    const std::uint32_t buttonColour = frames.snapshot()->argbAt(105, 245);

    owner.btnAction->setHidden(true);
    window->rootView()->setBackgroundColor(gfx::Color::clear());
    ASSERT_TRUE(window->needsDisplay(clock().now()));
    frames.render(*window, 1.0, clock().now());
    auto frame = frames.snapshot();
    EXPECT_NE(frame->argbAt(105, 245), buttonColour);
    EXPECT_EQ(frame->argbAt(105, 245), 0u);
}

TEST_F(FrameRendererTest, ANewScaleGivesAFrameOfTheNewSize)
{
    FrameRenderer frames;
    frames.render(*window, 2.0, clock().now());
    frames.render(*window, 1.0, clock().now());
    EXPECT_EQ(frames.pixelWidth(), 320);
    auto frame = frames.snapshot();
    EXPECT_EQ(frame->pixelWidth(), 320);
    EXPECT_DOUBLE_EQ(frame->scale(), 1.0);
}

} // namespace
