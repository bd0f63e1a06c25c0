// Image look-up through the image manager: a memory hit, a disk hit, and
// for scale, decoding the same PNG straight from its file.
#include "Libraries/VSMImageManager.h"

#include "platform/base/FileUtils.h"
#include "platform/base/Paths.h"
#include "platform/gfx/BitmapContext.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kURL = "http://127.0.0.1:9/cdn/mobile.card.png";

// A 160x160 card-sized picture with enough detail to compress like a real one.
std::string cardPNG()
{
    gfx::BitmapContext context(160, 160, 1.0);
    for (int y = 0; y < 160; y += 4)
        for (int x = 0; x < 160; x += 4)
            context.fillRect({{double(x), double(y)}, {4, 4}},
                             gfx::Color::rgb255((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    const auto bytes = context.makeImage()->encodePNG();
    return std::string(bytes.begin(), bytes.end());
}

// A fresh data root with the card in the disk cache.
struct Fixture {
    Fixture()
    {
        std::string pattern = (fs::temp_directory_path() / "kolvane-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        root = pattern;
        base::setDataDirectory(root);
        manager = VSMImageManager::make();
        png = cardPNG();
        manager->saveImageDataInCache(png, kURL, std::nullopt);
        file = manager->getCacheDirectoryPathAppendingPathComponent(manager->dicCache()[kURL].get<std::string>());
    }
    ~Fixture()
    {
        manager.reset();
        base::setDataDirectory({});
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    fs::path file;
    std::string png;
    std::shared_ptr<VSMImageManager> manager;
};

void BM_LookUpMemoryHit(benchmark::State& state)
{
    Fixture fixture;
    fixture.manager->imageInAnyCacheFromURL(kURL, true); // copied into memory
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.manager->imageInAnyCacheFromURL(kURL, true));
}
BENCHMARK(BM_LookUpMemoryHit);

void BM_LookUpDiskHit(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.manager->imageInAnyCacheFromURL(kURL, false));
}
BENCHMARK(BM_LookUpDiskHit);

void BM_DecodePNGFromFile(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        auto bytes = base::readFile(fixture.file);
        benchmark::DoNotOptimize(gfx::Image::decode(*bytes));
    }
}
BENCHMARK(BM_DecodePNGFromFile);

// The look-ups as ratios to the plain decode, measured side by side in one
// loop so that the machine's noise falls on both alike.
void BM_LookUpOverDecode(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture fixture;
    fixture.manager->imageInAnyCacheFromURL(kURL, true); // copied into memory
    auto second = VSMImageManager::make();                // reads only its disk cache
    Clock::duration memory {}, disk {}, decode {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(fixture.manager->imageInAnyCacheFromURL(kURL, true));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(second->imageInAnyCacheFromURL(kURL, false));
        const auto t2 = Clock::now();
        auto bytes = base::readFile(fixture.file);
        benchmark::DoNotOptimize(gfx::Image::decode(*bytes));
        const auto t3 = Clock::now();
        memory += t1 - t0;
        disk += t2 - t1;
        decode += t3 - t2;
    }
    const double decodeTicks = std::max<double>(double(decode.count()), 1.0);
    state.counters["memory_hit_over_decode"] = double(memory.count()) / decodeTicks;
    state.counters["disk_hit_over_decode"] = double(disk.count()) / decodeTicks;
}
BENCHMARK(BM_LookUpOverDecode);

} // namespace

BENCHMARK_MAIN();
