// The cost of one frame of a busy screen: a window of 200 views (cells with
// an image, two labels and a badge) drawn by the layer renderer at 640x960
// (320x480 at scale 2). A frame must stay well under 16 ms on one core.
// Two ways: the desktop window's, into one frame buffer kept between frames,
// and a new image per frame (screenshots, snapshots).
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Draws a 24x24 point crest at scale 2: a blue rounded card with a yellow 12x12 square inset 6
// points on each side, so it sits in the middle. busyWindow calls it once and hands the same image
// to all its icons, so drawing it is no part of a timed frame.
gfx::ImageRef crest()
{
    gfx::BitmapContext context(gfx::Size{24, 24}, 2.0);
    context.fillRoundedRect(context.bounds(), 6, gfx::Color::rgb255(30, 120, 200));
    context.fillRect({6, 6, 12, 12}, gfx::Color::rgb255(240, 200, 40));
    return context.makeImage();
}

// 40 cells of 5 views each, 12 points tall, in a 320x480 window.
std::shared_ptr<ui::Window> busyWindow()
{
    auto window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
    window->setBackgroundColor(gfx::Color::rgb255(29, 92, 46));
    window->makeKeyAndVisible();
    const gfx::ImageRef image = crest();
    // 40 rows of 12 points come to 480, the window's exact height: the last row starts at 468, so
    // no row falls outside the frame and all of them count in its cost.
    for (int i = 0; i < 40; ++i) {
        auto cell = ui::View::make({0, i * 12.0, 320, 12});
        cell->setBackgroundColor(i % 2 ? gfx::Color::white(0.95) : gfx::Color::white(0.85));
        auto icon = ui::ImageView::make({2, 1, 10, 10});
        icon->setImage(image);
        auto name = ui::Label::make({16, 0, 180, 12});
        name->setFont(gfx::Font::systemFont(10));
        name->setText("Footballer " + std::to_string(i));
        auto value = ui::Label::make({200, 0, 90, 12});
        value->setFont(gfx::Font::boldSystemFont(10));
        value->setTextAlignment(gfx::TextAlignment::Right);
        // The text differs from row to row, from "1000 K" to "2443 K" for i = 39, so no two rows
        // draw the same value.
        value->setText(std::to_string(1000 + 37 * i) + " K");
        auto badge = ui::View::make({300, 3, 6, 6});
        badge->setBackgroundColor(gfx::Color::red());
        // Half of the 6 point side, which makes the badge a circle.
        badge->layer()->setCornerRadius(3);
        // The braced list needs a single element type to be deduced, hence the casts of the icon
        // and the labels to the base view pointer.
        for (const auto& view : {std::shared_ptr<ui::View>(icon), std::shared_ptr<ui::View>(name),
                                 std::shared_ptr<ui::View>(value), badge})
            cell->addSubview(view);
        window->addSubview(cell);
    }
    return window;
}

void BM_WindowFrameOf200Views(benchmark::State& state)
{
    auto window = busyWindow();
    const double now = base::RunLoop::main().now();
    // Lives outside the loop so that its buffer carries over from one pass to the next; made
    // inside, each pass would pay for a new one.
    shell::FrameRenderer frames;
    for (auto _ : state) {
        frames.render(*window, 2.0, now);
        benchmark::DoNotOptimize(frames.pixels());
    }
}
BENCHMARK(BM_WindowFrameOf200Views)->Unit(benchmark::kMillisecond);

