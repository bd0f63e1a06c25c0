#include "platform/base/Json.h"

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
    Json record = {{"nivel", "7"}, {"escudos", 12}};
    EXPECT_EQ(base::jsonValue<int>(record, "escudos"), 12);
    EXPECT_THROW(base::jsonValue<int>(record, "nivel"), JsonError);
    EXPECT_THROW(base::jsonValue<int>(record, "missing"), JsonError);
    EXPECT_EQ(base::jsonValueOr<int>(record, "nivel", -1), -1);
    EXPECT_EQ(base::jsonValueOr<int>(Json::array(), "nivel", -1), -1);
}

TEST(Json, DeepNestingIsRefusedInsteadOfOverflowingTheStack)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(base::parseJson(deep), JsonError);
    EXPECT_TRUE(base::tryParseJson(deep).is_discarded());

    const std::string fine = std::string(100, '[') + std::string(100, ']');
    EXPECT_NO_THROW(base::parseJson(fine));
    // Brackets inside strings do not count.
    EXPECT_NO_THROW(base::parseJson("[\"" + std::string(1000, '[') + "\\\"\"]"));
}
