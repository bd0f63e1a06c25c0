/*
 * Checks locale-aware text formatting: grouped numbers, ordinals, uppercase, case-blind
 * comparison, dates and day counts. Most tests walk a table of inputs with the expected text or
 * value and print the failing row's inputs. Instants are doubles in seconds since the Unix epoch,
 * built from one fixed midnight in UTC plus hours and days, so expected results can be checked by
 * simple arithmetic.
 */
#include "platform/base/Formatting.h"

#include <gtest/gtest.h>

namespace format = base::format;
using format::Gender;

namespace {

// 2020-03-01 00:00:00 UTC and friends, worked out by hand.
constexpr double kMarch1st2020 = 1583020800.0;
// In seconds, like the instants they are added to. A fixed 86400 suits UTC only, since a local day
// can be shorter or longer.
constexpr double kDay = 86400.0;
constexpr double kHour = 3600.0;

} // namespace

TEST(Formatting, GroupedDecimalsFollowTheLocale)
{
    struct Case {
        int64_t value;
        const char* locale;
        const char* expected;
    };
    // The last row is the largest int64_t. A double cannot hold it exactly and would round it to
    // ...808, so integers must not be formatted by way of a double.
    const Case cases[] = {
        {1234567, "es", "1.234.567"},
        {1234567, "en", "1,234,567"},
        {1234567, "en_US", "1,234,567"},
        {1234567, "de", "1.234.567"},
        {-1234567, "es", "-1.234.567"},
        {999, "es", "999"},
        {0, "en", "0"},
        {9223372036854775807, "en", "9,223,372,036,854,775,807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format::groupedDecimal(c.value, c.locale), c.expected) << c.value << " in " << c.locale;

    // Doubles take an optional limit of decimals. Without it 1234.5 keeps its one decimal; with 2,
    // 1234.567 rounds to 1,234.57; with 0, the tie 2.5 goes to the even neighbour 2 and not up to
    // 3.
    EXPECT_EQ(format::groupedDecimal(1234.5, "es"), "1.234,5");
    EXPECT_EQ(format::groupedDecimal(1234.567, "en", 2), "1,234.57");
    EXPECT_EQ(format::groupedDecimal(2.5, "en", 0), "2");
}

TEST(Formatting, OrdinalsTakeTheLocaleAndGender)
{
    struct Case {
        int64_t value;
        Gender gender;
        const char* locale;
        const char* expected;
    };
    // English picks the suffix from the last digit except when the last two are 11, 12 or 13: 21
    // gives "21st" but 11 and 111 give "11th" and "111th". In Spanish, Portuguese and French the
    // gender changes the ending. Spanish also puts a dot before the indicator, so 1000 has one dot
    // for grouping and another for the ordinal: "1.000.º".
    const Case cases[] = {
        {1, Gender::Masculine, "es", "1.º"},
        {1, Gender::Feminine, "es", "1.ª"},
        {2, Gender::Masculine, "es", "2.º"},
        {3, Gender::Feminine, "es", "3.ª"},
        {21, Gender::Masculine, "es", "21.º"},
        {1, Gender::Masculine, "en", "1st"},
        {2, Gender::Feminine, "en", "2nd"},
        {3, Gender::Masculine, "en", "3rd"},
        {4, Gender::Masculine, "en", "4th"},
        {11, Gender::Masculine, "en", "11th"},
        {12, Gender::Masculine, "en", "12th"},
        {13, Gender::Masculine, "en", "13th"},
        {21, Gender::Masculine, "en", "21st"},
        {22, Gender::Masculine, "en", "22nd"},
        {111, Gender::Masculine, "en", "111th"},
        {1, Gender::Masculine, "it", "1º"},
        {1, Gender::Feminine, "pt", "1ª"},
        {1, Gender::Feminine, "fr", "1re"},
        {3, Gender::Masculine, "de", "3."},
        {1000, Gender::Masculine, "es", "1.000.º"},
        {1000, Gender::Masculine, "en", "1,000th"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format::ordinal(c.value, c.gender, c.locale), c.expected)
            << c.value << (c.gender == Gender::Feminine ? " f" : " m") << " in " << c.locale;
    }
}

// A range's ends are written in the decimal style with the indicator after.
TEST(Formatting, OrdinalIndicatorIsWhatFollowsTheNumber)
{
    struct Case {
        int64_t value;
        Gender gender;
        const char* locale;
        const char* expected;
    };
    // The value still matters although it is not written: 22 gives "nd", while 1011 ends in 11 and
    // gives "th". The Spanish indicator brings its own dot, the Italian one has none.
    for (const Case& c : {Case{1500, Gender::Masculine, "es", ".º"}, Case{2, Gender::Feminine, "es", ".ª"},
                          Case{22, Gender::Masculine, "en", "nd"}, Case{1011, Gender::Masculine, "en", "th"},
                          Case{3, Gender::Masculine, "de", "."}, Case{1, Gender::Masculine, "it", "º"}}) {
        EXPECT_EQ(format::ordinalIndicator(c.value, c.gender, c.locale), c.expected) << c.value << " in " << c.locale;
    }
    // Ties the two functions together: "1.500" followed by ".º" must equal the ordinal "1.500.º".
    EXPECT_EQ(format::groupedDecimal(int64_t{1500}, "es") + format::ordinalIndicator(1500, Gender::Masculine, "es"),
              format::ordinal(1500, Gender::Masculine, "es"));
}

TEST(Formatting, UppercaseUsesTheLocalesRules)
{
    struct Case {
        const char* text;
        const char* locale;
        const char* expected;
    };
    // Rows that a letter-by-letter ASCII mapping would get wrong: the German ß becomes two
    // letters, the Turkish i keeps its dot as İ, and the Greek ά loses its accent in capitals.
    const Case cases[] = {
        {"straße", "de", "STRASSE"},
        {"istanbul", "tr", "İSTANBUL"},
        {"istanbul", "en", "ISTANBUL"},
        {"añadir", "es", "AÑADIR"},
        {"Πρωτάθλημα", "el", "ΠΡΩΤΑΘΛΗΜΑ"},
        {"", "en", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format::uppercase(c.text, c.locale), c.expected) << c.text << " in " << c.locale;
}

TEST(Formatting, ComparesIgnoringCaseAsTheLocaleReads)
{
    struct Case {
        const char* text;
        const char* other;
        const char* locale;
        int sign;
    };
    // Accented letters must sort where the language puts them: é after e but before f in French, ñ
    // between n and o in Spanish. Comparing UTF-8 bytes would put both after every ASCII letter.
    // The empty string sorts first, and an empty locale name is accepted.
    const Case cases[] = {
        {"A", "b", "en", -1}, {"b", "A", "en", 1},    {"a", "A", "en", 0},    {"B", "c", "", -1},
        {"é", "f", "fr", -1}, {"e", "é", "fr", -1},   {"ñ", "o", "es", -1},   {"n", "ñ", "es", -1},
        {"", "a", "en", -1},  {"Group", "group", "", 0},
    };
    for (const Case& c : cases) {
        const int result = format::compareCaseInsensitive(c.text, c.other, c.locale);
        // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before
        // comparing.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.text << " vs " << c.other << " in " << c.locale;
    }
}

TEST(Formatting, DatesAreWrittenWithPatternLocaleAndZone)
{
    // 22 hours and 5 minutes are 79500 seconds after midnight, so the clock reads 22:05 in UTC.
    double evening = kMarch1st2020 + 22 * kHour + 5 * 60;
    // With locale and zone left out, names come in English and the time reads as UTC.
    EXPECT_EQ(format::formatDate(evening, "dd/MM/yyyy HH:mm"), "01/03/2020 22:05");
    EXPECT_EQ(format::formatDate(evening, "EEEE d MMMM"), "Sunday 1 March");
    EXPECT_EQ(format::formatDate(evening, "EEEE d MMMM", "es"), "domingo 1 marzo");
    // One instant in two zones: Madrid is an hour ahead of UTC in winter, so 22:05 reads 23:05,
    // and New York is five behind, so it reads 17:05.
    EXPECT_EQ(format::formatDate(evening, "yyyy-MM-dd HH:mm", "en_US", "Europe/Madrid"), "2020-03-01 23:05");
    EXPECT_EQ(format::formatDate(evening, "yyyy-MM-dd HH:mm", "en_US", "America/New_York"), "2020-03-01 17:05");
}

TEST(Formatting, ParsesDayMonthYearStrictly)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // Leading zeros may be missing, but the separators must match, nothing may follow the date,
    // and the day must exist. 29-02-2020 is accepted as a leap day, a day before 1 March, whereas
    // 31-02-2020 is refused instead of rolling over into March.
    const Case cases[] = {
        {"01-03-2020", kMarch1st2020},
        {"1-3-2020", kMarch1st2020},
        {"01-3-2020", kMarch1st2020},
        {"29-02-2020", kMarch1st2020 - kDay},
        {"31-02-2020", std::nullopt},
        {"00-03-2020", std::nullopt},
        {"01 03 2020", std::nullopt},
        {"01--03-2020", std::nullopt},
        {"31-12-1999", 946598400.0},
        {"29-02-2019", std::nullopt},
        {"32-01-2020", std::nullopt},
        {"15-13-2020", std::nullopt},
        {"01/03/2020", std::nullopt},
        {"01-03-2020x", std::nullopt},
        {"", std::nullopt},
        {"mañana", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format::parseDate(c.text), c.expected) << c.text;

    // Midnight in Madrid comes an hour before midnight in UTC, hence the subtraction: 1583020800 -
    // 3600 = 1583017200.
    EXPECT_EQ(format::parseDate("01-03-2020", "dd-MM-yyyy", "es", "Europe/Madrid"), kMarch1st2020 - kHour);
}

TEST(Formatting, DayDifferenceCountsCalendarDays)
{
    struct Case {
        const char* what;
        double from;
        double to;
        const char* zone;
        int expected;
    };
    // 2020-03-29: clocks in Madrid go from 02:00 to 03:00, a 23-hour day.
    const double madridMarch28Noon = 1585393200.0;      // 2020-03-28 12:00 CET
    const double madridMarch29Midnight = 1585436400.0;  // 2020-03-29 00:00 CET
    // Only 82800 seconds, or 23 hours, after the midnight above. Dividing the span by 86400 would
    // count 0 days where the calendar counts 1.
    const double madridMarch30Midnight = 1585519200.0;  // 2020-03-30 00:00 CEST
    // The count follows the dates in the given zone, not the elapsed time. Two hours around
    // midnight UTC make 1 day, yet the same span in Tokyo, nine hours ahead, runs from 08:00 to
    // 10:00 on one date and makes 0. From noon on the 28th to midnight on the 30th only 35 hours
    // pass, but 2 days. Going backwards gives a negative count.
    const Case cases[] = {
        {"same instant", kMarch1st2020, kMarch1st2020, "UTC", 0},
        {"late evening to early morning", kMarch1st2020 - kHour, kMarch1st2020 + kHour, "UTC", 1},
        {"almost a whole day, same date", kMarch1st2020, kMarch1st2020 + kDay - 1, "UTC", 0},
        {"backwards", kMarch1st2020 + kDay, kMarch1st2020, "UTC", -1},
        {"leap day crossing", kMarch1st2020 - 2 * kDay, kMarch1st2020, "UTC", 2},
        {"year end", 946598400.0, 946598400.0 + kDay, "UTC", 1},
        {"across the short DST day", madridMarch29Midnight, madridMarch30Midnight, "Europe/Madrid", 1},
        {"noon to midnight across DST", madridMarch28Noon, madridMarch30Midnight, "Europe/Madrid", 2},
        {"same UTC span, other zone", kMarch1st2020 - kHour, kMarch1st2020 + kHour, "Asia/Tokyo", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format::daysBetween(c.from, c.to, c.zone), c.expected) << c.what;
}
