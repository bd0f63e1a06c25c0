#pragma once

#include "platform/base/Json.h"
#include "platform/base/Random.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

// Element access on lists: std::vector and JSON arrays alike (a JSON value
// that is not an array reads as an empty list). "No element" is nullopt.
namespace VSMObjectAccess {

// The weighted choice over running totals scaled to 100000, for a given
// random number `r` (see vsm_randomObjectUsingFastWeights). nullopt when there
// are no weights or their sum is not a positive finite number.
std::optional<std::size_t> vsm_indexUsingFastWeights(std::span<const float> weights, std::uint32_t r);

namespace detail {
template <typename List>
std::size_t count(const List& list)
{
    if constexpr (std::is_same_v<List, Json>)
        return list.is_array() ? list.size() : 0;
    else
        return list.size();
}
} // namespace detail

template <typename List>
std::optional<typename List::value_type> vsm_firstObject(const List& list)
{
    if (detail::count(list) == 0)
        return std::nullopt;
    return list[0];
}

template <typename List>
std::optional<typename List::value_type> vsm_randomObject(const List& list)
{
    std::size_t n = detail::count(list);
    if (n == 0)
        return std::nullopt;
    return list[base::randomUniform(static_cast<std::uint32_t>(n))];
}

// One weight per element; nullopt for an empty list, a non-positive sum, or
// fewer weights than elements.
template <typename List>
std::optional<typename List::value_type> vsm_randomObjectUsingFastWeights(const List& list, std::span<const float> weights)
{
    std::size_t n = detail::count(list);
    if (weights.size() < n)
        return std::nullopt;
    auto index = vsm_indexUsingFastWeights(weights.first(n), base::randomUniform(UINT32_MAX));
    if (!index)
        return std::nullopt;
    return list[*index];
}

// The weights as a list of numbers (a JSON array, or anything the float
// reader accepts: numeric texts too); see vsm_randomObjectUsingFastWeights.
std::vector<float> floatWeights(const Json& weights, std::size_t count);

template <typename List>
std::optional<typename List::value_type> vsm_randomObjectUsingWeights(const List& list, const Json& weights)
{
    std::vector<float> values = floatWeights(weights, detail::count(list));
    return vsm_randomObjectUsingFastWeights(list, std::span<const float>(values));
}

} // namespace VSMObjectAccess
