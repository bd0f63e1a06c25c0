// The knockout bracket of a tournament with groups on a phone, headless: a
// 31-tie bracket (round of 32 to the final) laid out from its fixture list;
// and, with the bracket on screen, a pinch that zooms in and out while the
// clock moves a 60th of a second and one frame is drawn per step.
// Counters: the ties laid out, the frames drawn.
#include "Managers/UserManager.h"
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
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/Window.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"
#include "screens/tournaments/EliminatoriesScrollview.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

namespace {

constexpr int kUserId = 100;
constexpr int kUserTeam = 1;
constexpr int kTies = 31;

Json side(int id)
{
    std::string name = "Team ";
    name += std::to_string(id);
    return {{"id", id}, {"id_equipo", 1 + id % 4}, {"nombre", name}, {"goles", id % 3},
            {"goles_vuelta", id % 2}, {"jugado", "vuelta"}};
}

// Rounds of 16, 8, 4, 2 and 1 ties.
Json bracket()
{
    Json rounds = Json::object();
    int count = 16;
    for (int code = -7; code <= -3; ++code, count /= 2) {
        Json round = {{"fecha", "Sat"}};
        for (int i = 0; i < count; ++i) {
            const int home = 100 * (code + 8) + 2 * i;
            std::string key = "p"; // appended: GCC 12 at -O2 warns falsely of "p" + text
            key += std::to_string(i + 1);
            round[key] = {{"local", side(home)}, {"visitante", side(home + 1)}};
        }
        rounds[std::to_string(code)] = std::move(round);
    }
    return rounds;
}

template <class Body>
void onPhone(benchmark::State& state, Body body)
{
    BenchScene scene(state, renderedResourcesOr(KOLVANE_BENCH_BUILD_RESOURCES, KOLVANE_BENCH_RESOURCES));
    if (!scene.ready())
        return;
    {
        UserManager& user = UserManager::sharedManager();
        user.setUserId(std::to_string(kUserId));
        user.setIdTeam(kUserTeam);
        registerViewClasses();
        AppScreenHost::install();
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        body(*window, scene.clock());
    }
}

void BM_BracketLayout(benchmark::State& state)
{
    onPhone(state, [&](ui::Window& window, base::ManualClock&) {
        auto scroll = std::make_shared<EliminatoriesScrollview>(gfx::Rect{5, 60, 310, 352});
        scroll->setMaximumZoomScale(1.5);
        window.addSubview(scroll);
        const TournamentMatches matches(bracket(), TournamentMatches::kLayoutRounds);
        std::size_t ties = 0;
        for (auto _ : state) {
            scroll->fillWithMatches(matches);
            ties = scroll->arrayMatchViews().size();
        }
        state.counters["ties"] = double(ties);
        if (ties != kTies)
            state.SkipWithError("the bracket lost a tie");
    });
}

void BM_BracketPinchFrame(benchmark::State& state)
{
    onPhone(state, [&](ui::Window& window, base::ManualClock& clock) {
        const auto matches = TournamentMatches::initWithMatchesDictionary(bracket(), TournamentMatches::kLayoutRounds);
        auto overlay = ChampionsEliminatoryScoreboard::showBracket(matches, -6);
        clock.advance(1.0);
        auto& scroll = *overlay->scrollView();
        const gfx::Point centre = scroll.convertPointToView({scroll.bounds().midX(), scroll.bounds().midY()}, nullptr);
        window.sendPinch(ui::TouchPhase::Began, centre, 1);
        shell::FrameRenderer renderer;
        int step = 0, frames = 0;
        for (auto _ : state) {
            // Out to the smallest zoom and back in, a second each way.
            const double spread = 1.1 - 0.45 * std::abs(std::sin(step * 3.14159265 / 120));
            window.sendPinch(ui::TouchPhase::Moved, centre, spread);
            clock.advance(1.0 / 60);
            renderer.render(window, 2, clock.now());
            benchmark::DoNotOptimize(renderer.pixels());
            ++step;
            ++frames;
        }
        window.sendPinch(ui::TouchPhase::Ended, centre, 1);
        state.counters["frames"] = frames;
        state.counters["ties"] = double(scroll.arrayMatchViews().size());
    });
}

} // namespace

BENCHMARK(BM_BracketLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BracketPinchFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
