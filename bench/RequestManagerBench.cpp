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
#include <memory>
#include <string>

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
    // Each run's own ratio: the range says more than the mean on a busy machine.
    double ratioMin = 0;
    double ratioMax = 0;
    for (auto _ : state) {
        // Each run starts after a short untimed warm-up of its own kind: the
        // first batch after a switch pays for the server's and the kernel's
        // leftovers of the other one, whichever comes first.
        runRawLibcurl(pool, server.baseUrl(), kWarmUp);
        const double raw = runRawLibcurl(pool, server.baseUrl(), kRequests);
        runRequestManager(kWarmUp);
        const double viaManager = runRequestManager(kRequests);
        server.clearRequests();
        rawTotal += raw;
        managerTotal += viaManager;
        const double ratio = viaManager / raw;
        ratioMin = ratioMin == 0 ? ratio : std::min(ratioMin, ratio);
        ratioMax = std::max(ratioMax, ratio);
        state.SetIterationTime(viaManager);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = 1000.0 * rawTotal / iterations;
    state.counters["manager_ms"] = 1000.0 * managerTotal / iterations;
    state.counters["ratio"] = managerTotal / rawTotal;
    state.counters["ratio_min"] = ratioMin;
    state.counters["ratio_max"] = ratioMax;
    state.counters["requests"] = kRequests;

    server.stop();
}
BENCHMARK(BM_RequestManagerVersusLibcurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
