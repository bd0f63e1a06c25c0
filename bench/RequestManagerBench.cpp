// The request manager's overhead over plain libcurl: the same 1,000 POSTs to
// the stand-in server on loopback, 16 in flight, timed three ways side by side:
//  - through VSMRequestManager, the way screens use it: each answer is handled
//    on the main thread, which sends the next request from there;
//  - straight through net::HttpClient on 16 pooled threads, all queued at
//    once (no thread ever waits for another between two requests);
//  - the same raw client paced like the manager: each answer is handed to the
//    main thread, which queues the next request on the pool.
// manager/raw is the whole overhead; manager/paced is what the manager itself
// adds (records, escaping, parsing, the handlers); paced/raw is what the two
// thread handoffs per request cost on this machine, whoever makes them.
#include "Libraries/VSMRequestManager.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "server/StandInServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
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

// Keeps 16 requests queued or running from this (main) thread: `send(n,
// done)` sends request n and arranges for `done` to grow by one on this
// thread once its answer came.
template <class Send>
double runPaced(int count, Send send)
{
    int sent = 0;
    int done = 0;
    const auto start = Steady::now();
    while (done < count) {
        while (sent < count && sent - done < kInFlight)
            send(sent++, done);
        const int before = done;
        base::RunLoop::main().runUntil([&] { return done > before; }, 30.0);
    }
    return secondsSince(start);
}

double runRequestManager(int count)
{
    auto& manager = VSMRequestManager::sharedManager();
    return runPaced(count, [&manager](int n, int& done) {
        manager.requestToPHPNameWithArgs(kScript, argsFor(n), false, [&done](const Json&) { ++done; });
    });
}

double runRawPaced(base::OperationQueue& pool, const std::string& baseUrl, int count)
{
    int failures = 0; // counted on this thread
    const double seconds = runPaced(count, [&pool, &baseUrl, &failures](int n, int& done) {
        pool.addOperation([&baseUrl, &done, &failures, n] {
            auto response = std::make_shared<net::HttpResponse>(net::HttpClient().perform(rawRequest(baseUrl, n)));
            base::dispatchMain([&done, &failures, response] {
                if (!response->ok())
                    failures++;
                ++done;
            });
        });
    });
    if (failures > 0)
        std::fprintf(stderr, "paced raw libcurl: %d failures\n", failures);
    return seconds;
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
    // Each measure starts after a short untimed warm-up of its own kind: the
    // first batch after a switch pays for the server's and the kernel's
    // leftovers of the other one.
    std::vector<std::function<Timed()>> ways = {
        [&] {
            runRequestManager(kWarmUp);
            return timed([&] { return runRequestManager(kRequests); });
        },
        [&] {
            runRawLibcurl(pool, server.baseUrl(), kWarmUp);
            return timed([&] { return runRawLibcurl(pool, server.baseUrl(), kRequests); });
        },
        [&] {
            runRawPaced(pool, server.baseUrl(), kWarmUp);
            return timed([&] { return runRawPaced(pool, server.baseUrl(), kRequests); });
        },
    };
    enum { Manager, Raw, Paced };
    std::array<double, 3> totals{};
    std::array<std::vector<double>, 3> cpu;
    // Each iteration's own ratios: on a busy machine the median and the range
    // say more than the mean. The CPU time (the server's included) says what
    // each way costs beyond waiting.
    std::vector<double> ratios, pacedRatios, handoffRatios, cpuRatios;
    std::size_t first = 0;
    for (auto _ : state) {
        // The three take turns going first, so a drift of the machine's speed
        // falls on all alike.
        std::array<Timed, 3> run;
        for (std::size_t i = 0; i < ways.size(); ++i) {
            const std::size_t way = (first + i) % ways.size();
            run[way] = ways[way]();
        }
        first = (first + 1) % ways.size();
        server.clearRequests();
        for (std::size_t way = 0; way < run.size(); ++way)
            totals[way] += run[way].wall;
        ratios.push_back(run[Manager].wall / run[Raw].wall);
        pacedRatios.push_back(run[Manager].wall / run[Paced].wall);
        handoffRatios.push_back(run[Paced].wall / run[Raw].wall);
        cpuRatios.push_back(run[Manager].cpu / run[Raw].cpu);
        state.SetIterationTime(run[Manager].wall);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["manager_ms"] = 1000.0 * totals[Manager] / iterations;
    state.counters["raw_ms"] = 1000.0 * totals[Raw] / iterations;
    state.counters["paced_ms"] = 1000.0 * totals[Paced] / iterations;
    auto range = [&state](const std::string& name, const std::vector<double>& values) {
        state.counters[name + "_median"] = median(values);
        state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
        state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
    };
    range("ratio", ratios);
    range("manager_vs_paced", pacedRatios);
    range("paced_vs_raw", handoffRatios);
    state.counters["cpu_ratio_median"] = median(cpuRatios);
    state.counters["requests"] = kRequests;

    server.stop();
}
BENCHMARK(BM_RequestManagerVersusLibcurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