// Draws the same window at the same scale as the benchmark above, but each pass gets an image of
// its own and lets go of it at the end of the pass, inside the timed loop.
void BM_WindowImageOf200Views(benchmark::State& state)
{
    auto window = busyWindow();
    const double now = base::RunLoop::main().now();
    for (auto _ : state) {
        auto image = ui::LayerRenderer::render(*window, 2.0, now);
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_WindowImageOf200Views)->Unit(benchmark::kMillisecond);

gfx::ImageRef digitCard(int digit, gfx::Size size, double scale)
{
    gfx::BitmapContext context(size, scale);
    context.fillRoundedRect(context.bounds(), 4, gfx::Color::rgb255(30, 30, 36));
    gfx::TextStyle style;
    // The digit's size follows the card: a 44 point high phone card gets a 30.8 point font, an 88
    // point tablet card 61.6.
    style.font = gfx::Font::boldSystemFont(size.height * 0.7);
    style.color = gfx::Color::whiteColor();
    style.alignment = gfx::TextAlignment::Center;
    context.drawText(std::to_string(digit), context.bounds(), style);
    return context.makeImage();
}

// A countdown screen: eight flip cells of a clock all turning at once (the
// worst second, when every digit changes) and a reputation pentagon growing
// with its stroke, at phone (0) or tablet (1) size.
void BM_FrameWithFlipCellsAndAPentagon(benchmark::State& state)
{
    const bool tablet = state.range(0) == 1;
    const gfx::Size screen = tablet ? gfx::Size{768, 1024} : gfx::Size{320, 480};
    // The phone draws 640x960 pixels and the tablet 768x1024; `unit` doubles the layout's lengths
    // on the tablet.
    const double scale = tablet ? 1.0 : 2.0, unit = tablet ? 2.0 : 1.0;
    base::RunLoop::installMain(std::make_unique<base::ManualClock>());
    // The cast is unchecked and holds only because a ManualClock was installed on the line before.
    auto& clock = static_cast<base::ManualClock&>(base::RunLoop::main().clock());

    auto window = std::make_shared<ui::Window>(gfx::Rect{{0, 0}, screen});
    window->setBackgroundColor(gfx::Color::rgb255(29, 92, 46));
    window->makeKeyAndVisible();
    const gfx::Size cell{30 * unit, 44 * unit};
    std::vector<std::shared_ptr<ui::FlipTransform>> transforms;
    for (int i = 0; i < 8; ++i) {
        // The cells start 37 units apart and are 30 wide, so the last ends at 10 + 7 * 37 + 30 =
        // 299 units: 299 points on the phone and 598 on the tablet, inside both screens.
        auto view = ui::FlipView::make(0, {(10 + i * 37) * unit, 40 * unit, cell.width, cell.height});
        for (int d = 0; d < 10; ++d)
            view->addFrame(digitCard(d, cell, scale));
        window->addSubview(view);
        auto transform = ui::FlipTransform::make(0, ui::FlipDirection::Backwards);
        transform->setPerspectiveDepth(200);
        // With the 0.4 s delay below, a cycle lasts one second, about 36 of its 60 frames
        // mid-turn.
        transform->setStepDuration(0.6);
        transform->setRepeatDelay(0.4);
        transform->setRepeats(true);
        transform->setView(view);
        // The manual clock stands still during this set-up, so all eight cells take their first
        // step at the same instant and turn together.
        transform->step();
        transforms.push_back(transform);
    }

    const double side = 150 * unit;
    auto pentagonView = ui::View::make({(screen.width - side) / 2, 160 * unit, side, side});
    window->addSubview(pentagonView);
    gfx::Path zero, pentagon;
    // Six points for five corners: k % 5 brings the last back to the first, at the top, which
    // closes the outline. `zero` gets the same moves and lines, all at the centre, so that the two
    // paths match point for point when one is animated into the other.
    for (int k = 0; k <= 5; ++k) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * (k % 5) / 5;
        const gfx::Point corner{side / 2 + side / 2 * std::cos(angle), side / 2 + side / 2 * std::sin(angle)};
        k == 0 ? pentagon.moveTo(corner) : pentagon.lineTo(corner);
        k == 0 ? zero.moveTo({side / 2, side / 2}) : zero.lineTo({side / 2, side / 2});
    }
    auto shape = ui::ShapeLayer::layer();
    shape->setFrame({0, 0, side, side});
    shape->setPath(pentagon);
    shape->setStrokeColor(gfx::Color::rgb255(235, 97, 64));
    shape->setFillColor(gfx::Color::rgb255(235, 97, 64, 0.3));
    pentagonView->layer()->addSublayer(shape);
    auto grow = ui::BasicAnimation::animationWithKeyPath("path");
    grow->setFromValue(zero);
    grow->setToValue(pentagon);
    grow->setDuration(1.0);
    // Repeats without end, since the number of timed passes is not known beforehand and the shape
    // must still be moving in the last one.
    grow->setRepeatCount(HUGE_VAL);
    shape->addAnimation(grow, "pathAnimation");
    // Runs over the same second as the growth, so the outline is traced while the pentagon swells;
    // its own key keeps it beside the path animation instead of replacing it.
    auto stroke = ui::BasicAnimation::animationWithKeyPath("strokeEnd");
    stroke->setFromValue(0.0);
    stroke->setToValue(1.0);
    stroke->setDuration(1.0);
    stroke->setRepeatCount(HUGE_VAL);
    shape->addAnimation(stroke, "strokeEndAnimation");

    shell::FrameRenderer frames;
    for (auto _ : state) {
        // Frames at 60 a second: the cells spend most of them mid-turn.
        clock.advance(1.0 / 60);
        // The time is read after the advance, so each pass draws a new instant, and 60 passes
        // cover one cycle of the cells and of the pentagon.
        frames.render(*window, scale, clock.now());
        benchmark::DoNotOptimize(frames.pixels());
    }
    // The transforms and the window are let go while the manual clock's run loop is still
    // installed. `clock` refers into that loop and must not be used after resetMain.
    transforms.clear();
    window.reset();
    base::RunLoop::resetMain();
}
BENCHMARK(BM_FrameWithFlipCellsAndAPentagon)->Arg(0)->Arg(1)->ArgName("tablet")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
