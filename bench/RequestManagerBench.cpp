// The request manager's overhead over plain libcurl: the same 1,000 POSTs to
// the stand-in server on loopback, 16 in flight, once through
// VSMRequestManager (worker threads, main-thread handoffs, JSON parsing) and
// once straight through net::HttpClient on 16 pooled threads.
#include "Libraries/VSMRequestManager.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "server/StandInServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRequests = 1000;
constexpr int kInFlight = 16;
constexpr int kWarmUp = 200;
constexpr const char* kScript = "url_iphone"; // answered by the server itself

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point start)
{
    return std::chrono::duration<double>(Steady::now() - start).count();
}

VSMRequestArgs argsFor(int n) { return {{"op", "bench"}, {"n", n}, {"texto", "una prueba & más"}}; }

net::HttpRequest rawRequest(const std::string& baseUrl, int n)
{
    net::HttpRequest request;
    request.method = "POST";
    request.url = baseUrl + kScript + ".php";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"},
                       {"Accept-Encoding", "gzip"}};
    for (const auto& [key, value] : argsFor(n)) {
        if (!request.body.empty())
            request.body += '&';
        request.body += VSMRequestManager::urlEncodedComponent(key);
        request.body += '=';
        request.body += VSMRequestManager::urlEncodedComponent(value.text());
    }
    return request;
}

// The same POSTs on 16 pooled threads (pooled like the manager's workers, so
// neither side pays for starting threads), answers left unparsed.
double runRawLibcurl(base::OperationQueue& pool, const std::string& baseUrl, int count)
{
    std::atomic<int> failures{0};
    const auto start = Steady::now();
    for (int n = 0; n < count; ++n) {
        pool.addOperation([&failures, &baseUrl, n] {
            if (!net::HttpClient().perform(rawRequest(baseUrl, n)).ok())
                failures++;
        });
    }
    pool.waitUntilAllOperationsAreFinished();
    const double seconds = secondsSince(start);
    if (failures > 0)
        std::fprintf(stderr, "raw libcurl: %d failures\n", failures.load());
    return seconds;
}

// Keeps 16 requests queued or running; answers arrive on this (main) thread.
double runRequestManager(int count)
{
    auto& manager = VSMRequestManager::sharedManager();
    int sent = 0;
    int done = 0;
    const auto start = Steady::now();
    while (done < count) {
        while (sent < count && sent - done < kInFlight) {
            manager.requestToPHPNameWithArgs(kScript, argsFor(sent), false, [&done](const Json&) { ++done; });
            ++sent;
        }
        const int before = done;
        base::RunLoop::main().runUntil([&] { return done > before; }, 30.0);
    }
    return secondsSince(start);
}

// The process's CPU seconds (every thread, the in-process server's too).
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Timed {
    double wall = 0;
    double cpu = 0;
};

template <class Run>
Timed timed(Run run)
{
    const double cpuBefore = processCpuSeconds();
    const double wall = run();
    return {wall, processCpuSeconds() - cpuBefore};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_RequestManagerVersusLibcurl(benchmark::State& state)
{
    standin::StandInServer server;
    server.start();
    base::RunLoop::installMain(std::make_unique<base::RealClock>());
    auto& manager = VSMRequestManager::sharedManager();
    manager.setShowLog(false);
    manager.setURLBase(server.baseUrl());

    base::OperationQueue pool("raw libcurl");
    pool.setMaxConcurrentOperationCount(kInFlight);
    double rawTotal = 0;
    double managerTotal = 0;
    // Each run's own ratio: on a busy machine the median and the range say
    // more than the mean. The CPU time of both (the server's included) says
    // what the manager costs beyond waiting.
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    bool rawFirst = true;
    for (auto _ : state) {
        // Each measure starts after a short untimed warm-up of its own kind:
        // the first batch after a switch pays for the server's and the
        // kernel's leftovers of the other one. The two take turns going first,
        // so a drift of the machine's speed falls on both alike.
        auto raw = [&] {
            runRawLibcurl(pool, server.baseUrl(), kWarmUp);
            return timed([&] { return runRawLibcurl(pool, server.baseUrl(), kRequests); });
        };
        auto viaManager = [&] {
            runRequestManager(kWarmUp);
            return timed([&] { return runRequestManager(kRequests); });
        };
        Timed rawRun;
        Timed managerRun;
        if (rawFirst) {
            rawRun = raw();
            managerRun = viaManager();
        } else {
            managerRun = viaManager();
            rawRun = raw();
        }
        rawFirst = !rawFirst;
        server.clearRequests();
        rawTotal += rawRun.wall;
        managerTotal += managerRun.wall;
        ratios.push_back(managerRun.wall / rawRun.wall);
        cpuRatios.push_back(managerRun.cpu / rawRun.cpu);
        state.SetIterationTime(managerRun.wall);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = 1000.0 * rawTotal / iterations;
    state.counters["manager_ms"] = 1000.0 * managerTotal / iterations;
    state.counters["ratio"] = managerTotal / rawTotal;
    state.counters["ratio_median"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["cpu_ratio_median"] = median(cpuRatios);
    state.counters["requests"] = kRequests;

    server.stop();
}
BENCHMARK(BM_RequestManagerVersusLibcurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
