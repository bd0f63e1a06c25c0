/*
 * Checks numbers grouped by the default ICU locale and dates written in the zone given by TZ. The
 * decimal formatter is shared and kept between calls, so a new locale counts only after
 * resetSharedObjects; useLocale does both in that order.
 */
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <cstdlib>
#include <string>

namespace {

class VSMFormatTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
        // Must follow the restored locale, so that the next formatter is not built from the test's
        // one.
        resetSharedObjects();
    }

    void useLocale(const char* id)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(id), status);
        resetSharedObjects();
    }

    icu::Locale saved_ = icu::Locale::getDefault();
};

TEST_F(VSMFormatTest, AmountsTakeTheLocaleGrouping)
{
    useLocale("en_US");
    EXPECT_EQ(VSMFormat::vsm_stringWithDecimalFormatFromInt(1234567), "1,234,567");
    EXPECT_EQ(VSMFormat::vsm_stringWithDecimalFormatFromInt(-1500), "-1,500");
    EXPECT_EQ(VSMFormat::vsm_stringWithDecimalFormatFromInt(0), "0");
    useLocale("es_ES");
    EXPECT_EQ(VSMFormat::vsm_stringWithDecimalFormatFromInt(1234567), "1.234.567");
}

TEST_F(VSMFormatTest, TheFormatterIsKeptUntilReset)
{
    useLocale("en_US");
    EXPECT_EQ(VSMFormat::vsm_decimalFormatted("1234"), "1,234");
    UErrorCode status = U_ZERO_ERROR;
    // Changes the locale without a reset, so the kept formatter goes on writing commas. Calling
    // useLocale here would defeat the test.
    icu::Locale::setDefault(icu::Locale("es_ES"), status);
    EXPECT_EQ(VSMFormat::vsm_decimalFormatted("7654321"), "7,654,321");
}

TEST_F(VSMFormatTest, TextThatIsNoNumberGivesEmptyText)
{
    useLocale("en_US");
    EXPECT_EQ(VSMFormat::vsm_decimalFormatted("abc"), "");
    // The whole text must be a number; a numeric start is not enough.
    EXPECT_EQ(VSMFormat::vsm_decimalFormatted("12abc"), "");
    EXPECT_EQ(VSMFormat::vsm_decimalFormatted(""), "");
}

TEST(VSMFormat, DatesUseTheDeviceTimeZone)
{
    const char* saved = std::getenv("TZ");
    std::string previous = saved ? saved : "";
    ::setenv("TZ", "Europe/Madrid", 1);
    // 90000 seconds is 01:00 UTC on 2 January, and Madrid is one hour ahead.
    EXPECT_EQ(VSMFormat::vsm_stringWithTimeInterval(86400 + 3600, "dd/MM/yyyy HH:mm"), "02/01/1970 02:00");
    EXPECT_EQ(VSMFormat::vsm_stringWithTimeInterval(0, "EEEE"), "Thursday");
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
}

} // namespace
