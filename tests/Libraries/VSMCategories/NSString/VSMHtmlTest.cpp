/*
 * Checks tag stripping: a tag runs from "<" to the next ">" with at least one character between,
 * so "<>" stays and "< 2 >" goes.
 */
#include "Libraries/VSMCategories/NSString/VSMHtml.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMHtml, StripsTagsAndKeepsLoneBrackets)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Hola <b>mundo</b>!", "Hola mundo!"},
        {"a < b", "a < b"},
        {"<p class=\"x\">uno</p><br/>dos", "unodos"},
        {"<<b>x", "x"},
        {"a <> b", "a <> b"},
        {"1 < 2 > 0", "1  0"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VSMHtml::vsm_stringByStrippingHTML(c.in), c.out) << c.in;
}

} // namespace
