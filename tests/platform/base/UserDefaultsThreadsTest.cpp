/*
 * Exercises one UserDefaults object from several threads at once. In one test, readers loop over a
 * two-part value while the main thread replaces and saves it; in the other, threads race to make
 * the first read. Mismatches are counted in atomics and checked after the join.
 */
#include "platform/base/UserDefaults.h"

#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using base::UserDefaults;

// Request workers read the defaults while the main thread writes and saves
// them: readers must only ever see whole values.
TEST(UserDefaultsThreads, ReadersSeeWholeValuesWhileTheMainThreadWrites)
{
    TempDataDir data;
    UserDefaults defaults(data.path() / "defaults.json");
    // Both fields carry the same number, one as text, so a reader that met half of an update would
    // see them disagree.
    defaults.set("sesion", Json {{"id", 0}, {"clave", "0"}});

    std::atomic<bool> done {false};
    std::atomic<int> torn {0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        readers.emplace_back([&] {
            while (!done.load()) {
                Json session = defaults.get("sesion");
                if (std::to_string(session["id"].get<int>()) != session["clave"].get<std::string>())
                    ++torn;
                (void)defaults.integerForKey("contador");
                (void)defaults.dictionaryRepresentation();
            }
        });
    }
    for (int i = 1; i <= 300; ++i) {
        defaults.set("sesion", Json {{"id", i}, {"clave", std::to_string(i)}});
        defaults.set("contador", i);
        // The saves fall at 50, 100 and so on up to 300. The last one covers the final value, so
        // the check at the end does not depend on the destructor.
        if (i % 50 == 0) {
            EXPECT_TRUE(defaults.synchronize());
        }
    }
    // The flag has to be set before the joins, since the readers loop until they see it.
    done = true;
    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(UserDefaults(data.path() / "defaults.json").integerForKey("contador"), 300);
}

TEST(UserDefaultsThreads, FirstUseFromSeveralThreadsLoadsOnce)
{
    TempDataDir data;
    {
        UserDefaults seed(data.path() / "defaults.json");
        seed.set("nivel", 12);
    }
    // Nothing is read here before the threads start, so any loading left to the first read happens
    // under contention.
    UserDefaults defaults(data.path() / "defaults.json");
    std::vector<std::thread> threads;
    std::atomic<int> wrong {0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            if (defaults.integerForKey("nivel") != 12)
                ++wrong;
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
