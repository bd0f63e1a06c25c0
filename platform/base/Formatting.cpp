/*
 * Formats numbers, money, ordinals, dates and letter case through ICU, with UTF-8 text on the
 * outside and ICU's UTF-16 strings within. Grouped integers, ordinals and comparisons reuse one
 * object per thread and locale; fractions, currency and dates build a new one for each call. Where
 * ICU fails, numbers fall back to simpler text, comparison to byte order, and dates to an empty
 * string or nullopt.
 */
#include "platform/base/Formatting.h"

#include <unicode/coll.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/rbnf.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <vector>

namespace base::format {
namespace {

constexpr double kMillisPerSecond = 1000.0;

std::string toUtf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString fromUtf8(const std::string& text) { return icu::UnicodeString::fromUTF8(text); }

// ICU formatters are costly to make and not safe to share between threads:
// each thread keeps its own, one per locale.
template <typename Formatter, typename Make>
Formatter* cachedPerThread(const std::string& locale, Make make)
{
    // Each formatter type and calling lambda has its own map. A failed make is stored as null, so
    // that thread does not try the locale again. The map keeps ownership, and since later calls
    // get the same object, callers must not change its settings.
    thread_local std::map<std::string, std::unique_ptr<Formatter>> cache;
    auto it = cache.find(locale);
    if (it == cache.end())
        it = cache.emplace(locale, make()).first;
    return it->second.get();
}

std::unique_ptr<icu::NumberFormat> makeDecimalFormat(const std::string& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status))
        return nullptr;
    format->setGroupingUsed(true);
    return format;
}

std::unique_ptr<icu::RuleBasedNumberFormat> makeOrdinalFormat(const std::string& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::RuleBasedNumberFormat>(icu::URBNF_ORDINAL, icu::Locale(locale.c_str()), status);
    return U_FAILURE(status) ? nullptr : std::move(format);
}

bool hasRuleSet(const icu::RuleBasedNumberFormat& format, const icu::UnicodeString& name)
{
    for (int32_t i = 0; i < format.getNumberOfRuleSetNames(); ++i) {
        if (format.getRuleSetName(i) == name)
            return true;
    }
    return false;
}

std::unique_ptr<icu::SimpleDateFormat> makeDateFormat(const std::string& pattern, const std::string& locale,
                                                      const std::string& timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(fromUtf8(pattern), icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status))
        return nullptr;
    // An unknown id gives ICU's "Etc/Unknown", which behaves as UTC.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(fromUtf8(timeZone)));
    return format;
}

// The runs of ASCII digits of a text, as numbers ("05-3-2007" -> 5, 3, 2007).
std::vector<long long> numbersIn(const std::string& text)
{
    std::vector<long long> numbers;
    bool inRun = false;
    for (char c : text) {
        if (c < '0' || c > '9') {
            inRun = false;
            continue;
        }
        // Starting a run at 0 makes leading zeros vanish, so "05" and "5" compare equal in
        // parseDate.
        if (!inRun)
            numbers.push_back(0);
        inRun = true;
        long long& last = numbers.back();
        // Digits are ignored once the value has passed 10^11, so the largest possible result is
        // 1,000,000,000,009.
        last = last > 100000000000LL ? last : last * 10 + (c - '0'); // no overflow on long runs
    }
    return numbers;
}

} // namespace

std::string groupedDecimal(int64_t value, const std::string& locale)
{
    auto* format = cachedPerThread<icu::NumberFormat>(locale, [&] { return makeDecimalFormat(locale); });
    if (!format)
        return std::to_string(value);
    icu::UnicodeString out;
    format->format(value, out);
    return toUtf8(out);
}

std::string groupedDecimal(double value, const std::string& locale, int maxFractionDigits)
{
    // Not taken from the cache: the digit limit set below would stick to the shared formatter and
    // show up in later calls.
    auto format = makeDecimalFormat(locale);
    if (!format)
        return std::to_string(value);
    // A negative limit counts as 0. With a limit of 2, 1234.567 reads "1,234.57" in English.
    format->setMaximumFractionDigits(maxFractionDigits < 0 ? 0 : maxFractionDigits);
    icu::UnicodeString out;
    format->format(value, out);
    return toUtf8(out);
}

std::string currency(double amount, const std::string& locale, const std::string& currencyCode)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createCurrencyInstance(icu::Locale(locale.c_str()), status));
    if (U_FAILURE(status) || !format)
        return groupedDecimal(amount, locale) + " " + currencyCode;
    // With an empty code the formatter keeps the currency of the locale's own region.
    if (!currencyCode.empty()) {
        icu::UnicodeString code = icu::UnicodeString::fromUTF8(currencyCode);
        // setCurrency reads a null-terminated UTF-16 code, which a UnicodeString's plain buffer
        // does not promise.
        format->setCurrency(code.getTerminatedBuffer(), status);
        if (U_FAILURE(status))
            return groupedDecimal(amount, locale) + " " + currencyCode;
    }
    icu::UnicodeString out;
    format->format(amount, out);
    return toUtf8(out);
}

