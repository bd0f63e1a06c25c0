/*
 * Decodes the text of a link and picks one of two things out of it by plain substring search: a
 * partner code or a newspaper action number. The presence of "fb" decides between them, so no link
 * can yield both. Decoded bytes are checked as strict UTF-8 before they are returned, and numbers
 * are read by a small parser that clamps instead of overflowing.
 */
#include "app/OpenedLinks.h"

#include "platform/base/PercentEscaping.h"

#include <climits>
#include <cstdint>

namespace OpenedLinks {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool isUtf8(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[k]);
        int follow = 0;
        std::uint32_t point = 0;
        if (byte < 0x80) {
            ++k;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            // The lead byte tells how many continuation bytes follow, and its remaining low bits
            // start the code point.
            follow = 1;
            point = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            follow = 2;
            point = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            follow = 3;
            point = byte & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text: E2 82 alone needs index 2, but the
        // size is 2.
        if (k + follow >= text.size())
            return false;
        for (int f = 1; f <= follow; ++f) {
            const auto next = static_cast<std::uint8_t>(text[k + f]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past the last one.
        static constexpr std::uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (point < kLeast[follow] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return false;
        k += follow + 1;
    }
    return true;
}

// The leading integer of a text as a number reader takes it: blanks, a
// sign, digits; anything else ends it.
int leadingInt(std::string_view text)
{
    std::size_t k = 0;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\n'))
        ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-'))
        negative = text[k++] == '-';
    long long value = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
        value = value * 10 + (text[k] - '0');
        // Stopping here keeps `value` far from overflowing long long, however many digits follow.
        // The limit is one above INT_MAX so that "-2147483648" is still read exactly;
        // "99999999999" stops after ten digits and is clamped to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

std::optional<std::string> stringByDecodingURLFormatFromString(std::string_view link)
{
    std::string decoded = base::percentDecode(link, true);
    if (!isUtf8(decoded))
        return std::nullopt;
    return decoded;
}

std::optional<std::string> partnerCode(std::string_view link)
{
    if (!contains(link, "fb"))
        return std::nullopt;
    const auto start = link.find(kFanCodePrefix);
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view code = link.substr(start + kFanCodePrefix.size());
    // Without a "?" find gives npos, and substr then takes the whole rest. A prefix with nothing
    // after it gives an empty code, not nullopt.
    return std::string(code.substr(0, code.find('?')));
}

std::optional<int> newspaperAction(std::string_view link)
{
    if (contains(link, "fb"))
        return std::nullopt;
    const auto start = link.find(kNewspaperPrefix);
    if (start == std::string_view::npos)
        return std::nullopt;
    return leadingInt(link.substr(start + kNewspaperPrefix.size()));
}

} // namespace OpenedLinks
