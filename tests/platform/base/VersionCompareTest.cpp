/*
 * Runs pairs of version strings through compareVersions and checks for -1, 0 or 1.
 */
#include "platform/base/VersionCompare.h"

#include <gtest/gtest.h>

TEST(VersionCompare, ComparesPartsByNumericValue)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Missing parts count as zero, so "1.2" equals "1.2.0", and 10 beats 9 by value. The longest
    // numbers exceed 64 bits, so a fixed-width conversion would confuse them.
    const Case cases[] = {
        {"6.0", "10.2", -1},
        {"10.2", "6.0", 1},
        {"1.2", "1.2.0", 0},
        {"1.2.0.0", "1.2", 0},
        {"1.2", "1.2.1", -1},
        {"1.10", "1.9", 1},
        {"7.0", "7.0", 0},
        {"7.1.2", "7.1.10", -1},
        {"07.00", "7", 0},
        {"", "0", 0},
        {"", "0.1", -1},
        {"1.0b2", "1.0b3", -1},
        {"1.0", "1.0b1", -1},
        {"99999999999999999999999.1", "99999999999999999999999.2", -1},
        {"100000000000000000000000", "99999999999999999999999", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}
