/*
 * Checks upper-casing by language key: "el" drops accents, while "es" keeps them.
 */
#include "Libraries/VSMCategories/NSString/VSMCase.h"

#include <gtest/gtest.h>

namespace {

TEST(VSMCase, GreekLosesItsAccentsOthersUpperCaseAsTheyAre)
{
    EXPECT_EQ(VSMCase::vsm_uppercaseStringWithLocaleKey("Ομάδα", "el"), "ΟΜΑΔΑ");
    EXPECT_EQ(VSMCase::vsm_uppercaseStringWithLocaleKey("canción", "es"), "CANCIÓN");
    // The key decides, not the script: Spanish text loses its accent too.
    EXPECT_EQ(VSMCase::vsm_uppercaseStringWithLocaleKey("canción", "el"), "CANCION");
    // Locale-independent: no Turkish dotted capital I.
    EXPECT_EQ(VSMCase::vsm_uppercaseStringWithLocaleKey("liga", "tr"), "LIGA");
}

} // namespace
