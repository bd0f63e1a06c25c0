/*
 * Pins the byte-level crypto helpers to fixed answers: AES-256 in both directions, base64 in both
 * directions, prefix and suffix checks, and MD5. Ciphertexts are compared as base64 text, so the
 * AES cases also depend on the base64 functions working. The tests share no state and can run in
 * any order.
 */
#include "Libraries/VSMCategories/NSData/VSMCrypt.h"

#include <gtest/gtest.h>

using namespace VSMCrypt;

namespace {

// Copies the length carried by the view, so a zero byte inside the text survives when the caller
// gives the length explicitly, as the MD5 test does.
Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Known answers made with `openssl enc -aes-256-cbc -K <key hex> -iv 0...0`.
TEST(VSMCryptData, AES256MatchesKnownAnswers)
{
    // Padding adds 1 to 16 bytes, so the empty text still gives one 16-byte block, the 16-byte
    // text gives 32 bytes, and the 28-byte text gains 4 to reach 32.
    struct Case {
        std::string key;
        std::string plain;
        std::string base64;
    } cases[] = {
        {"12345", "Kolvane: el equipo & la liga", "AwaZJRL1iy8Wnkt9o+5neOB8KW67W6AZa86wVkxcOeQ="},
        {"0123456789abcdef0123456789abcdef", "", "iqNiQf3o3wVNwyXGxpW4ng=="},
        {"0123456789abcdef0123456789abcdef", "0123456789abcdef", "+DyaYNwM25ghn3nW1dsWNRhWclz0EUq0zBE9AaMduUs="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        auto encrypted = AES256EncryptWithKey(bytes(c.plain), c.key);
        // Must stop the test here, because the next line dereferences the optional.
        ASSERT_TRUE(encrypted);
        EXPECT_EQ(base64Encoding(*encrypted), c.base64);
        EXPECT_EQ(AES256DecryptWithKey(dataWithBase64EncodedString(c.base64), c.key), bytes(c.plain));
    }
}

TEST(VSMCryptData, ShortAESKeyIsPaddedWithZeros)
{
    // 5 + 27 = 32 bytes, a full AES-256 key. The count constructor is needed because a literal
    // would end at its first zero.
    std::string padded = std::string("12345") + std::string(27, '\0');
    EXPECT_EQ(AES256EncryptWithKey(bytes("datos"), "12345"), AES256EncryptWithKey(bytes("datos"), padded));
}

TEST(VSMCryptData, OverlongAESKeyIsRefused)
{
    EXPECT_EQ(AES256EncryptWithKey(bytes("datos"), std::string(33, 'k')), std::nullopt);
    EXPECT_TRUE(AES256EncryptWithKey(bytes("datos"), std::string(32, 'k')));
}

TEST(VSMCryptData, DecryptingWithTheWrongKeyOrDamagedDataFails)
{
    Bytes cipher = dataWithBase64EncodedString("AwaZJRL1iy8Wnkt9o+5neOB8KW67W6AZa86wVkxcOeQ=");
    EXPECT_EQ(AES256DecryptWithKey(cipher, "54321"), std::nullopt);
    // 31 bytes are no multiple of the 16-byte block, so even the right key cannot decrypt them.
    cipher.pop_back();
    EXPECT_EQ(AES256DecryptWithKey(cipher, "12345"), std::nullopt);
}

TEST(VSMCryptData, Base64LineLength)
{
    // Twelve bytes encode to 16 characters: two lines of 8, each ended by a newline, the last
    // included.
    Bytes twelve = bytes("abcdefghijkl");
    EXPECT_EQ(base64EncodingWithLineLength(twelve, 8), "YWJjZGVm\nZ2hpamts\n");
    EXPECT_EQ(base64EncodingWithLineLength(twelve, 0), "YWJjZGVmZ2hpamts");
    // Lines break only between groups of four characters, so a length of 5 gives lines of 8.
    EXPECT_EQ(base64EncodingWithLineLength(twelve, 5), "YWJjZGVm\nZ2hpamts\n");
    EXPECT_EQ(base64Encoding(bytes("ab")), "YWI=");
    EXPECT_EQ(base64Encoding(bytes("a")), "YQ==");
    EXPECT_EQ(base64Encoding({}), "");
}

TEST(VSMCryptData, Base64DecodingSkipsStrangersAndStopsAtPadding)
{
    // "Y=" gives nothing because one character carries 6 bits, less than a byte.
    struct Case {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"YWJjZGVm\nZ2hpamts\n", "abcdefghijkl"},
        {"YWJj ZGVm\r\nZ2hp*amts", "abcdefghijkl"},
        {"YWJjZA==", "abcd"},
        {"YWJjZA", "abc"},    // an incomplete last group without "=" is dropped
        {"YWJjZGU=", "abcde"},
        {"YWJj=ZGVm", "abc"}, // decoding stops at the first "="
        {"Y=", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataWithBase64EncodedString(c.text), bytes(c.decoded)) << c.text;
    EXPECT_EQ(initWithBase64EncodedString(std::nullopt), Bytes{});
}

TEST(VSMCryptData, PrefixAndSuffix)
{
    Bytes data = bytes("kolvane");
    EXPECT_TRUE(hasPrefixBytes(data, "kol", 3));
    EXPECT_FALSE(hasPrefixBytes(data, "vane", 4));
    EXPECT_TRUE(hasSuffixBytes(data, "vane", 4));
    EXPECT_FALSE(hasSuffixBytes(data, "kol", 3));
    // The length has to be checked before comparing, or 8 bytes would be read out of 7.
    EXPECT_FALSE(hasPrefixBytes(data, "kolvane!", 8)); // longer than the data
    EXPECT_FALSE(hasSuffixBytes(data, "!kolvane", 8));
    EXPECT_FALSE(hasPrefixBytes(data, "k", 0));
    EXPECT_FALSE(hasPrefixBytes(data, nullptr, 3));
    EXPECT_TRUE(hasPrefixBytes(data, "kolvane", 7));
}

TEST(VSMCryptData, MD5KnownDigests)
{
    EXPECT_EQ(md5(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5(bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Data is hashed whole, a zero byte included.
    EXPECT_NE(md5(bytes(std::string_view("abc\0def", 7))), md5(bytes("abc")));
}

} // namespace
