#pragma once

#include <string>
#include <string_view>

// Percent escaping of text for URLs and form bodies.
namespace base {

// The characters RFC 3986 never needs escaped besides letters and digits.
inline constexpr std::string_view kUnreservedCharacters = "-._~";

// ASCII letters, digits and the characters of `keep` stay as they are; every
// other byte of the UTF-8 text becomes "%XX" (upper-case hex), so a space is
// "%20", never "+".
std::string percentEscape(std::string_view text, std::string_view keep = kUnreservedCharacters);

// Turns each "%XX" back into its byte; with `plusAsSpace` every "+" becomes a
// space first (form encoding). A "%" not followed by two hex digits is kept
// as it stands. The result holds whatever bytes were escaped.
std::string percentDecode(std::string_view text, bool plusAsSpace = false);

} // namespace base
