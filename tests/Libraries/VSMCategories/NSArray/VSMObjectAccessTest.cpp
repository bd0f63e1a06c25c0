#include "Libraries/VSMCategories/NSArray/VSMObjectAccess.h"
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSMObjectAccess;

namespace {

TEST(VSMObjectAccess, WeightsOneOneTwoSplitAtTheRunningTotals)
{
    const float weights[] = {1, 1, 2};
    struct Case {
        std::uint32_t r;
        std::size_t chosen;
    } cases[] = {
        {0, 0}, {25000, 0}, {25001, 1}, {50000, 1}, {50001, 2}, {99999, 2},
        {100000, 0},          // r is taken modulo the last running total
        {100000 + 25001, 1},
        {4294967295u, 2},     // 4294967295 % 100000 = 67295
    };
    for (const Case& c : cases)
        EXPECT_EQ(vsm_indexUsingFastWeights(weights, c.r), c.chosen) << c.r;
}

TEST(VSMObjectAccess, ZeroWeightsAreNeverChosenUnlessTied)
{
    const float weights[] = {0, 3, 0, 1};
    // Running totals 0, 75000, 75000, 100000: r = 0 still picks the first,
    // whose total reaches it.
    EXPECT_EQ(vsm_indexUsingFastWeights(weights, 0), 0u);
    EXPECT_EQ(vsm_indexUsingFastWeights(weights, 1), 1u);
    EXPECT_EQ(vsm_indexUsingFastWeights(weights, 75000), 1u);
    EXPECT_EQ(vsm_indexUsingFastWeights(weights, 75001), 3u);
}

TEST(VSMObjectAccess, NoChoiceWithoutElementsOrPositiveWeights)
{
    EXPECT_EQ(vsm_indexUsingFastWeights({}, 5), std::nullopt);
    const float zeros[] = {0, 0};
    EXPECT_EQ(vsm_indexUsingFastWeights(zeros, 5), std::nullopt);
    const float negative[] = {-1, -2};
    EXPECT_EQ(vsm_indexUsingFastWeights(negative, 5), std::nullopt);

    std::vector<std::string> empty;
    EXPECT_EQ(vsm_randomObject(empty), std::nullopt);
    EXPECT_EQ(vsm_randomObjectUsingWeights(empty, Json::array()), std::nullopt);
    std::vector<std::string> two = {"a", "b"};
    EXPECT_EQ(vsm_randomObjectUsingWeights(two, Json::array({1})), std::nullopt); // fewer weights than elements
}

TEST(VSMObjectAccess, WeightedChoiceOnlyPicksWeightedElements)
{
    // A draw landing exactly on a running total of 0 still picks the
    // zero-weight element before it (one in 100000, see above): a fixed
    // sequence keeps this test from meeting that draw by chance.
    base::seedRandom(20261213);
    std::vector<std::string> names = {"never", "always", "never either"};
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(vsm_randomObjectUsingWeights(names, Json::array({0, "2.5", 0})), "always");
}

TEST(VSMObjectAccess, FirstAndRandomObjectOnListsAndJson)
{
    std::vector<int> numbers = {7, 8, 9};
    EXPECT_EQ(vsm_firstObject(numbers), 7);
    EXPECT_EQ(vsm_firstObject(std::vector<int>{}), std::nullopt);
    Json list = Json::array({"x", "y"});
    EXPECT_EQ(vsm_firstObject(list), Json("x"));
    EXPECT_EQ(vsm_firstObject(Json{{"a", 1}}), std::nullopt); // a record is not a list
    for (int i = 0; i < 50; ++i) {
        auto picked = vsm_randomObject(numbers);
        ASSERT_TRUE(picked);
        EXPECT_TRUE(*picked >= 7 && *picked <= 9);
    }
}

} // namespace
