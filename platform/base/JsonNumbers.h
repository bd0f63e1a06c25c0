#pragma once

#include "platform/base/Json.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace base {

// A whole number that T holds exactly; nullopt for a number beyond T's
// range (never wrapped into it), a fraction, or any other value. For numbers
// from outside, where nlohmann's get<T>() would wrap an integer and leave a
// fraction beyond the range undefined.
template <std::integral T>
std::optional<T> exactInteger(const Json& value) noexcept
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return std::in_range<T>(number) ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace base
