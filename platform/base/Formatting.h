#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Locale-aware text through ICU. Locales are ICU/POSIX ids ("es", "en_US",
// "pt_BR"); time zones are Olson ids ("Europe/Madrid", "UTC"). Dates are
// seconds since 1970-01-01 UTC. Every function may be called from any thread.
namespace base::format {

enum class Gender { Masculine, Feminine };

// The number with the locale's grouping: 1234567 is "1.234.567" in "es" and
// "1,234,567" in "en".
std::string groupedDecimal(int64_t value, const std::string& locale);
// The same with at most `maxFractionDigits` decimals (rounded half-even).
std::string groupedDecimal(double value, const std::string& locale, int maxFractionDigits = 2);

// An amount of money in the locale's currency style ("0,99 €" in "es_ES"
// for "EUR"); a currency ICU does not know is written as its code.
std::string currency(double amount, const std::string& locale, const std::string& currencyCode);

// The number as an ordinal in digits for the locale and grammatical gender,
// from ICU's "%digits-ordinal-masculine"/"-feminine" rules ("1st", "22nd" in
// "en"; Spanish marks the gender with "º"/"ª"). A language without gendered
// forms uses its plain "%digits-ordinal"; one without ordinals at all gets
// the number alone.
std::string ordinal(int64_t value, Gender gender, const std::string& locale);
// What the ordinal adds to the number: its text after the last digit ("st"
// for 1 in "en", ".º" in "es"), for a number written in a style of its own.
std::string ordinalIndicator(int64_t value, Gender gender, const std::string& locale);

// Upper case by the locale's rules: "ß" -> "SS" in "de", "i" -> "İ" in "tr",
// Greek loses its accents in "el".
std::string uppercase(const std::string& text, const std::string& locale);
// Lower case by Unicode's rules without a language's own ("A@B.COM" ->
// "a@b.com" whatever the user's language).
std::string lowercase(const std::string& text);

// Orders two texts as a reader of the locale would, ignoring case (and
// nothing else): negative, 0 or positive. An empty locale is the
// language-neutral order (the process's own locale may be POSIX, which
// tells case apart).
int compareCaseInsensitive(const std::string& text, const std::string& other, const std::string& locale = {});

// The date written with an ICU pattern ("dd/MM/yyyy HH:mm", "EEEE d MMMM").
std::string formatDate(double seconds, const std::string& pattern, const std::string& locale = "en_US",
                       const std::string& timeZone = "UTC");

// Reads a date written with `pattern` (strictly: the whole text, real days
// and months) as the start of the day or time it names in `timeZone`;
// nullopt when it does not fit.
std::optional<double> parseDate(const std::string& text, const std::string& pattern = "dd-MM-yyyy",
                                const std::string& locale = "es", const std::string& timeZone = "UTC");

// Whole calendar days from `from` to `to` in the Gregorian calendar of
// `timeZone`: 23:00 to 01:00 the next day is 1; a day with a daylight-saving
// change still counts as one. Negative when `to` is earlier.
int daysBetween(double from, double to, const std::string& timeZone = "UTC");

// The device's time zone id (from TZ or the system), e.g. "Europe/Madrid".
std::string systemTimeZone();

} // namespace base::format
