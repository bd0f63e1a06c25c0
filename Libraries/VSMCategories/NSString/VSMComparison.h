#pragma once

#include <compare>
#include <string_view>

namespace VSMComparison {

// Compares two texts with runs of digits ordered by their value ("9" before
// "10", "a2" before "a10"); everything else compares byte by byte.
std::strong_ordering vsm_compareByIntValue(std::string_view text, std::string_view other);

} // namespace VSMComparison
