/*
 * Checks the JSON helpers: parsing that throws or returns a discarded value, strict and lossy
 * dumping, typed readers and exact integer conversion. A failure must surface as a JsonError, a
 * fallback or an empty optional, never as a value quietly altered to fit.
 */
#include "platform/base/Json.h"
#include "platform/base/JsonNumbers.h"

#include <gtest/gtest.h>

using base::JsonError;

TEST(Json, ParsesAndRejectsTrailingGarbage)
{
    EXPECT_EQ(base::parseJson(R"({"status":0})")["status"], 0);
    EXPECT_THROW(base::parseJson(R"({"status":0} x)"), JsonError);
    EXPECT_THROW(base::parseJson(""), JsonError);
    EXPECT_TRUE(base::tryParseJson("{").is_discarded());
}

TEST(Json, InvalidUtf8IsAnEncodeErrorOrReplaced)
{
    // The byte E9 opens a three-byte UTF-8 sequence that never continues. The strict dump must
    // throw, while the lossy one writes EF BF BD, the replacement character U+FFFD, in its place.
    Json value = std::string("caf\xe9");
    try {
        base::dumpJson(value);
        FAIL() << "invalid UTF-8 was dumped";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.kind(), JsonError::Kind::Encode);
    }
    EXPECT_EQ(base::dumpJsonLossy(value), "\"caf\xEF\xBF\xBD\"");
}

TEST(Json, TypedReadersTurnMismatchesIntoErrorsOrFallbacks)
{
    // "nivel" is text that looks like a number: reading it as an int is a mismatch, with no
    // conversion to 7.
    Json record = {{"nivel", "7"}, {"escudos", 12}};
    EXPECT_EQ(base::jsonValue<int>(record, "escudos"), 12);
    EXPECT_THROW(base::jsonValue<int>(record, "nivel"), JsonError);
    EXPECT_THROW(base::jsonValue<int>(record, "missing"), JsonError);
    EXPECT_EQ(base::jsonValueOr<int>(record, "nivel", -1), -1);
    // A value that is no object counts like a missing key and gives the fallback.
    EXPECT_EQ(base::jsonValueOr<int>(Json::array(), "nivel", -1), -1);
}

// A number the type cannot hold is no value of it, never wrapped into one.
TEST(Json, AnExactIntegerIsOnlyAWholeNumberThatFits)
{
    // The rows sit at the edges of the types. Cut down to 32 bits, 4294967296 would become 0 and
    // 18446744073709551615 would become -1, so both must give nothing. 2147483647 just fits an int
    // but not a byte.
    const struct {
        Json value;
        std::optional<int> asInt;
        std::optional<std::uint8_t> asByte;
    } cases[] = {
        {7, 7, std::uint8_t(7)},
        {-1, -1, std::nullopt},
        {2147483647, 2147483647, std::nullopt},
        {4294967296LL, std::nullopt, std::nullopt},
        {-2147483649LL, std::nullopt, std::nullopt},
        {18446744073709551615ULL, std::nullopt, std::nullopt},
        {2.5, std::nullopt, std::nullopt},
        {1e300, std::nullopt, std::nullopt},
        {"7", std::nullopt, std::nullopt},
        {nullptr, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(base::exactInteger<int>(c.value), c.asInt);
        EXPECT_EQ(base::exactInteger<std::uint8_t>(c.value), c.asByte);
    }
}

TEST(Json, DeepNestingIsRefusedInsteadOfOverflowingTheStack)
{
    // The brackets balance, so depth is the only reason to refuse this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(base::parseJson(deep), JsonError);
    EXPECT_TRUE(base::tryParseJson(deep).is_discarded());

    // A hundred levels must still parse. The text after it holds a thousand brackets and an
    // escaped quote in one string, so a depth count that took that quote for the string's end
    // would go wrong.
    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_NO_THROW(base::parseJson(fine));
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(base::parseJson("[\"" + std::string(1000, '[') + "\\\"\"]"));
}
