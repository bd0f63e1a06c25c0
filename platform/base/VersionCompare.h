#pragma once

#include <string_view>

namespace base {

// Compares dotted version texts part by part by their numeric value:
// "6.0" < "10.2", "1.10" > "1.9", and missing parts count as 0, so "1.2" ==
// "1.2.0". Within a part, the leading digits compare as a number (of any
// length) and whatever follows them compares as text ("1.0b2" < "1.0b3").
// Returns -1, 0 or 1.
int compareVersions(std::string_view a, std::string_view b);

} // namespace base
