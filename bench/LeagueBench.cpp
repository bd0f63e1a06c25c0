// The league's standings and rounds screens on a phone, drawn headless:
// a 20-team standings table filled and drawn as one frame; the rounds screen
// of a 38-round league of ten fixtures a round (the user's last played match
// kept with each round played) filled on its current round, then paged
// through every round from the first, each page reloading the table and
// drawing one frame. Counters: the rows shown, the rounds paged, the frames.
#include "Managers/LeagueManager.h"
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
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screens/leagues/LeagueRankingViewController.h"
#include "screens/leagues/LeagueRoundViewController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kUserId = 1234;
constexpr int kUserTeam = 1;
// Must stay even: rounds() pairs the teams off into kTeams / 2 fixtures.
constexpr int kTeams = 20;
constexpr int kRounds = 38;
// Rounds 1 to 19 count as played, which agrees with the 19 games in each row of standings().
constexpr int kCurrentRound = 20;

// Index 0 is the user's own team. The others get ids 101 to 119 and an id_equipo of 2 to 4, so
// neither value ever matches the user's.
Json team(int k)
{
    return {{"id", k == 0 ? kUserId : 100 + k}, {"id_equipo", k == 0 ? kUserTeam : 2 + k % 3},
            {"nombre", "Team " + std::to_string(k + 1)}};
}

Json standings()
{
    Json rows = Json::array();
    for (int k = 0; k < kTeams; ++k) {
        Json row = team(k);
        // Integer halves move games from won to lost, so the sum stays at 19: 12 + 3 + 4 for the
        // first team, 3 + 3 + 13 for the last. Points fall by 3 a row, from 80 to 23, so the rows
        // are already in order and without ties.
        row.update({{"ptos", 80 - 3 * k}, {"pj", 19}, {"pg", 12 - k / 2}, {"pe", 3}, {"pp", 4 + k / 2},
                    {"gf", 40 - k}, {"gc", 15 + k}});
        rows.push_back(std::move(row));
    }
    return rows;
}

// A played match as the server sends it: both sides with a squad of 18.
Json playedMatch(int round)
{
    // Players are keyed by their id as text. The bases 1000 and 2000 keep the two squads apart:
    // 1000 to 1017 and 2000 to 2017.
    auto squad = [](int base) {
        Json players = Json::object();
        for (int i = 0; i < 18; ++i)
            players[std::to_string(base + i)] = {{"id", base + i}, {"nombre", "Player " + std::to_string(base + i)},
                                                 {"posicion", 1 + i % 4}, {"nivel", 3}, {"ataque", 20 + i},
                                                 {"defensa", 30 - i}};
        return players;
    };
    // The remainder runs from 0 to 18, so the opponent is one of teams 1 to 19 and never the
    // user's own; round 19 wraps round to team 1.
    Json home = team(0), away = team(1 + round % (kTeams - 1));
    home.update({{"goles", round % 3}, {"plantilla", squad(1000)}});
    away.update({{"goles", round % 2}, {"plantilla", squad(2000)}});
    return {{"local", home}, {"visitante", away}, {"goles", Json::array()}};
}

Json rounds()
{
    Json all = Json::object();
    for (int r = 1; r <= kRounds; ++r) {
        Json entry = {{"fecha", "Sat " + std::to_string(r)}};
        if (r < kCurrentRound)
            entry["ultimo_partido"] = {{"datos", playedMatch(r)}};
        for (int k = 0; k < kTeams / 2; ++k) {
            // Before the shift by r, k and 19 - k together cover 0 to 19 exactly once, so every
            // team plays once a round. In round 1 the first fixture is team 1 against team 0,
            // since 19 + 1 wraps to 0.
            Json home = team((k + r) % kTeams), away = team((kTeams - 1 - k + r) % kTeams);
            // Rounds from the current one on carry 0 goals for both sides, and the position is the
            // team's index plus one, the same in every round.
            home.update({{"goles", r < kCurrentRound ? k % 3 : 0}, {"posicion", 1 + (k + r) % kTeams}});
            away.update({{"goles", r < kCurrentRound ? r % 2 : 0}, {"posicion", 1 + (kTeams - 1 - k + r) % kTeams}});
            entry["p" + std::to_string(k + 1)] = {{"local", home}, {"visitante", away}};
        }
        all[std::to_string(r)] = std::move(entry);
    }
    return all;
}

