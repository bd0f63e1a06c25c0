#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Display forms of numbers and dates.
namespace VSMFormat {

// Parses `text` with the shared decimal formatter of the current locale and
// formats the number again with it: "1234567" is "1,234,567" in English and
// "1.234.567" in Spanish. Empty when the text is not a number.
std::string vsm_decimalFormatted(std::string_view text);

// The display form of every amount of cash, shields and points.
std::string vsm_stringWithDecimalFormatFromInt(std::int64_t value);

// `seconds` since 1970 in the device's time zone, written with the date
// pattern (ICU/Unicode pattern syntax) in the "en_US" locale.
std::string vsm_stringWithTimeInterval(std::int32_t seconds, std::string_view dateFormat);

} // namespace VSMFormat
