// One substitution on a full pitch of the line-up screen in edit mode: the
// picked footballer takes the starter's place (two starters exchange their
// places, or a free footballer comes in for a starter), the totals are
// recomputed and the pitch is drawn again: eleven containers laid out and
// eleven line-up cards made from their interface files, filled and started,
// and the wobble started again. Phone (0) or tablet (1) layout.
#include "Managers/AppConfigManager.h"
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
#include "platform/ui/Window.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/squad/records/UserAlignment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

Json player(int id, int position, int playing, int place)
{
    return {{"id", std::to_string(id)}, {"id_jugador", id}, {"nombre", "Player " + std::to_string(id)},
            {"posicion", position},     {"convocado", playing}, {"id_pos_campo", place},
            {"ataque", id % 40},        {"defensa", id % 30},  {"peso", 1000 - id},
            {"id_equipo_real", 2}};
}

// 4-4-2 starters 101, 201-204, 301-304, 401-402 and a free one per position.
Json squad()
{
    Json players = Json::object();
    auto add = [&](Json p) {
        const std::string key = p["id"].get<std::string>();
        players[key] = std::move(p);
    };
    add(player(101, 1, 1, 1));
    add(player(102, 1, 0, 0));
    for (int k = 0; k < 4; ++k) {
        add(player(201 + k, 2, 1, 2 + k));
        add(player(301 + k, 3, 1, 6 + k));
    }
    add(player(205, 2, 0, 0));
    add(player(305, 3, 0, 0));
    add(player(401, 4, 1, 10));
    add(player(402, 4, 1, 11));
    add(player(403, 4, 0, 0));
    return players;
}

std::shared_ptr<Footballer> find(const AlignmentViewController& screen, int id)
{
    if (auto starter = screen.alignment()->getFootballerWithId(id))
        return starter;
    return screen.unusedFootballers()->getFootballerWithId(id);
}

// range(0): 0 two starters exchange places, 1 a free footballer comes in
// (and goes out again on the next run); range(1): tablet.
void BM_OneSubstitutionOnAFullPitch(benchmark::State& state)
{
    const bool freeOne = state.range(0) == 1;
    const bool tablet = state.range(1) == 1;
    // The timing lines of every substitution are not what is measured.
    BenchScene scene(state, KOLVANE_BENCH_RESOURCES, tablet ? BenchScene::Idiom::Pad : BenchScene::Idiom::Phone);
    if (!scene.ready())
        return;
    auto& clock = scene.clock();
    {
        AppConfigManager::sharedManager().setCDNBaseURL("http://127.0.0.1:9/cdn/");
        UserManager::sharedManager().setFootballersList(FootballersList::initWithFootballersDictionary(
            squad(), Footballer::kTypeOwnSquad, FootballersList::kOrderByPlace, Footballer::Reminders::Never));
        registerViewClasses();
        AppScreenHost::install();
        AppNavigator::install();
        AppCardMakers::install();
        auto window = ui::Window::make();
        window->makeKeyAndVisible();
        auto screen = std::make_shared<AlignmentViewController>();
        window->addSubview(screen->view());
        screen->fillControllerWithDictionary({{"status", 0}, {"datos", {{"tacticas", Json::array({"442:1"})}}}});
        clock.advance(1.0);
        screen->modifyLineUp();

        int changed = freeOne ? 204 : 302, picked = freeOne ? 205 : 303;
        for (auto _ : state) {
            screen->footballerPicked(find(*screen, changed), find(*screen, picked));
            std::swap(changed, picked);
            state.PauseTiming();
            clock.advance(0.6);
            scene.clearLog();
            state.ResumeTiming();
        }
        if (screen->alignment()->amountOfFootballers() != 11)
            state.SkipWithError("the pitch lost a starter");
        screen.reset();
        window.reset();
    }
}

} // namespace

BENCHMARK(BM_OneSubstitutionOnAFullPitch)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"free", "tablet"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
