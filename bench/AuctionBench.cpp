// The transfer market on a phone, drawn headless: a list of 300 offers (plain
// auctions in every bid state, featured players, limited editions with units
// or a countdown, a licence's direct buys) read into the auctions table, then
// scrolled from the top to the end a screen at a time with one frame a step,
// the clock moving a second a step so that every visible countdown ticks;
// and the same list with the position toggles and the my-bids mode switched
// in turn, each switch reloading the table and drawing a frame. Counters:
// the rows listed, the scroll steps, the countdowns running at the end.
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "app/AppScreenHost.h"
#include "app/ViewClassRegistration.h"
#include "bench/BenchScene.h"
#include "platform/base/Clock.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screens/framework/MenuButton.h"
#include "screens/market/AuctionCell.h"
#include "screens/market/AuctionViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A multiple of 6, so each of the six cases in offers() occurs equally often, 50 times. The check
// on the my-bids rows relies on this.
constexpr int kOffers = 300;

// Builds the answer the screen reads, with values worked out from k alone, so that every run
// measures the same list.
Json offers()
{
    Json all = Json::array();
    for (int k = 0; k < kOffers; ++k) {
        Json entry = {{"id", 1000 + k},         {"id_jugador", k},   {"nombre", "Player " + std::to_string(k)},
                      {"posicion", 1 + k % 4},  {"nivel", 1 + k % 7}, {"rango", 1 + k % 3},
                      {"ataque", 400 + k},      {"defensa", 380 + k}, {"id_equipo_real", 0},
                      {"escudos", 20 + k % 50}};
        switch (k % 6) {
        case 0:
        case 1:
        case 2:
            // For k = 7 the case is 1: bid state 1, an end in 600 + 259 = 859, a price of 107000
            // and a next price of 117000. As k % 6 is 0, 1 or 2 here, k % 3 gives the same number,
            // so each bid state gets 50 offers.
            entry.update({{"estado_puja", k % 3}, {"fin_subasta", 600 + 37 * k}, {"precio_actual", 100000 + 1000 * k},
                          {"precio_siguiente", 110000 + 1000 * k}});
            break;
        case 3: entry.update({{"crack", 1}, {"precio", 900000 + k}, {"fin_subasta", 3600 + k}}); break;
        case 4: entry.update({{"limitado", 1}, {"escudos_sin", 90}, {"unidades", k % 2 ? 3 : 0}, {"fecha_limited", 7200 + k}}); break;
        default:
            // Overwrites the id_equipo_real of 0 set above, which sets these offers apart as the
            // licence's.
            entry.update({{"limitado", 2}, {"escudos_sin", 60}, {"unidades", 0}, {"fecha_limited", 86400}, {"id_equipo_real", 2}});
            break;
        }
        all.push_back(std::move(entry));
    }
    return {{"status", 0}, {"datos", {{"subastas_actuales", all}, {"franquicias", Json::array()}}}};
}

// Sets up the scene, the registrations and a window with the auction screen, then runs the body
// with them. All of this happens outside the benchmark loop, so it is not timed.
template <class Body>
void onPhone(benchmark::State& state, Body body)
{
    BenchScene scene(state, KOLVANE_BENCH_RESOURCES);
    // Without a ready scene the body never runs and nothing is measured.
    if (!scene.ready())
        return;
    {
        // Set before the screen is made, so the screen finds a team from the start. The inner
        // block makes the window and the screen go before the scene, whose clock they run on.
        UserManager::sharedManager().setIdTeam(1);
        registerViewClasses();
        AppScreenHost::install();
        AppNavigator::install();
        AppCardMakers::install();
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        auto screen = std::make_shared<AuctionViewController>();
        window->addSubview(screen->view());
        body(*window, *screen, scene.clock());
        screen->view()->removeFromSuperview();
    }
}

void frame(ui::Window& window)
{
    // Layout comes first so that the picture shows the cells for the current offset. DoNotOptimize
    // keeps the compiler from dropping a picture that nobody reads.
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(ui::LayerRenderer::render(window, 1));
}

int runningCountdowns(ui::TableView& table)
{
    // Counts only the cells on screen. Cells of another class, or without a timer label, add
    // nothing.
    int running = 0;
    for (const auto& cell : table.visibleCells())
        if (auto auction = std::dynamic_pointer_cast<AuctionCell>(cell))
            running += auction->timerLabel() && auction->timerLabel()->isRunning();
    return running;
}

void BM_AuctionsScrolledEndToEnd(benchmark::State& state)
{
    onPhone(state, [&](ui::Window& window, AuctionViewController& screen, base::ManualClock& clock) {
        // Built once outside the loop, so making the JSON is not timed; reading it into the table
        // is.
        const Json list = offers();
        ui::TableView& table = *screen.tableView();
        int steps = 0, rows = 0, running = 0;
        for (auto _ : state) {
            screen.fillControllerWithDictionary(list);
            // The pass before ended at the bottom, so each one starts again from the top.
            table.setContentOffset({0, 0});
            frame(window);
            steps = 0;
            const double page = table.bounds().height();
            const double end = table.contentSize().height - page;
            // The last step is cut to the end of the list. With a page of 400 and an end of 1000
            // the offsets are 400, 800 and 1000, three steps. A list that fits on one page takes
            // none.
            for (double y = page; y < end + page; y += page) {
                table.setContentOffset({0, std::min(y, end)});
                // The clock moves before the frame is drawn, so the frame includes the countdowns'
                // new texts.
                clock.advance(1.0);
                frame(window);
                ++steps;
            }
            rows = table.numberOfRowsInSection(0);
            running = runningCountdowns(table);
        }
        state.counters["rows"] = rows;
        state.counters["steps"] = steps;
        state.counters["running"] = running;
        // Guards the measurement: a run that lists fewer rows, or in which no countdown ticks,
        // would look fast for the wrong reason.
        if (rows != kOffers || running == 0)
            state.SkipWithError("the market lost offers or its countdowns");
    });
}

void BM_AuctionsFiltersToggled(benchmark::State& state)
{
    onPhone(state, [&](ui::Window& window, AuctionViewController& screen, base::ManualClock& clock) {
        // Filled once, before the loop: only the switching and its frames are timed here.
        screen.fillControllerWithDictionary(offers());
        frame(window);
        int switches = 0, rows = 0;
        for (auto _ : state) {
            // Started anew in each pass, so the counter gives the switches of one pass, whatever
            // number of passes the library chooses.
            switches = 0;
            for (const auto& toggle : screen.arrayPositionButtons()) {
                screen.changeSearch(*toggle); // off
                frame(window);
                // Put back before the next toggle is tried, so each one is measured against the
                // same list.
                screen.changeSearch(*toggle); // on again
                frame(window);
                switches += 2;
            }
            screen.changeSearch(*screen.btnMyBids());
            frame(window);
            // Read while the my-bids mode is still on; the next press leaves it.
            rows = screen.tableView()->numberOfRowsInSection(0);
            screen.changeSearch(*screen.btnFilter());
            clock.advance(0.35); // the filter panel's slide
            frame(window);
            switches += 2;
        }
        state.counters["switches"] = switches;
        state.counters["myBids"] = rows;
        // 300 / 3 = 100 rows: two of the three bid states, with 50 offers each.
        if (rows != kOffers / 3)
            state.SkipWithError("my bids are not the auctions bid on");
    });
}

} // namespace

BENCHMARK(BM_AuctionsScrolledEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AuctionsFiltersToggled)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
