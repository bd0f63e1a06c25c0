// The squad and league records at the sizes the game sends: a squad of 500
// footballers built in each of the three orders, and a league of 20
// standings rows and 38 rounds of 10 fixtures whose sides carry their
// squads (18 footballers each): the league state's fill and re-derivation,
// the fixture list built from the rounds, and one look-up per round.
#include "Managers/LeagueManager.h"
#include "Managers/RecordMakers.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/squad/records/FootballersList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

constexpr int kRounds = 38;
constexpr int kFixturesPerRound = 10;
// Footballers on each side of a fixture; BM_SquadOf500 passes its own size to squad() instead.
constexpr int kSquadSize = 18;

// Every field is arithmetic on the id, so each run gets the same data. 37 shares no factor with
// 100, nor 7919 with 5000, so neighbouring ids are scattered: ids 1, 2 and 3 get weights 37, 74
// and 11 and training starts 2919, 838 and 3757. Over 500 consecutive ids the starts all differ,
// while each weight occurs five times, so ordering by weight meets ties.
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

// Footballer ids start at a hundred times the manager's: side 1 holds 100 to 117, side 20 holds
// 2000 to 2017. The ranges stay apart as long as kSquadSize is at most 100.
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
        // Pairs 1 with 11 up to 10 with 20, so each of the 20 sides plays once a round, with the
        // same pairings in every round.
        for (int p = 1; p <= kFixturesPerRound; ++p)
            round["p" + std::to_string(p)] = {{"local", side(p)}, {"visitante", side(p + kFixturesPerRound)}};
        round["ultimo_partido"] = {{"datos", {{"local", side(1)}, {"visitante", side(2)}}}};
        // Moved, since a round holds 22 sides of 18 footballers, 396 records that a copy would
        // duplicate.
        rounds[std::to_string(r)] = std::move(round);
    }
    return rounds;
}

Json leaguePayload()
{
    Json standings = Json::array();
    // Ids 1 to 20 are the managers leagueRounds() puts in the fixtures. Points fall from 60 to 41,
    // so the rows arrive already ranked, without ties.
    for (int i = 0; i < 20; ++i)
        standings.push_back({{"id", i + 1}, {"nombre", "Team"}, {"ptos", 60 - i}, {"pj", 38}});
    return {{"usuario_ligas", {{"division", 1}, {"grupo", 2}, {"posicion", 3}, {"premium", 0}}},
            {"datos",
             {{"estado", 2}, {"subestado", 2}, {"jornada_actual", 20}, {"id_liga", "bench"}, {"countdown", 3600},
              {"clasificacion", standings}, {"jornadas", leagueRounds()}}}};
}

// A manual clock, a private data folder and the last league match's builder.
// The league's last match is read as the program reads it.
class Records final : public RecordMakers {
public:
    std::shared_ptr<FootballersList> makeFootballersList(const Json& footballers, int recordType,
                                                         int ordering) override
    {
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
    }
    std::shared_ptr<MatchResults> makeMatchResults(const Json& payload) override
    {
        return MatchResults::initWithDictionary(payload);
    }
};

// Declared first in each benchmark, so it is destroyed last, after the lists and payloads built
// under it.
class Environment {
public:
    Environment()
    {
        base::RunLoop::installMain(std::make_unique<base::ManualClock>());
        // The process id keeps two benchmark processes running at once out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("kolvane-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        base::setDataDirectory(folder_);
        base::Installed<RecordMakers>::installMaker([]() -> std::shared_ptr<RecordMakers> {
            return std::make_shared<Records>();
        });
    }
    ~Environment()
    {
        // The shared objects go first, while the data folder and the run loop they were used with
        // are still in place.
        base::SharedRegistry::reset<LeagueManager>();
        base::SharedRegistry::reset<base::UserDefaults>();
        base::setDataDirectory({});
        std::error_code ignored;
        // The error_code form reports a failed delete without throwing; an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(folder_, ignored);
        base::RunLoop::resetMain();
    }

private:
    std::filesystem::path folder_;
};

void BM_SquadOf500(benchmark::State& state)
{
    Environment environment;
    const Json players = squad(500, 1);
    const int order = int(state.range(0));
    for (auto _ : state) {
        // The local list is released at the end of each pass, so that is timed along with the
        // building and ordering.
        auto list = FootballersList::initWithFootballersDictionary(players, Footballer::kTypeRealTeam, order);
        benchmark::DoNotOptimize(list);
    }
    // Any order other than 1 or 2 is labelled as weight, so a new order needs its own case here.
    state.SetLabel(order == 1 ? "place" : order == 2 ? "training start" : "weight");
}
BENCHMARK(BM_SquadOf500)->Arg(FootballersList::kOrderByPlace)->Arg(FootballersList::kOrderByTrainingStart)
    ->Arg(FootballersList::kOrderByWeight)->Unit(benchmark::kMicrosecond);

void BM_LeagueFill(benchmark::State& state)
{
    Environment environment;
    const Json payload = leaguePayload();
    // The payload is built once, outside the timing, and the same shared manager is filled again
    // on every pass.
    for (auto _ : state)
        LeagueManager::sharedManager().fillLeagueDataWithDictionary(payload);
}
BENCHMARK(BM_LeagueFill)->Unit(benchmark::kMicrosecond);

void BM_LeagueGetLeagueData(benchmark::State& state)
{
    Environment environment;
    LeagueManager::sharedManager().fillLeagueDataWithDictionary(leaguePayload());
    // Taking the address keeps the call from being optimised away without copying the league data.
    for (auto _ : state)
        benchmark::DoNotOptimize(&LeagueManager::sharedManager().getLeagueData());
}
BENCHMARK(BM_LeagueGetLeagueData)->Unit(benchmark::kMicrosecond);

void BM_LeagueFixtureList(benchmark::State& state)
{
    Environment environment;
    const Json rounds = leagueRounds();
    for (auto _ : state) {
        TournamentMatches fixtures(rounds, TournamentMatches::kLayoutRounds);
        benchmark::DoNotOptimize(fixtures.arrayMatches().data());
    }
    // Worked out from the constants, not counted from the list: 380 fixtures and 13,680
    // footballers. The two extra squads in each round's ultimo_partido are left out.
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

// Stands outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
