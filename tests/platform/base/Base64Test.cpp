/*
 * Holds the encoder and decoder to fixed texts and to round trips. Decoding is tested in its
 * strict default, which answers nullopt for malformed text, and in the IgnoreUnknown mode, which
 * still gives a value for the damaged texts tried here.
 */
#include "platform/base/Base64.h"

#include <gtest/gtest.h>

using base::Base64Decoding;
using base::Base64Lines;
using base::base64Decode;
using base::base64Encode;

TEST(Base64, EncodesTheRfcVectors)
{
    // Lengths 0 to 6 meet each padding case: two signs, one and none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain);
        EXPECT_EQ(base64Decode(encoded, Base64Decoding::IgnoreUnknown), plain);
    }
    // The explicit length keeps the zero byte. The 24 bits split into 63, 63, 56 and 0, which are
    // '/', '/', '4' and 'A'.
    EXPECT_EQ(base64Encode(std::string_view("\xff\xfe\x00", 3)), "//4A");
}

TEST(Base64, BreaksLinesAtTheGivenLength)
{
    std::string twelve = "0123456789ab"; // 16 characters encoded
    struct Case {
        std::string bytes;
        Base64Lines lines;
        std::string expected;
    };
    // Length 0 means no breaks. The flag adds a break after a full last line but not after a short
    // one, so 13 bytes end in "Yw==" with nothing behind.
    const Case cases[] = {
        {twelve, {0, "\r\n", false}, "MDEyMzQ1Njc4OWFi"},
        {twelve, {8, "\n", true}, "MDEyMzQ1\nNjc4OWFi\n"},
        {twelve, {8, "\n", false}, "MDEyMzQ1\nNjc4OWFi"},
        {twelve + "c", {8, "\n", true}, "MDEyMzQ1\nNjc4OWFi\nYw=="},
        {twelve, {16, "\r\n", false}, "MDEyMzQ1Njc4OWFi"},
        // A length that is no multiple of four still breaks between groups.
        {twelve, {6, "\n", true}, "MDEyMzQ1\nNjc4OWFi\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base64Encode(c.bytes, c.lines), c.expected) << c.lines.length;

    // 1000 bytes encode to 1336 characters: 20 full lines of 64 and a last one of 56.
    std::string large(1000, 'x');
    std::string wrapped = base64Encode(large, {64, "\r\n", false});
    size_t start = 0;
    for (size_t end; (end = wrapped.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_EQ(end - start, 64u);
    EXPECT_LE(wrapped.size() - start, 64u);
    EXPECT_EQ(base64Decode(wrapped), large);
}

TEST(Base64, RoundTripsEveryLengthAndByte)
{
    std::string bytes;
    for (int n = 0; n < 300; ++n) {
        EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << n;
        EXPECT_EQ(base64Decode(base64Encode(bytes, {76, "\r\n", true})), bytes) << n;
        // 37 is odd, so the first 256 products differ in their low byte and every byte value
        // occurs.
        bytes.push_back(static_cast<char>(n * 37));
    }
}

TEST(Base64, StrictDecodingRejectsBadInput)
{
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // Whitespace is passed over anywhere. Padding may be missing altogether, but if present it
    // must exactly complete the last group, with no data after it.
    const Case cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},
        {" Zm9v YmE= ", "fooba"},
        {"Zm9vYg", "foob"},       // padding left off
        {"Zm9vY", std::nullopt},  // one character cannot hold a byte
        {"Zm9v!mFy", std::nullopt},
        {"Zg==Zg==", std::nullopt},
        {"Zg=", std::nullopt},
        {"Zm9v=", std::nullopt},
        {"====", std::nullopt},
        {"Zm9vYmFy-_", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base64Decode(c.text), c.expected) << c.text;
}

TEST(Base64, LenientDecodingSkipsUnknownAndStopsAtPadding)
{
    struct Case {
        const char* text;
        std::string expected;
    };
    // Padding ends the reading, so "Zg==Zm9v" gives only "f". Text with nothing usable gives an
    // empty string, not nullopt.
    const Case cases[] = {
        {"Zm9v!YmFy", "foobar"},
        {"Zm9v\nYmFy\n", "foobar"},
        {"Zg==Zm9v", "f"},
        {"Zm9vY", "foo"},  // the unfinished group is dropped
        {"*", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base64Decode(c.text, Base64Decoding::IgnoreUnknown), c.expected) << c.text;
}
