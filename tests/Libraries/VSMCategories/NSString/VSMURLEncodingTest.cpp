/*
 * Checks percent-encoding, which works on UTF-8 bytes: "ñ" is two bytes and gives two escapes,
 * while unreserved characters pass unchanged.
 */
#include "Libraries/VSMCategories/NSString/VSMURLEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMURLEncoding, OnlyUnreservedCharactersStay)
{
    EXPECT_EQ(VSMURLEncoding::vsm_urlEncodeUsingEncoding("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(VSMURLEncoding::vsm_urlEncodeUsingEncoding("!*'\"();:@&=+$,/?%#[] "),
              "%21%2A%27%22%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20");
    EXPECT_EQ(VSMURLEncoding::vsm_urlEncodeUsingEncoding("ñ"), "%C3%B1");
}

} // namespace
