/*
 * Six threads call the random, UUID and formatting helpers 500 times each, with no lock around the
 * calls. Wrong results are added to one atomic counter, which the main thread checks once all the
 * workers are joined.
 */
#include "platform/base/Formatting.h"
#include "platform/base/Random.h"
#include "platform/base/Uuid.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// Workers draw numbers, identifiers and formatted text at the same time.
TEST(RandomThreads, HelpersAreSafeFromManyThreads)
{
    std::atomic<int> bad {0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&bad, t] {
            for (int i = 0; i < 500; ++i) {
                if (base::randomUniform(10) >= 10 || base::randomDouble() >= 1.0)
                    ++bad;
                if (base::makeUuidString().size() != 36)
                    ++bad;
                // Odd workers ask for "en" and even ones for "es", so both languages are in use at
                // once.
                if (base::format::ordinal(2, base::format::Gender::Masculine, t % 2 ? "en" : "es").empty())
                    ++bad;
                if (base::format::groupedDecimal(int64_t {1234567}, "es") != "1.234.567")
                    ++bad;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(bad.load(), 0);
}
