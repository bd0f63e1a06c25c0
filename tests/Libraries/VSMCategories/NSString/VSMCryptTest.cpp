#include "Libraries/VSMCategories/NSString/VSMCrypt.h"

#include <gtest/gtest.h>

using namespace VSMCrypt;

namespace {

TEST(VSMCryptString, MD5OfTextStopsAtAZeroByte)
{
    EXPECT_EQ(md5(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
