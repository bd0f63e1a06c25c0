// The cost of one frame of a busy screen: a window of 200 views (cells with
// an image, two labels and a badge) drawn by the layer renderer at 640x960
// (320x480 at scale 2). A frame must stay well under 16 ms on one core.
// Two ways: the desktop window's, into one frame buffer kept between frames,
// and a new image per frame (screenshots, snapshots).
#include "platform/base/RunLoop.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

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
        value->setText(std::to_string(1000 + 37 * i) + " K");
        auto badge = ui::View::make({300, 3, 6, 6});
        badge->setBackgroundColor(gfx::Color::red());
        badge->layer()->setCornerRadius(3);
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
    shell::FrameRenderer frames;
    for (auto _ : state) {
        frames.render(*window, 2.0, now);
        benchmark::DoNotOptimize(frames.pixels());
    }
}
BENCHMARK(BM_WindowFrameOf200Views)->Unit(benchmark::kMillisecond);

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

} // namespace

BENCHMARK_MAIN();
