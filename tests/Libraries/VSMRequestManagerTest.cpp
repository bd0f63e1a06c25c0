/*
 * Checks, without a server or a turning main loop, how request text is escaped and which text each
 * kind of request value becomes.
 */
#include "Libraries/VSMRequestManager.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestManagerEscaping, BodyRuleKeepsOnlyLettersDigitsAndSixCharacters)
{
    struct Case {
        std::string text;
        std::string body;      // urlEncodedWithString
        std::string component; // urlEncodedComponent
    };
    // The columns differ in one row: the body rule leaves "&" and "=" alone, so pairs already
    // joined keep their separators, while the component rule escapes them. Neither rule looks for
    // earlier escapes: "%26" becomes "%2526".
    const std::vector<Case> cases = {
        {"aZ09-._~", "aZ09-._~", "aZ09-._~"},
        {"a&b=c", "a&b=c", "a%26b%3Dc"},
        {"a b+c", "a%20b%2Bc", "a%20b%2Bc"},
        {"!*'\"();:@$,/?%#[]", "%21%2A%27%22%28%29%3B%3A%40%24%2C%2F%3F%25%23%5B%5D",
         "%21%2A%27%22%28%29%3B%3A%40%24%2C%2F%3F%25%23%5B%5D"},
        {"<>{}|\\^`", "%3C%3E%7B%7D%7C%5C%5E%60", "%3C%3E%7B%7D%7C%5C%5E%60"},
        {"ñ€", "%C3%B1%E2%82%AC", "%C3%B1%E2%82%AC"},
        {"%26", "%2526", "%2526"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VSMRequestManager::urlEncodedWithString(c.text), c.body);
        EXPECT_EQ(VSMRequestManager::urlEncodedComponent(c.text), c.component);
    }
}

TEST(RequestManagerValues, ValuesAreSentAsTheirText)
{
    struct Case {
        const char* name;
        VSMRequestValue value;
        std::string text;
    };
    // Booleans travel as "1" and "0", JSON null as empty text. An "&" inside a JSON object is
    // already "%26" in the text, before any form escaping.
    const std::vector<Case> cases = {
        {"string", "hola", "hola"},
        {"integer", 42, "42"},
        {"negative", -7, "-7"},
        {"64-bit", 9'000'000'000LL, "9000000000"},
        {"boolean", true, "1"},
        {"double", 1.5, "1.5"},
        {"short double", 0.1, "0.1"},
        {"JSON string", Json("x"), "x"},
        {"JSON integer", Json(12), "12"},
        {"JSON boolean", Json(false), "0"},
        {"JSON null", Json(nullptr), ""},
        {"JSON object", Json{{"a", "x&y"}}, R"({"a":"x%26y"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.text(), c.text);
    }
}

} // namespace
