/*
 * Checks percentEscape() and percentDecode() against tables of cases and then against each other.
 * Escaping works byte by byte and spares letters, digits and the ASCII characters of the keep set.
 * Decoding makes a single pass and copies a malformed sequence through unchanged.
 */
#include "platform/base/PercentEscaping.h"

#include <gtest/gtest.h>

using base::percentDecode;
using base::percentEscape;

namespace {
// What the request body keeps: the unreserved characters plus the separators.
constexpr std::string_view kFormBodyKeep = "-._~&=";
} // namespace

TEST(PercentEscaping, EscapesEverythingOutsideTheKeepSet)
{
    struct Case {
        std::string_view text;
        std::string_view keep;
        const char* expected;
    };
    // The control characters are given with an explicit length of 3, because a plain literal would
    // end at its leading NUL. The two bytes of "ñ" in UTF-8 become two escapes.
    const Case cases[] = {
        {"abcXYZ019", "", "abcXYZ019"},
        {"a b", base::kUnreservedCharacters, "a%20b"},
        {"-._~", base::kUnreservedCharacters, "-._~"},
        {"-._~", "", "%2D%2E%5F%7E"},
        {"1+1=2&x", base::kUnreservedCharacters, "1%2B1%3D2%26x"},
        {"1+1=2&x", kFormBodyKeep, "1%2B1=2&x"},
        {"!*'\"();:@$,/?%#[]", kFormBodyKeep, "%21%2A%27%22%28%29%3B%3A%40%24%2C%2F%3F%25%23%5B%5D"},
        {"ñ€", "", "%C3%B1%E2%82%AC"},
        {"{\"a\":1}", kFormBodyKeep, "%7B%22a%22%3A1%7D"},
        {std::string_view("\0\x7f\n", 3), "", "%00%7F%0A"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentEscape(c.text, c.keep), c.expected) << c.text << " keeping " << c.keep;

    // Non-ASCII bytes in the keep set must not let raw UTF-8 through.
    EXPECT_EQ(percentEscape("ñ", "ñ"), "%C3%B1");
}

TEST(PercentEscaping, DecodesAndLeavesMalformedSequencesAlone)
{
    struct Case {
        std::string_view text;
        bool plusAsSpace;
        // A std::string, unlike the table above, because decoding "%00" yields a NUL that a C
        // string would cut off.
        std::string expected;
    };
    // "%%41" keeps its first percent sign, as "%4" is no hex pair, and then decodes "%41" to "A".
    // "%2525" gives "%25", which is not decoded again.
    const Case cases[] = {
        {"a%20b", false, "a b"},
        {"a+b", false, "a+b"},
        {"a+b", true, "a b"},
        {"a%2Bb", true, "a+b"},
        {"%C3%B1%e2%82%ac", false, "ñ€"},
        {"100%", false, "100%"},
        {"%4", false, "%4"},
        {"%zz%41", false, "%zzA"},
        {"%%41", false, "%A"},
        {"%2", true, "%2"},
        {"%00", false, std::string(1, '\0')},
        {"%2525", false, "%25"},
        {"", true, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentDecode(c.text, c.plusAsSpace), c.expected) << c.text;
}

TEST(PercentEscaping, DecodingUndoesEscaping)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(percentDecode(percentEscape(all)), all);
    // Reading plus as space does no harm here: the keep set has no plus, so a real one travels as
    // "%2B".
    EXPECT_EQ(percentDecode(percentEscape(all, kFormBodyKeep), true), all);
}
