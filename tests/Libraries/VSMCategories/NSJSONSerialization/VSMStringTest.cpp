/*
 * Writes JSON as text with each ampersand turned into "%26", and reads it back with each "%26"
 * turned into an ampersand. The round trip is exact unless a value already held "%26". Failures
 * give nullopt, with a reason in the optional error string.
 */
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"

#include <gtest/gtest.h>

using namespace VSMString;

namespace {

TEST(VSMString, AmpersandsTravelAsPercent26AndComeBack)
{
    Json lineup = {{"nombre", "Pepe & Juan"}, {"ids", {1, 2}}};
    auto text = vsm_stringWithJSONObject(lineup);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('&'), std::string::npos);
    EXPECT_NE(text->find("Pepe %26 Juan"), std::string::npos);

    auto back = vsm_JSONObjectWithString(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, lineup);
}

TEST(VSMString, Percent26AlreadyInTheValueAlsoComesBackAsAmpersand)
{
    // Once written, the two forms look alike, so reading cannot tell which one was an ampersand
    // before.
    auto text = vsm_stringWithJSONObject(Json{{"t", "a%26b&c"}});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"t":"a%26b%26c"})");
    EXPECT_EQ(vsm_JSONObjectWithString(*text), (Json{{"t", "a&b&c"}}));
}

TEST(VSMString, UnwritableObjectGivesNothingAndAReason)
{
    std::string error;
    // These two bytes are not valid UTF-8, so they cannot be written as JSON text.
    EXPECT_EQ(vsm_stringWithJSONObject(Json{{"t", std::string("\xff\xfe")}}, JSONWritingOptions::None, &error),
              std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST(VSMString, ReadingRejectsBrokenTextAndBareValuesUnlessAllowed)
{
    std::string error;
    EXPECT_EQ(vsm_JSONObjectWithString("{\"a\":", JSONReadingOptions::None, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    // Valid JSON, but a bare value at the top level is refused unless AllowFragments is given.
    EXPECT_EQ(vsm_JSONObjectWithString("5"), std::nullopt);
    EXPECT_EQ(vsm_JSONObjectWithString("\"x%26y\"", JSONReadingOptions::AllowFragments), Json("x&y"));
}

TEST(VSMString, PrettyPrintingStillEscapesAmpersands)
{
    auto text = vsm_stringWithJSONObject(Json{{"a", "&"}}, JSONWritingOptions::PrettyPrinted);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find('\n'), std::string::npos);
    EXPECT_NE(text->find("%26"), std::string::npos);
}

} // namespace
