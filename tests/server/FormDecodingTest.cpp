/*
 * Pins how standin::decodeForm turns a form body into a map of fields plus an error text, using a
 * table of readable bodies and a list of broken escapes.
 */
#include "server/FormDecoding.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Fields = std::map<std::string, std::string>;

TEST(FormDecodingTest, DecodesPairsOnce)
{
    struct Case {
        const char* body;
        // Compared as a whole map, so a field too many fails as well; of a repeated key the last
        // value stays.
        Fields fields;
    } cases[] = {
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        // The bootstrap body starts with "&": empty pairs are skipped.
        {"&version=6.0&dispositivo=iphone", {{"version", "6.0"}, {"dispositivo", "iphone"}}},
        {"nombre=Jos%C3%A9+Luis", {{"nombre", "José Luis"}}},
        {"q=a%2Bb%20c%2F%3F%25", {{"q", "a+b c/?%"}}},
        // JSON text carries "&" as "%26", which travels as "%2526": one decoding leaves "%26".
        {"datos=%7B%22a%22%3A%22x%2526y%22%7D", {{"datos", R"({"a":"x%26y"})"}}},
        {"raw=x=y", {{"raw", "x=y"}}},
        {"flag&b=", {{"flag", ""}, {"b", ""}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"", {}},
        {"&&", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        auto form = standin::decodeForm(c.body);
        EXPECT_EQ(form.fields, c.fields);
        EXPECT_EQ(form.error, "");
    }
}

TEST(FormDecodingTest, MalformedEscapesAreReportedAndKeptRaw)
{
    // The escapes break in different ways: no hex digits, a single digit, nothing after the sign,
    // and a bad escape in the key.
    for (const char* body : {"a=%zz", "a=%4", "a=%", "%G1=v"}) {
        SCOPED_TRACE(body);
        auto form = standin::decodeForm(std::string(body) + "&ok=1");
        EXPECT_NE(form.error, "");
        EXPECT_EQ(form.fields.at("ok"), "1") << "the readable pairs are still decoded";
    }
    EXPECT_EQ(standin::decodeForm("a=%zz").fields.at("a"), "%zz");
}

} // namespace
