/*
 * Checks an ordering that compares runs of digits as numbers and the rest as text, so "a2" comes
 * before "a10".
 */
#include "Libraries/VSMCategories/NSString/VSMComparison.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMComparison, RunsOfDigitsCompareByValue)
{
    using VSMComparison::vsm_compareByIntValue;
    EXPECT_EQ(vsm_compareByIntValue("9", "10"), std::strong_ordering::less);
    EXPECT_EQ(vsm_compareByIntValue("10", "9"), std::strong_ordering::greater);
    EXPECT_EQ(vsm_compareByIntValue("a2", "a10"), std::strong_ordering::less);
    EXPECT_EQ(vsm_compareByIntValue("12", "12"), std::strong_ordering::equal);
    EXPECT_EQ(vsm_compareByIntValue("abc", "abd"), std::strong_ordering::less);
    EXPECT_EQ(vsm_compareByIntValue("ab", "ab1"), std::strong_ordering::less);
    // Thirty digits do not fit in 64 bits, so the comparison must not overflow on long runs.
    EXPECT_EQ(vsm_compareByIntValue("123456789012345678901234567890", "99"), std::strong_ordering::greater);
}

} // namespace
