/*
 * Checks the text versions of the crypto functions: encryption gives base64, and decryption takes
 * base64 and gives text only if the result is valid UTF-8. They share names with the byte
 * versions, so the argument type decides which one runs.
 */
#include "Libraries/VSMCategories/NSString/VSMCrypt.h"

#include <gtest/gtest.h>

using namespace VSMCrypt;

namespace {

const std::string kKey24 = "abcdefghijklmnopqrstuvwx";

TEST(VSMCryptString, AES256RoundTripsThroughBase64)
{
    auto encrypted = AES256EncryptWithKey(std::string("Kolvane: el equipo & la liga"), "12345");
    EXPECT_EQ(encrypted, "AwaZJRL1iy8Wnkt9o+5neOB8KW67W6AZa86wVkxcOeQ=");
    EXPECT_EQ(AES256DecryptWithKey(std::string("AwaZJRL1iy8Wnkt9o+5neOB8KW67W6AZa86wVkxcOeQ="), "12345"),
              "Kolvane: el equipo & la liga");
    auto accents = AES256EncryptWithKey(std::string("campeón"), "clave");
    ASSERT_TRUE(accents);
    EXPECT_EQ(AES256DecryptWithKey(*accents, "clave"), "campeón");
}

TEST(VSMCryptString, DecryptionThatIsNoUtf8GivesNothing)
{
    // 0xff never occurs in UTF-8. Encrypting raw bytes works; only turning them back into text
    // fails.
    Bytes notUtf8 = {0xff, 0xfe, 0x41};
    auto encrypted = AES256EncryptWithKey(notUtf8, "k");
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(AES256DecryptWithKey(base64Encoding(*encrypted), "k"), std::nullopt);
    // Without its spaces this is 14 base64 characters, whose three whole groups give 9 bytes, less
    // than one AES block.
    EXPECT_EQ(AES256DecryptWithKey(std::string("not base64 at all"), "k"), std::nullopt);
}

TEST(VSMCryptString, MD5OfTextStopsAtAZeroByte)
{
    EXPECT_EQ(md5(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Same digest as "abc"; the byte version hashes past the zero.
    EXPECT_EQ(md5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

// Known answers made with `openssl enc -des-ede3 -K <key hex>`.
TEST(VSMCryptString, TripleDESMatchesKnownAnswers)
{
    // Blocks are 8 bytes: "Kolvane" has 7 and fits in one, "Kolvane & liga" has 14 and needs two.
    struct Case {
        std::string plain;
        std::string base64;
    } cases[] = {
        {"Kolvane", "w4q9cl3SxqI="},
        {"12345678", "4LnnIGzHsCQVQI1v4VgFow=="}, // a whole block gains a full padding block
        {"Kolvane & liga", "b8Fn9SMxWwD6LI4SjuVETA=="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doCipherEncryptWithKey(c.plain, kKey24), c.base64) << c.plain;
}

TEST(VSMCryptString, TripleDESUsesTheFirst24KeyBytesAndRefusesShorterKeys)
{
    EXPECT_EQ(doCipherEncryptWithKey("Kolvane", kKey24 + "YZ"), "w4q9cl3SxqI=");
    // Unlike a short AES key, this one is not padded.
    EXPECT_EQ(doCipherEncryptWithKey("Kolvane", kKey24.substr(0, 23)), std::nullopt);
    EXPECT_EQ(doCipherEncryptWithKey("Kolvane", ""), std::nullopt);
}

} // namespace
