#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace base {

// Narrowing that clamps instead of overflowing: values that arrive from
// outside (server numbers, configuration) may be anywhere in their range.
inline std::int32_t saturatingInt(std::int64_t value)
{
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    return value < min ? min : value > max ? max : static_cast<std::int32_t>(value);
}

// Truncates toward zero; NaN gives 0.
inline std::int64_t saturatingInt64(double value)
{
    constexpr double max = 9223372036854775807.0; // 2^63, not representable: compared with >=
    if (std::isnan(value))
        return 0;
    if (value >= max)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -max)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

inline std::int32_t saturatingInt(double value) { return saturatingInt(saturatingInt64(value)); }

} // namespace base
