// One frame of the match result screen while a goal flips: the scoring
// side's digit turning edge-on and back, the goal caption growing in, the
// goal sliding into its side's table, the dial and the clock, drawn into
// the desktop window's frame buffer at 60 frames a second. Only the frames
// with a digit mid-turn are timed; when the match ends it is played again.
// Phone (320x480 at 2x) or tablet (768x1024 at 1x) layout.
//
// Pictures come from KOLVANE_RESOURCES_DIR when set, else from this build's
// rendered resources, else from the source tree (labelled placeholders).
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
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
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "screens/leagues/AnimateMatch.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/records/MatchResults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

Json side(int id, int team, const std::string& name, int goals)
{
    Json squad = Json::object();
    for (int k = 1; k <= 11; ++k) {
        const int footballer = id * 100 + k;
        squad[std::to_string(footballer)] = {{"id", footballer},
                                             {"nombre", "Player " + std::to_string(k)},
                                             {"posicion", k == 1 ? 1 : k <= 5 ? 2 : k <= 9 ? 3 : 4}};
    }
    return {{"id", id},          {"id_equipo", team}, {"nombre", name}, {"goles", goals},
            {"ataque", 1200},    {"defensa", 900},    {"plantilla", squad}};
}

// A match of many goals, both sides scoring in turn, so that most of the
// playback is goal sequences; `round` makes each record a new one.
std::shared_ptr<MatchResults> match(int round)
{
    Json goals = Json::array();
    int home = 0, away = 0;
    for (int minute = 4; minute <= 88; minute += 6) {
        const bool local = (minute / 6) % 2 == 0;
        (local ? home : away)++;
        const int scorer = local ? 1234 * 100 + 10 : 55 * 100 + 11;
        goals.push_back({{"equipo", local ? "local" : "visitante"}, {"minuto", minute}, {"id_futbolista", scorer}});
    }
    return MatchResults::initWithDictionary({{"local", side(1234, 7, "Kolvane FC", home)},
                                            {"visitante", side(55, 9, "Rivals " + std::to_string(round), away)},
                                            {"recompensa", {{"presupuesto", 1200}, {"experiencia", 15}}},
                                            {"goles", goals}});
}

bool digitTurning(const MatchResultsViewController& screen)
{
    const auto& animation = screen.matchAnimation();
    if (!animation)
        return false;
    for (const auto& digit : {animation->scoreLocal(), animation->scoreAway()})
        if (digit && digit->layer()->animationForKey("transform"))
            return true;
    return false;
}

void BM_ResultScreenFrameWhileAGoalFlips(benchmark::State& state)
{
    const bool tablet = state.range(0) == 1;
    const double scale = tablet ? 1.0 : 2.0;
    // The stand-ins' lines of every match (analytics, advertisements) are
    // not what is measured.
    BenchScene scene(state, renderedResourcesOr(KOLVANE_BENCH_BUILD_RESOURCES, KOLVANE_BENCH_RESOURCES),
                     tablet ? BenchScene::Idiom::Pad : BenchScene::Idiom::Phone);
    if (!scene.ready())
        return;
    auto& clock = scene.clock();
    const int savedStderr = ::dup(STDERR_FILENO);
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    {
        I18nManager::sharedManager().textsDownloaded(
            {{"retos", {{"gol_usuario", "GOAL!"}, {"gol_rival", "Their goal"}, {"empieza_el_partido", "Kick-off"}}},
             {"comun", {{"victoria", "Victory"}, {"empate", "Draw"}, {"derrota", "Defeat"}, {"saltar", "Skip"}}}},
            Json::array());
        UserManager::sharedManager().setUserId("1234");
        UserManager::sharedManager().setIdTeam(7);
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
        AppConfigManager::sharedManager().setDirectMatchAnimationTime(30);
        registerViewClasses();
        AppScreenHost::install();
        AppNavigator::install();
        AppCardMakers::install();
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        auto screen = std::make_shared<MatchResultsViewController>();
        window->addSubview(screen->view());
        int round = 0;
        screen->setMatchResults(match(round));

        shell::FrameRenderer frames;
        std::int64_t turning = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Frames without a turning digit are drawn but not timed.
            for (int idle = 0; !digitTurning(*screen); ++idle) {
                const bool over = screen->matchAnimation() && screen->matchAnimation()->hasEnded();
                if (over || idle > 60 * 120) {
                    screen->setMatchResults(match(++round));
                    idle = 0;
                }
                clock.advance(1.0 / 60);
                frames.render(*window, scale, clock.now());
            }
            scene.clearLog();
            state.ResumeTiming();
            clock.advance(1.0 / 60);
            frames.render(*window, scale, clock.now());
            benchmark::DoNotOptimize(frames.pixels());
            ++turning;
        }
        if (turning == 0)
            state.SkipWithError("no goal flipped");
        screen.reset();
        window.reset();
    }
    if (savedStderr >= 0) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
    }
}

} // namespace

BENCHMARK(BM_ResultScreenFrameWhileAGoalFlips)->Arg(0)->Arg(1)->ArgName("tablet")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
