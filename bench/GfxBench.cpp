// Costs of the graphics layer: a frame like a busy screen (200 boxes with
// text and images at 640x960), text measuring, decoding, image effects.
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/ImageEffects.h"
#include "platform/gfx/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Drawn at scale 2, so 24 points a side give 48 pixels. The benchmarks below build it before their
// timed loops, which keeps its cost out of their results.
gfx::ImageRef icon()
{
    gfx::BitmapContext context(gfx::Size{24, 24}, 2.0);
    context.fillRoundedRect(context.bounds(), 6, gfx::Color::rgb255(30, 120, 200));
    return context.makeImage();
}

void BM_FrameOf200Views(benchmark::State& state)
{
    // The picture, the style and the context are made once and reused, so an iteration pays for
    // drawing alone.
    const gfx::ImageRef image = icon();
    gfx::TextStyle style;
    style.font = gfx::Font::systemFont(12);
    gfx::BitmapContext context(gfx::Size{320, 480}, 2.0);
    for (auto _ : state) {
        context.clearRect(context.bounds());
        for (int i = 0; i < 200; ++i) {
            // Four columns 80 points apart and, by integer division, fifty rows 9.6 apart: box 199
            // starts at (240, 470.4) and ends at (318, 479.4), just inside the 320x480 canvas.
            const gfx::Rect frame((i % 4) * 80.0, (i / 4) * 9.6, 78, 9);
            // Clips only ever narrow, so each box needs its own save and restore; without them the
            // second box would be clipped to nothing.
            context.save();
            context.clipToRect(frame);
            context.fillRect(frame, gfx::Color::white(0.9));
            context.drawImage(*image, {frame.x(), frame.y(), 9, 9});
            context.drawText("Player " + std::to_string(i), frame.offsetBy(10, 0), style);
            context.restore();
        }
        benchmark::DoNotOptimize(context.cairo());
    }
}
BENCHMARK(BM_FrameOf200Views)->Unit(benchmark::kMillisecond);

void BM_MeasureParagraph(benchmark::State& state)
{
    const std::string text = "The manager studied the squad list twice before the derby, weighing pace against calm.";
    for (auto _ : state)
        benchmark::DoNotOptimize(gfx::measureText(text, gfx::Font::systemFont(14), 200));
}
BENCHMARK(BM_MeasureParagraph);

void BM_DecodePng(benchmark::State& state)
{
    // Drawing and encoding happen once, ahead of the loop, which times decoding from memory.
    gfx::BitmapContext context(256, 256);
    context.fillRoundedRect(context.bounds(), 40, gfx::Color::red());
    const std::vector<std::uint8_t> png = context.makeImage()->encodePNG();
    for (auto _ : state)
        benchmark::DoNotOptimize(gfx::Image::decode(png));
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMicrosecond);

void BM_TintAndGreyscale(benchmark::State& state)
{
    const gfx::ImageRef image = icon();
    // One iteration runs both effects, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(gfx::tintImage(*image, gfx::Color::red()));
        benchmark::DoNotOptimize(gfx::greyscaleImage(*image));
    }
}
BENCHMARK(BM_TintAndGreyscale)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
