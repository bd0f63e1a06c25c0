/*
 * Checks how a link that opens the program is read, and how URL text is decoded. The table puts
 * every link through both readers, so a link meant for one is also shown to be ignored by the
 * other.
 */
#include "app/OpenedLinks.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct LinkReading {
    std::string link;
    std::optional<std::string> partnerCode;
    // No value means the link is no newspaper link; 0 means it is one whose number could not be
    // read.
    std::optional<int> newspaperAction;
};

class OpenedLinksTable : public ::testing::TestWithParam<LinkReading> {};

TEST_P(OpenedLinksTable, ALinkIsReadAsAPartnerCodeOrANewspaperActionOrNeither)
{
    const auto& c = GetParam();
    EXPECT_EQ(OpenedLinks::partnerCode(c.link), c.partnerCode);
    EXPECT_EQ(OpenedLinks::newspaperAction(c.link), c.newspaperAction);
}

// The code ends at a "?", and an empty code is still a code. Numbers stop at the first non-digit,
// so "11abc" gives 11, and those too large are held at the limits of int.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenedLinksTable,
    ::testing::Values(LinkReading{"fb123://authorize?kl_fan_code=AB12?x=1", "AB12", std::nullopt},
                      LinkReading{"fb123://kl_fan_code=AB12", "AB12", std::nullopt},
                      LinkReading{"fb123://kl_fan_code=", "", std::nullopt},
                      LinkReading{"kolvane://kl_fan_code=AB12", std::nullopt, std::nullopt},
                      LinkReading{"fb123://periodico_11", std::nullopt, std::nullopt},
                      LinkReading{"kolvane://periodico_11", std::nullopt, 11},
                      LinkReading{"kolvane://periodico_11abc", std::nullopt, 11},
                      LinkReading{"kolvane://periodico_-4", std::nullopt, -4},
                      LinkReading{"kolvane://periodico_abc", std::nullopt, 0},
                      LinkReading{"kolvane://periodico_", std::nullopt, 0},
                      LinkReading{"kolvane://periodico_99999999999", std::nullopt, INT_MAX},
                      LinkReading{"kolvane://periodico_-99999999999", std::nullopt, INT_MIN},
                      LinkReading{"kolvane://tienda", std::nullopt, std::nullopt}));

TEST(OpenedLinksTest, DecodingTurnsPlusesIntoSpacesFirstAndRefusesBytesThatAreNotText)
{
    // Pluses go first, so the one made from "%2B" stays a plus.
    EXPECT_EQ(OpenedLinks::stringByDecodingURLFormatFromString("a+b%2Bc%20%C3%B1"), "a b+c \xC3\xB1");
    EXPECT_EQ(OpenedLinks::stringByDecodingURLFormatFromString("50%"), "50%");
    // In order: a byte UTF-8 never uses, a cut-off sequence, an overlong form, a surrogate and a
    // value above U+10FFFF.
    for (const char* bytes : {"%ff", "%C3", "%C0%80", "%ED%A0%80", "%F4%90%80%80"})
        EXPECT_EQ(OpenedLinks::stringByDecodingURLFormatFromString(bytes), std::nullopt) << bytes;
}

} // namespace
