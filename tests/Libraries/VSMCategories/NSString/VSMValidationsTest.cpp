/*
 * Table-driven checks of an e-mail pattern and an emptiness test on plain strings. They need no
 * fixture, share no state and can run in any order.
 */
#include "Libraries/VSMCategories/NSString/VSMValidations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VSMValidations, EmailPattern)
{
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {"juan.perez@mail.com", true},
        {"juan.perez@Mail.com", false}, // upper case is outside the pattern
        {"Juan.perez@mail.com", false},
        {"juan perez@mail.com", false},
        {"juan.perez@mailcom", false},
        {"juan.perez@mail.com ", false},
        {"a+b_c-d@sub.mail-x.es", true},
        {"juan..perez@mail.com", false},
        {".juan@mail.com", false},
        {"juan@-mail.com", false},
        {"juan@mail-.com", false},
        {"\"juan@casa\"@mail.com", true},
        {"\"juan perez\"@mail.com", false}, // the pattern's quoted form has no space
        {"juan@[192.168.0.1]", true},
        {"juan@[256.168.0.1]", false},
        {"juan@", false},
        {"@mail.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VSMValidations::vsm_isValidEmail(c.text), c.valid) << c.text;
}

TEST(VSMValidations, LongHostileTextIsRejectedQuickly)
{
    // The text is 5003 characters long and fails only at its last one, after a long run of
    // letters. A matcher that backtracks would have many splits to retry there. No time limit is
    // asserted, so slowness would show only as a slow run.
    std::string text = "a@" + std::string(5000, 'a') + "!";
    EXPECT_FALSE(VSMValidations::vsm_isValidEmail(text));
}

TEST(VSMValidations, OnlyTheEmptyTextIsEmpty)
{
    EXPECT_TRUE(VSMValidations::vsm_isEmptyString(""));
    // A single blank counts as content, so the check must not trim.
    EXPECT_FALSE(VSMValidations::vsm_isEmptyString(" "));
}

} // namespace
