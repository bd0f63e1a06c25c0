/*
 * Turns loosely typed JSON records into plain values, with a default where the type does not fit.
 * Each keyed reader goes through one shared lookup and, for numbers and texts, hands what it finds
 * to the value reader of the same kind, which branches on the JSON type. Texts are read by prefix
 * parsers and floating numbers by a saturating conversion, so an integer out of range ends at the
 * nearest limit. The list and record readers reshape a value instead of converting it.
 */
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace VSMSafeAccess {
namespace {

// The pointer leads into dict, so it holds only while dict lives unmodified. A key stored with
// JSON null gives a pointer to that null; nullptr means that the key is absent or dict is not an
// object.
const Json* valueForKey(const Json& dict, std::string_view key)
{
    if (!dict.is_object())
        return nullptr;
    auto it = dict.find(key);
    if (it == dict.end())
        return nullptr;
    return &*it;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipLeadingSpace(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// The leading decimal integer of a text ("12abc" is 12, "abc" is 0), clamped
// to the 64-bit range as the platform's text readers do.
std::int64_t leadingInteger(std::string_view text)
{
    text = skipLeadingSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        int digit = c - '0';
        // Negative values are built downwards because the minimum has no positive counterpart in
        // 64 bits. The limit is tested before multiplying, since signed overflow is undefined. At
        // 922337203685477580 a digit 7 still fits and gives the maximum; a digit 8 lowers the
        // bound to 922337203685477579, so the maximum is returned at once.
        if (negative) {
            if (value < (min + digit) / 10)
                return min;
            value = value * 10 - digit;
        } else {
            if (value > (max - digit) / 10)
                return max;
            value = value * 10 + digit;
        }
    }
    return value;
}

float leadingFloat(std::string_view text)
{
    text = skipLeadingSpace(text);
    // std::from_chars accepts a leading minus but no plus, so the plus has to go first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    // Only a digit or a decimal point may start a number: no "inf" or "nan".
    if (digits.empty() || !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.'))
        return 0.0f;
    float value = 0.0f;
    // Parses the longest numeric prefix whatever the C locale, so "1.5abc" gives 1.5. A lone "."
    // or a value out of float range, such as "1e99", sets an error and ends as 0.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc())
        return 0.0f;
    return value;
}

// A double converted to an integer type saturates instead of overflowing.
template <typename Int>
Int saturatingFromDouble(double value)
{
    // For 64 bits the maximum is not representable as a double and rounds up to 2^63. The test
    // below must therefore be >=, or 2^63 itself would reach the cast, which is undefined there.
    constexpr double max = static_cast<double>(std::numeric_limits<Int>::max());
    constexpr double min = static_cast<double>(std::numeric_limits<Int>::min());
    // NaN compares false with both limits and would otherwise fall through to the cast.
    if (std::isnan(value))
        return 0;
    if (value >= max)
        return std::numeric_limits<Int>::max();
    if (value <= min)
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

std::int64_t numberAsInt64(const Json& number)
{
    if (number.is_number_float())
        return saturatingFromDouble<std::int64_t>(number.get<double>());
    // Unsigned storage can hold values above the signed maximum, so 9223372036854775808 is clamped
    // to 9223372036854775807 instead of turning negative.
    if (number.is_number_unsigned()) {
        const std::uint64_t value = number.get<std::uint64_t>();
        constexpr auto max = std::numeric_limits<std::int64_t>::max();
        return value > std::uint64_t(max) ? max : static_cast<std::int64_t>(value);
    }
    return number.get<std::int64_t>();
}

} // namespace

std::int32_t vsm_intValue(const Json& value)
{
    if (value.is_string()) {
        // Parsed in 64 bits first, then clamped: "4294967296" gives 2147483647. Rounding in the
        // double cannot matter, as it starts far beyond the 32-bit range.
        std::int64_t parsed = leadingInteger(value.get_ref<const std::string&>());
        return saturatingFromDouble<std::int32_t>(static_cast<double>(parsed));
    }
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_float())
        return saturatingFromDouble<std::int32_t>(value.get<double>());
    if (value.is_number()) {
        // Beyond 32 bits the nearest end of the range: the low 32 bits of
        // 4294967296 would read as 0, which a status takes for success.
        const std::int64_t number = numberAsInt64(value);
        constexpr auto max = std::numeric_limits<std::int32_t>::max();
        constexpr auto min = std::numeric_limits<std::int32_t>::min();
        return number > max ? max : number < min ? min : static_cast<std::int32_t>(number);
    }
    return 0;
}

std::int64_t vsm_longlongIntValue(const Json& value)
{
    if (value.is_string())
        return leadingInteger(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number())
        return numberAsInt64(value);
    return 0;
}

float vsm_floatValue(const Json& value)
{
    if (value.is_string())
        return leadingFloat(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return value.get<bool>() ? 1.0f : 0.0f;
    if (value.is_number())
        return value.get<float>();
    return 0.0f;
}

std::optional<std::string> vsm_stringValue(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // Goes through the integer reader, so 3.7 becomes "3" and true becomes "1".
    if (value.is_number() || value.is_boolean())
        return std::to_string(vsm_longlongIntValue(value));
    return std::nullopt;
}

std::int32_t vsm_intForKey(const Json& dict, std::string_view key)
{
    const Json* value = valueForKey(dict, key);
    return value ? vsm_intValue(*value) : 0;
}

std::int64_t vsm_longlongIntForKey(const Json& dict, std::string_view key)
{
    const Json* value = valueForKey(dict, key);
    return value ? vsm_longlongIntValue(*value) : 0;
}

float vsm_floatForKey(const Json& dict, std::string_view key)
{
    const Json* value = valueForKey(dict, key);
    return value ? vsm_floatValue(*value) : 0.0f;
}

std::optional<std::string> vsm_stringForKey(const Json& dict, std::string_view key)
{
    const Json* value = valueForKey(dict, key);
    return value ? vsm_stringValue(*value) : std::nullopt;
}

Json vsm_arrayValueForKey(const Json& dict, std::string_view key)
{
    const Json* value = valueForKey(dict, key);
    // The returned nullptr converts to JSON null, not to an empty list, so callers can tell a
    // missing value from a stored [].
    if (!value || value->is_null())
        return nullptr;
    if (value->is_array())
        return *value;
    return Json::array({*value});
}

Json vsm_dictValueForKey(const Json& dict, std::string_view key) { return vsm_dictRefForKey(dict, key); }

// The reference may point inside dict, so dict must outlive it and must not be a temporary.
const Json& vsm_dictRefForKey(const Json& dict, std::string_view key)
{
    // A miss needs an object to refer to after the call returns. This null is not an object
    // either, so a further keyed read on it finds nothing.
    static const Json none;
    const Json* value = valueForKey(dict, key);
    if (!value)
        return none;
    if (value->is_object())
        return *value;
    if (value->is_array() && !value->empty() && value->front().is_object())
        return value->front();
    return none;
}

} // namespace VSMSafeAccess
