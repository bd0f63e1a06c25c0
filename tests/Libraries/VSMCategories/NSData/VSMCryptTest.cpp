#include "Libraries/VSMCategories/NSData/VSMCrypt.h"

#include <gtest/gtest.h>

using namespace VSMCrypt;

namespace {

Bytes bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(VSMCryptData, MD5KnownDigests)
{
    EXPECT_EQ(md5(Bytes{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5(bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Data is hashed whole, a zero byte included.
    EXPECT_NE(md5(bytes(std::string_view("abc\0def", 7))), md5(bytes("abc")));
}

} // namespace
