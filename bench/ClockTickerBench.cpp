// The sprint page's flip-digit countdown with its eight cells, on the manual
// clock: loading it (eight flip views and their 72 frames); one ordinary
// second (only the units of seconds turn) and the second that crosses ten
// days (every cell turns, two of them by a jump), each timed from the tick to
// the end of the turns; and a headless frame of the clock halfway through a
// turn of every cell. Counters: the cells that turned in the timed second.
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"
#include "screens/tournaments/ClockTickerView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr int kTenDays = 10 * 86400;

// A phone window on the manual clock holding a clock of eight cells laid
// out as the sprint page lays them; runs `body`, then drops everything.
template <class Body>
void withClock(benchmark::State& state, Body body)
{
    base::setResourcesDirectory(KOLVANE_BENCH_RESOURCES);
    base::RunLoop::installMain(std::make_unique<base::ManualClock>());
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
    device::Screen::setMain(device::Screen::phone());
    std::ostringstream quiet;
    auto* console = std::clog.rdbuf(quiet.rdbuf());
    {
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        auto clock = std::make_shared<ClockTickerView>(gfx::Rect{16, 160, 288, 52});
        std::vector<std::shared_ptr<ui::View>> cells;
        const double xs[] = {252, 226, 180, 154, 108, 82, 36, 10};
        for (double x : xs) {
            auto cell = ui::View::make({x, 0, 24, 34});
            clock->addSubview(cell);
            cells.push_back(cell);
        }
        clock->setContainerViews(cells);
        window->addSubview(clock);
        body(*window, *clock, static_cast<base::ManualClock&>(base::RunLoop::main().clock()));
        clock->stopClock();
    }
    std::clog.rdbuf(console);
    (void)state;
    base::SharedRegistry::resetAll();
    base::RunLoop::resetMain();
}

int turning(const ClockTickerView& clock)
{
    int cells = 0;
    for (const auto& flip : clock.arrayFlipView())
        cells += flip->isFlipping() ? 1 : 0;
    return cells;
}

void BM_ClockLoadEightCells(benchmark::State& state)
{
    withClock(state, [&](ui::Window&, ClockTickerView& clock, base::ManualClock&) {
        for (auto _ : state)
            clock.loadWithRemainingTime(kTenDays + 3661, "number_");
        state.counters["cells"] = double(clock.arrayFlipView().size());
    });
}

// One tick and its turns, from `start` seconds.
void tickFrom(benchmark::State& state, int start)
{
    withClock(state, [&](ui::Window&, ClockTickerView& clock, base::ManualClock& time) {
        int cells = 0;
        for (auto _ : state) {
            state.PauseTiming();
            clock.loadWithRemainingTime(start, "number_");
            state.ResumeTiming();
            time.advance(ClockTickerView::kTickInterval);
            cells = turning(clock);
            time.advance(ClockTickerView::kStepDuration);
        }
        state.counters["cells_turned"] = cells;
    });
}

void BM_ClockOrdinarySecond(benchmark::State& state) { tickFrom(state, kTenDays + 3661); }

void BM_ClockSecondTurningEveryCell(benchmark::State& state) { tickFrom(state, kTenDays); }

void BM_ClockFrameMidTurn(benchmark::State& state)
{
    withClock(state, [&](ui::Window& window, ClockTickerView& clock, base::ManualClock& time) {
        clock.loadWithRemainingTime(kTenDays, "number_");
        time.advance(ClockTickerView::kTickInterval + ClockTickerView::kStepDuration / 2);
        state.counters["cells_turning"] = turning(clock);
        for (auto _ : state) {
            window.layoutIfNeeded();
            benchmark::DoNotOptimize(ui::LayerRenderer::render(window, 1));
        }
    });
}

} // namespace

BENCHMARK(BM_ClockLoadEightCells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockOrdinarySecond)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockSecondTurningEveryCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockFrameMidTurn)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