// A phone window on the manual clock with a logged-in manager; runs `body`
// with the window and the clock, then drops everything.
template <class Body>
void onPhone(benchmark::State& state, Body body)
{
    // Declared before the window so that it is destroyed after it: the scene's destructor resets
    // the shared objects and the main loop, which the window and the screens must not outlive.
    BenchScene scene(state, KOLVANE_BENCH_RESOURCES);
    if (!scene.ready())
        return;
    {
        UserManager& user = UserManager::sharedManager();
        user.setUserId(std::to_string(kUserId));
        user.setIdTeam(kUserTeam);
        user.setLeagueDivision(3);
        user.setLeagueGroup(2);
        user.setLeaguePosition(1);
        registerViewClasses();
        AppScreenHost::install();
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        body(*window, scene.clock());
    }
}

void frame(ui::Window& window)
{
    // Applies the pending layout first, so the picture shows what the fill or page turn just
    // before it changed.
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(ui::LayerRenderer::render(window, 1));
}

void BM_StandingsFillAndFrame(benchmark::State& state)
{
    onPhone(state, [&](ui::Window& window, base::ManualClock&) {
        auto screen = std::make_shared<LeagueRankingViewController>();
        window.addSubview(screen->view());
        const Json ranking = standings();
        int rows = 0;
        for (auto _ : state) {
            // The screen and its data are built once, so the time covers refilling the same table
            // and drawing it.
            screen->fillRankingWithArray(ranking, 0);
            frame(window);
            rows = screen->tableView()->numberOfRowsInSection(0);
        }
        state.counters["rows"] = rows;
        // Guards the measurement: a fill that shows fewer rows would look faster than it is.
        if (rows != kTeams)
            state.SkipWithError("the standings lost a team");
        // The window outlives this lambda while the screen does not, so the view is taken out
        // before the screen goes.
        screen->view()->removeFromSuperview();
    });
}

void BM_RoundsFillAndPageThrough(benchmark::State& state)
{
    onPhone(state, [&](ui::Window& window, base::ManualClock&) {
        auto screen = std::make_shared<LeagueRoundViewController>();
        window.addSubview(screen->view());
        const Json league = rounds();
        int paged = 0, frames = 0;
        for (auto _ : state) {
            screen->initWithDictionary(league, kCurrentRound, 0);
            frame(window);
            // Pages back from round 20 to round 1 without drawing; these 19 turns still count in
            // the measured time.
            while (screen->currentSeeingRound() > 1)
                screen->backPage();
            frame(window);
            // Set afresh in each iteration, so the counters describe one pass: round 1 is already
            // on show, and two frames are drawn, for the current round and the first. The 37 turns
            // that follow bring them to 38 rounds and 39 frames.
            paged = 1;
            frames = 2;
            while (screen->currentSeeingRound() < screen->numberOfRounds()) {
                screen->nextPage();
                frame(window);
                ++paged;
                ++frames;
            }
        }
        state.counters["rounds"] = paged;
        state.counters["frames"] = frames;
        // Checks the last pass: every round reached, and the ten fixtures of the final round in
        // the table.
        if (paged != kRounds || screen->tableView()->numberOfRowsInSection(0) != kTeams / 2)
            state.SkipWithError("the rounds were not all shown");
        screen->view()->removeFromSuperview();
    });
}

} // namespace

BENCHMARK(BM_StandingsFillAndFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundsFillAndPageThrough)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