std::string ordinal(int64_t value, Gender gender, const std::string& locale)
{
    auto* format = cachedPerThread<icu::RuleBasedNumberFormat>(locale, [&] { return makeOrdinalFormat(locale); });
    if (!format)
        return std::to_string(value);

    // Not every locale has rule sets by gender. The neutral set comes next, which in English makes
    // 3 "3rd", and plain digits are the last resort.
    icu::UnicodeString ruleSet(gender == Gender::Feminine ? u"%digits-ordinal-feminine" : u"%digits-ordinal-masculine");
    if (!hasRuleSet(*format, ruleSet))
        ruleSet = u"%digits-ordinal";
    if (!hasRuleSet(*format, ruleSet))
        return std::to_string(value);

    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    icu::FieldPosition position;
    format->format(value, ruleSet, out, position, status);
    return U_FAILURE(status) || out.isEmpty() ? std::to_string(value) : toUtf8(out);
}

std::string ordinalIndicator(int64_t value, Gender gender, const std::string& locale)
{
    const std::string text = ordinal(value, gender, locale);
    // Keeps what follows the last ASCII digit: "3rd" gives "rd". Plain digits give an empty
    // string, as does text without ASCII digits.
    const auto lastDigit = text.find_last_of("0123456789");
    return lastDigit == std::string::npos ? std::string() : text.substr(lastDigit + 1);
}

std::string uppercase(const std::string& text, const std::string& locale)
{
    icu::UnicodeString unicode = fromUtf8(text);
    // The locale matters, as Turkish "i" becomes a dotted capital. The text can also grow: "ß"
    // becomes "SS".
    unicode.toUpper(icu::Locale(locale.c_str()));
    return toUtf8(unicode);
}

std::string lowercase(const std::string& text)
{
    icu::UnicodeString unicode = fromUtf8(text);
    // The root locale gives the same result for every user: "I" becomes "i", even where Turkish
    // rules would give a dotless letter.
    unicode.toLower(icu::Locale::getRoot());
    return toUtf8(unicode);
}

int compareCaseInsensitive(const std::string& text, const std::string& other, const std::string& locale)
{
    // The locale picks the sorting rules, and an empty one means the root order. "jose" and "JOSE"
    // compare equal, "jose" and "josé" do not.
    icu::Collator* collator = cachedPerThread<icu::Collator>(locale, [&locale]() -> std::unique_ptr<icu::Collator> {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale where = locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str());
        std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(where, status));
        if (U_FAILURE(status))
            return nullptr;
        // Secondary strength tells accents apart but not case.
        made->setStrength(icu::Collator::SECONDARY);
        return made;
    });
    // The byte comparison does tell case apart and may return numbers other than -1, 0 and 1, so
    // only the sign of the result carries meaning.
    if (!collator)
        return text.compare(other);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator->compareUTF8(text, other, status);
    if (U_FAILURE(status))
        return text.compare(other);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string formatDate(double seconds, const std::string& pattern, const std::string& locale,
                       const std::string& timeZone)
{
    auto format = makeDateFormat(pattern, locale, timeZone);
    if (!format)
        return std::string();
    icu::UnicodeString out;
    // ICU dates count milliseconds since the epoch, so 1.5 seconds become 1500.
    format->format(static_cast<UDate>(seconds * kMillisPerSecond), out);
    return toUtf8(out);
}

std::optional<double> parseDate(const std::string& text, const std::string& pattern, const std::string& locale,
                                const std::string& timeZone)
{
    auto format = makeDateFormat(pattern, locale, timeZone);
    if (!format)
        return std::nullopt;
    // ICU's strict mode refuses "5-3-2007" for "dd-MM-yyyy", which the game
    // builds with "%d-%d-%d". Parse leniently about widths but not about
    // literals or other patterns, then refuse dates that only exist by
    // rolling over ("31-02") or by a sign ("01--03").
    format->setLenient(true);
    UErrorCode status = U_ZERO_ERROR;
    format->setBooleanAttribute(UDAT_PARSE_PARTIAL_LITERAL_MATCH, false, status);
    format->setBooleanAttribute(UDAT_PARSE_MULTIPLE_PATTERNS_FOR_MATCH, false, status);
    if (U_FAILURE(status))
        return std::nullopt;

    icu::UnicodeString unicode = fromUtf8(text);
    icu::ParsePosition position(0);
    UDate date = format->parse(unicode, position);
    // The whole text must be used up, so trailing characters are refused. Both numbers count
    // UTF-16 units.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length())
        return std::nullopt;
    icu::UnicodeString written;
    format->format(date, written);
    // Writing the date back exposes a rollover. For "dd-MM-yyyy", "31-02-2007" comes back as
    // "03-03-2007", and 3, 3, 2007 differs from 31, 2, 2007. "5-3-2007" comes back as
    // "05-03-2007", whose numbers match.
    if (numbersIn(toUtf8(written)) != numbersIn(text))
        return std::nullopt;
    return date / kMillisPerSecond;
}

int daysBetween(double from, double to, const std::string& timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the time zone.
    icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(fromUtf8(timeZone)), status);
    if (U_FAILURE(status))
        return 0;
    // The Julian day number counts local calendar days, whatever their length.
    calendar.setTime(from * kMillisPerSecond, status);
    // Times of 23:30 and 00:30 the next day are one day apart, though only an hour passes. The
    // result is negative when `to` falls on an earlier day.
    int32_t fromDay = calendar.get(UCAL_JULIAN_DAY, status);
    calendar.setTime(to * kMillisPerSecond, status);
    int32_t toDay = calendar.get(UCAL_JULIAN_DAY, status);
    // ICU calls do nothing once the status holds a failure, so one check covers all four.
    return U_FAILURE(status) ? 0 : toDay - fromDay;
}

std::string systemTimeZone()
{
    // The caller owns the detected zone. This asks the host itself, not ICU's default zone, which
    // a program can change.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    return toUtf8(id);
}

} // namespace base::format
