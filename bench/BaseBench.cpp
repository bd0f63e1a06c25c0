// Costs of the base layer that every request pays: handing a worker's result
// to the main thread and parsing a server answer.
#include "platform/base/Json.h"
#include "platform/base/RunLoop.h"

#include <benchmark/benchmark.h>

#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

// A worker's dispatchMainAndWait() answered by a main loop running on its
// own thread (the benchmark thread plays the worker).
void BM_DispatchMainAndWaitRoundTrip(benchmark::State& state)
{
    std::promise<void> installed;
    std::thread mainThread([&installed] {
        base::RunLoop::installMain(std::make_unique<base::RealClock>());
        installed.set_value();
        base::RunLoop::main().run();
    });
    installed.get_future().wait();

    int counter = 0;
    for (auto _ : state)
        base::dispatchMainAndWait([&counter] { ++counter; });
    benchmark::DoNotOptimize(counter);

    base::dispatchMain([] { base::RunLoop::main().stop(); });
    mainThread.join();
}
BENCHMARK(BM_DispatchMainAndWaitRoundTrip)->UseRealTime();

// About 100 KB shaped like a squad answer: a status and a list of players.
std::string serverAnswer()
{
    Json players = Json::array();
    for (int i = 0; players.dump().size() < 100 * 1024; ++i) {
        players.push_back({{"id", 100000 + i},
                           {"nombre", "Jugador " + std::to_string(i)},
                           {"posicion", i % 4},
                           {"media", 40 + i % 50},
                           {"valor", 125000.5 * (i % 17)},
                           {"lesionado", i % 9 == 0},
                           {"equipo", nullptr},
                           {"atributos", {i % 99, (i * 7) % 99, (i * 13) % 99, (i * 3) % 99}}});
    }
    return base::dumpJson(Json{{"status", 0}, {"jugadores", players}, {"msg", "ok"}});
}

void BM_ParseServerAnswer(benchmark::State& state)
{
    const std::string text = serverAnswer();
    for (auto _ : state)
        benchmark::DoNotOptimize(base::parseJson(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseServerAnswer);

} // namespace

BENCHMARK_MAIN();
