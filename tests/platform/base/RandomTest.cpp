/*
 * Seeds the generator with a fixed value, then checks the range and spread of what it draws, and
 * that the same seed gives the same sequence. Each test seeds before drawing, so its result does
 * not depend on earlier draws.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, StaysInRangeAndCoversIt)
{
    base::seedRandom(7);
    // A bound of 0 is accepted and gives 0, the same answer as a bound of 1.
    EXPECT_EQ(base::randomUniform(0), 0u);
    EXPECT_EQ(base::randomUniform(1), 0u);

    std::vector<int> counts(6, 0);
    for (int i = 0; i < 6000; ++i) {
        uint32_t roll = base::randomUniform(6);
        ASSERT_LT(roll, 6u);
        ++counts[roll];
    }
    for (int count : counts)
        EXPECT_GT(count, 800); // about 1000 each; a stuck or biased generator fails

    double low = 1.0;
    double high = 0.0;
    for (int i = 0; i < 10000; ++i) {
        double value = base::randomDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
    // The largest bound a uint32_t can hold: the result must still stay below it.
    EXPECT_LT(base::randomUniform(4294967295u), 4294967295u);
}

TEST(Random, SeedRepeatsTheSequence)
{
    auto draw = [] {
        std::vector<uint32_t> values;
        for (int i = 0; i < 20; ++i)
            values.push_back(base::randomUniform(1000000));
        return values;
    };
    base::seedRandom(42);
    auto first = draw();
    base::seedRandom(42);
    EXPECT_EQ(draw(), first);
}
