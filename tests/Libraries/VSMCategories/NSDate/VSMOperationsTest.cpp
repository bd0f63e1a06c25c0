/*
 * Checks that day counts follow the calendar of the local time zone. The fixture sets TZ to Madrid
 * for each test and puts the former value back, so results do not depend on the machine.
 */
#include "Libraries/VSMCategories/NSDate/VSMOperations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class VSMOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* saved = std::getenv("TZ");
        // An unset TZ and an empty one are different states, so the flag is kept apart from the
        // copied text.
        hadZone_ = saved != nullptr;
        savedZone_ = saved ? saved : "";
        ::setenv("TZ", "Europe/Madrid", 1);
    }
    void TearDown() override
    {
        if (hadZone_)
            ::setenv("TZ", savedZone_.c_str(), 1);
        else
            ::unsetenv("TZ");
    }

private:
    bool hadZone_ = false;
    std::string savedZone_;
};

TEST_F(VSMOperationsTest, WholeDaysTruncatedAndSigned)
{
    const double day = 86400;
    const double start = 1700000000; // 2023-11-14 23:13:20 in Madrid
    EXPECT_EQ(VSMOperations::vsm_numberOfDaysBetween(start, start), 0);
    EXPECT_EQ(VSMOperations::vsm_numberOfDaysBetween(start, start + day - 1), 0); // past midnight, not a whole day
    EXPECT_EQ(VSMOperations::vsm_numberOfDaysBetween(start, start + day), 1);
    EXPECT_EQ(VSMOperations::vsm_numberOfDaysBetween(start, start + 10.5 * day), 10);
    // Truncation is toward zero: -10.5 gives -10, where rounding down would give -11.
    EXPECT_EQ(VSMOperations::vsm_numberOfDaysBetween(start + 10.5 * day, start), -10);
}

TEST_F(VSMOperationsTest, ADayWithAClockChangeStillCountsAsOne)
{
    // 2024-03-30 12:00 to 2024-03-31 12:00 in Madrid is 23 hours.
    const double saturdayNoon = 1711796400;
    // 23 * 3600 = 82800 seconds, so dividing by 86400 would give 0.
    EXPECT_EQ(VSMOperations::vsm_numberOfDaysBetween(saturdayNoon, saturdayNoon + 23 * 3600), 1);
}

} // namespace
