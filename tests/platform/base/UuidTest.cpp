/*
 * Makes 200 UUID strings and checks that each has the uppercase version 4 layout and that none
 * repeats.
 */
#include "platform/base/Uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

TEST(Uuid, IsUppercaseVersionFourAndUnique)
{
    // The fixed 4 is the version digit; 8, 9, A or B marks the variant.
    const std::regex shape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string uuid = base::makeUuidString();
        EXPECT_TRUE(std::regex_match(uuid, shape)) << uuid;
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 200u);
}
