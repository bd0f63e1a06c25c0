/*
 * Turns the text of a Set-Cookie header into a Cookie, or rejects it. parseSetCookie() reads the
 * request URL, splits off the name and value, then walks the attributes and collects them before
 * it decides on expiry, path and domain, so their order in the header does not matter between
 * different attributes. Expires goes through parseCookieDate(), which sorts loose tokens into
 * time, day, month and year and converts them to epoch seconds. The functions share no state; the
 * host and the Domain attribute are both lower-cased before domainMatches() compares them exactly.
 */
#include "platform/net/SetCookie.h"
#include "platform/base/AsciiCase.h"

#include "platform/net/Url.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>

namespace net {
namespace {

// A Max-Age too large to read means "keep it": a hundred years.
constexpr double kFarFutureSeconds = 100.0 * 365 * 86400;

std::string_view trimSpacesAndTabs(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A rough test: a leading bracket marks IPv6, as Url keeps the brackets in its host, and anything
// made of digits and dots alone counts as IPv4, even "1.2".
bool isIpAddress(std::string_view host)
{
    if (host.starts_with("["))
        return true;
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

// The colon (0x3A) is left out so that "07:28:00" stays one token, while the hyphen is in, so
// "21-Oct-15" falls into three.
bool isDateDelimiter(unsigned char c)
{
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// 1 to `maxDigits` digits at the start of `token`, and the count read.
std::size_t leadingNumber(std::string_view token, std::size_t maxDigits, int& value)
{
    std::size_t digits = 0;
    while (digits < token.size() && std::isdigit(static_cast<unsigned char>(token[digits])))
        ++digits;
    // A longer run of digits is refused, not cut short: with a limit of 2, "2015" gives 0 and
    // cannot pass for day 20.
    if (digits == 0 || digits > maxDigits)
        return 0;
    std::from_chars(token.data(), token.data() + digits, value);
    return digits;
}

// Text after the seconds is ignored. A failed call may leave parts written, as "21" sets the hour
// before the missing colon is noticed; a later success overwrites all three.
bool parseTime(std::string_view token, int& hour, int& minute, int& second)
{
    std::array<int*, 3> parts{&hour, &minute, &second};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::size_t used = leadingNumber(token, 2, *parts[i]);
        if (!used)
            return false;
        token.remove_prefix(used);
        if (i < 2) {
            if (token.empty() || token.front() != ':')
                return false;
            token.remove_prefix(1);
        }
    }
    return true;
}

// Compares the first three letters only, so "October" gives 10 as "Oct" does; 0 means no month.
int monthOf(std::string_view token)
{
    static constexpr std::array<std::string_view, 12> names{"jan", "feb", "mar", "apr", "may", "jun",
                                                            "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3)
        return 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (base::equalsIgnoringAsciiCase(token.substr(0, 3), names[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Days from 1970-01-01 to the civil date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years are counted from March, which puts the leap day last. For 2015-10-21 the era is 5, the
    // year of the era 15, the day of the year 234 and the day of the era 5712, so the result is
    // 730485 + 5712 - 719468 = 16729.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

} // namespace

std::optional<double> parseCookieDate(std::string_view text)
{
    bool haveTime = false, haveDay = false, haveMonth = false, haveYear = false;
    int hour = 0, minute = 0, second = 0, day = 0, month = 0, year = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDateDelimiter(static_cast<unsigned char>(text[i])))
            ++i;
        std::size_t start = i;
        while (i < text.size() && !isDateDelimiter(static_cast<unsigned char>(text[i])))
            ++i;
        std::string_view token = text.substr(start, i - start);
        // Delimiters at the end of the text leave an empty last token.
        if (token.empty())
            continue;
        int number = 0;
        std::size_t digits = 0;
        // Each token fills the first part still open that it fits, so the order of these tests
        // matters. In "21-Oct-15" the day takes 21, and 15 goes to the year because the day is
        // already set. Tokens that fit nothing, such as "Wed" and "GMT", are skipped.
        if (!haveTime && parseTime(token, hour, minute, second)) {
            haveTime = true;
        } else if (!haveDay && (digits = leadingNumber(token, 2, number)) && digits == token.size()) {
            haveDay = true;
            day = number;
        } else if (!haveMonth && monthOf(token)) {
            haveMonth = true;
            month = monthOf(token);
        } else if (!haveYear && (digits = leadingNumber(token, 4, number)) >= 2 && digits == token.size()) {
            haveYear = true;
            year = number;
        }
    }
    if (!haveTime || !haveDay || !haveMonth || !haveYear)
        return std::nullopt;
    // Two-digit years: 94 becomes 1994 and 15 becomes 2015. Values from 100 to 1600 stay as they
    // are and fail the next check.
    if (year >= 70 && year <= 99)
        year += 1900;
    else if (year >= 0 && year <= 69)
        year += 2000;
    // The month needs no check here: haveMonth means monthOf() gave 1 to 12, which daysInMonth()
    // relies on.
    if (year < 1601 || hour > 23 || minute > 59 || second > 59 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // For 2015-10-21 07:28:00 this is 16729 * 86400 + 26880 = 1445412480.
    return static_cast<double>(days * 86400 + hour * 3600 + minute * 60 + second);
}

bool domainMatches(std::string_view host, std::string_view domain)
{
    if (host == domain)
        return true;
    if (isIpAddress(host) || domain.empty() || host.size() <= domain.size())
        return false;
    // The dot before the suffix keeps "badexample.com" from matching "example.com". The size check
    // above guarantees that this index exists.
    return host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

std::string defaultCookiePath(std::string_view requestPath)
{
    if (!requestPath.starts_with("/"))
        return "/";
    auto lastSlash = requestPath.rfind('/');
    // "/a/b" gives "/a", "/a/" gives "/a", and "/a" gives "/".
    return lastSlash == 0 ? "/" : std::string(requestPath.substr(0, lastSlash));
}

std::optional<Cookie> parseSetCookie(std::string_view value, std::string_view requestUrl, double now)
{
    auto url = Url::parse(requestUrl);
    if (!url)
        return std::nullopt;
    auto semicolon = value.find(';');
    std::string_view pair = value.substr(0, semicolon);
    std::string_view attributes = semicolon == std::string_view::npos ? std::string_view{} : value.substr(semicolon + 1);
    // Split at the first "=", so "a=b=c" is the name "a" with the value "b=c".
    auto equals = pair.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    Cookie cookie;
    cookie.name = std::string(trimSpacesAndTabs(pair.substr(0, equals)));
    cookie.value = std::string(trimSpacesAndTabs(pair.substr(equals + 1)));
    if (cookie.name.empty())
        return std::nullopt;
    cookie.creationTime = now;

    std::optional<double> expires, maxAgeExpiry;
    std::optional<std::string> domainAttribute;
    // When an attribute is repeated, the last usable one wins; an unreadable date or number leaves
    // the earlier result in place. Unknown names and empty pieces between semicolons are passed
    // over.
    while (!attributes.empty()) {
        auto next = attributes.find(';');
        std::string_view attribute = attributes.substr(0, next);
        attributes = next == std::string_view::npos ? std::string_view{} : attributes.substr(next + 1);
        auto eq = attribute.find('=');
        std::string_view name = trimSpacesAndTabs(attribute.substr(0, eq));
        std::string_view argument = eq == std::string_view::npos ? std::string_view{} : trimSpacesAndTabs(attribute.substr(eq + 1));
        if (base::equalsIgnoringAsciiCase(name, "expires")) {
            if (auto date = parseCookieDate(argument))
                expires = date;
        } else if (base::equalsIgnoringAsciiCase(name, "max-age")) {
            long long seconds = 0;
            auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
            // The whole argument must be a number, so "10x" is ignored. Zero and negative ages
            // become 0.0, the epoch itself, which makes the cookie long expired.
            if (error == std::errc() && end == argument.data() + argument.size() && !argument.empty())
                maxAgeExpiry = seconds <= 0 ? 0.0 : now + static_cast<double>(seconds);
            else if (error == std::errc::result_out_of_range)
                maxAgeExpiry = argument.starts_with("-") ? 0.0 : now + kFarFutureSeconds;
        } else if (base::equalsIgnoringAsciiCase(name, "domain")) {
            if (!argument.empty()) {
                // One leading dot is dropped: ".Example.com" is stored as "example.com".
                std::string_view domain = argument.starts_with(".") ? argument.substr(1) : argument;
                if (!domain.empty())
                    domainAttribute = base::asciiLowered(domain);
            }
        } else if (base::equalsIgnoringAsciiCase(name, "path")) {
            // A Path that does not start with "/" is ignored, which leaves an earlier one or the
            // default below.
            if (argument.starts_with("/"))
                cookie.path = std::string(argument);
        } else if (base::equalsIgnoringAsciiCase(name, "secure")) {
            cookie.secure = true;
        } else if (base::equalsIgnoringAsciiCase(name, "httponly")) {
            cookie.httpOnly = true;
        }
    }
    // Max-Age beats Expires wherever each stands in the header; with neither, the date stays
    // unset.
    cookie.expiresDate = maxAgeExpiry ? maxAgeExpiry : expires;
    if (cookie.path.empty())
        cookie.path = defaultCookiePath(url->path);

    // A Domain equal to the host skips the checks below, so "localhost" is accepted from localhost
    // although it has no dot. It still clears hostOnly, unlike a missing Domain.
    if (domainAttribute && *domainAttribute != url->host) {
        // A Domain must cover the host and be more than a bare top-level name.
        if (!domainMatches(url->host, *domainAttribute) || domainAttribute->find('.') == std::string::npos)
            return std::nullopt;
        cookie.domain = *domainAttribute;
        cookie.hostOnly = false;
    } else {
        cookie.domain = url->host;
        cookie.hostOnly = !domainAttribute;
    }
    if (cookie.secure && !url->isSecure())
        return std::nullopt;
    return cookie;
}

} // namespace net
