// The squad and league records at the sizes the game sends: a squad of 500
// footballers built in each of the three orders, and a league of 38 rounds
// of 10 fixtures whose sides carry their squads (18 footballers each): the
// fixture list built from the rounds, and one look-up per round.
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/squad/records/FootballersList.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kRounds = 38;
constexpr int kFixturesPerRound = 10;
constexpr int kSquadSize = 18;

Json footballer(int id)
{
    return {{"id", id},
            {"id_jugador", 1000 + id},
            {"nombre", "Player " + std::to_string(id)},
            {"posicion", 1 + id % 4},
            {"id_pos_campo", id % 11},
            {"peso", (id * 37) % 100},
            {"inicio_entrenamiento", (id * 7919) % 5000},
            {"ataque", 40 + id % 30},
            {"defensa", 30 + id % 40},
            {"nivel", 1 + id % 9},
            {"ef", id % 100}};
}

Json squad(int size, int firstId)
{
    Json all = Json::object();
    for (int i = 0; i < size; ++i)
        all["f" + std::to_string(firstId + i)] = footballer(firstId + i);
    return all;
}

Json side(int manager)
{
    return {{"id", manager}, {"nombre", "Team " + std::to_string(manager)}, {"id_equipo", manager % 30},
            {"goles", manager % 4}, {"titulares", "1:1,2:2,3:3"}, {"plantilla", squad(kSquadSize, manager * 100)}};
}

Json leagueRounds()
{
    Json rounds = Json::object();
    for (int r = 1; r <= kRounds; ++r) {
        Json round = {{"fecha", "round " + std::to_string(r)}};
        for (int p = 1; p <= kFixturesPerRound; ++p)
            round["p" + std::to_string(p)] = {{"local", side(p)}, {"visitante", side(p + kFixturesPerRound)}};
        round["ultimo_partido"] = {{"datos", {{"local", side(1)}, {"visitante", side(2)}}}};
        rounds[std::to_string(r)] = std::move(round);
    }
    return rounds;
}

// A manual clock for the records' reading times.
class Environment {
public:
    Environment() { base::RunLoop::installMain(std::make_unique<base::ManualClock>()); }
    ~Environment() { base::RunLoop::resetMain(); }
};

void BM_SquadOf500(benchmark::State& state)
{
    Environment environment;
    const Json players = squad(500, 1);
    const int order = int(state.range(0));
    for (auto _ : state) {
        auto list = FootballersList::initWithFootballersDictionary(players, Footballer::kTypeRealTeam, order);
        benchmark::DoNotOptimize(list);
    }
    state.SetLabel(order == 1 ? "place" : order == 2 ? "training start" : "weight");
}
BENCHMARK(BM_SquadOf500)->Arg(FootballersList::kOrderByPlace)->Arg(FootballersList::kOrderByTrainingStart)
    ->Arg(FootballersList::kOrderByWeight)->Unit(benchmark::kMicrosecond);

void BM_LeagueFixtureList(benchmark::State& state)
{
    Environment environment;
    const Json rounds = leagueRounds();
    for (auto _ : state) {
        TournamentMatches fixtures(rounds, TournamentMatches::kLayoutRounds);
        benchmark::DoNotOptimize(fixtures.arrayMatches().data());
    }
    state.counters["fixtures"] = double(kRounds * kFixturesPerRound);
    state.counters["footballers"] = double(kRounds * kFixturesPerRound * 2 * kSquadSize);
}
BENCHMARK(BM_LeagueFixtureList)->Unit(benchmark::kMillisecond);

void BM_LeagueMatchesOfEveryRound(benchmark::State& state)
{
    Environment environment;
    TournamentMatches fixtures(leagueRounds(), TournamentMatches::kLayoutRounds);
    for (auto _ : state)
        for (int round = 1; round <= kRounds; ++round)
            benchmark::DoNotOptimize(fixtures.getMatchesOfRound(round));
}
BENCHMARK(BM_LeagueMatchesOfEveryRound)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
