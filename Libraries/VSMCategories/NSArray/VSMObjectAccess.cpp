#include "Libraries/VSMCategories/NSArray/VSMObjectAccess.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace VSMObjectAccess {

// Running totals of the normalised weights scaled to 100000, in single
// precision; r is reduced modulo the last total and the first index whose
// running total reaches r (less than one below counts) wins.
std::optional<std::size_t> vsm_indexUsingFastWeights(std::span<const float> weights, std::uint32_t r)
{
    std::size_t n = weights.size();
    if (n == 0)
        return std::nullopt;
    float total = 0.0f;
    for (float weight : weights)
        total += weight;
    if (!(total > 0.0f) || !std::isfinite(total))
        return std::nullopt;

    std::vector<float> runningTotals(n);
    float running = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        running += (weights[i] / total) * 100000.0f;
        runningTotals[i] = running;
    }
    // Negative weights can pull the last total below one; without this the
    // modulo below would divide by zero.
    if (!(runningTotals[n - 1] >= 1.0f) || runningTotals[n - 1] > 4294967295.0f)
        return std::nullopt;
    auto modulus = static_cast<std::uint32_t>(runningTotals[n - 1]);
    r %= modulus;

    long long best = std::numeric_limits<std::int32_t>::max();
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Truncated toward zero, so a total less than one below r counts too.
        auto difference = static_cast<long long>(runningTotals[i] - static_cast<float>(r));
        if (difference >= 0 && difference < best) {
            best = difference;
            chosen = i;
        }
    }
    return chosen;
}

std::vector<float> floatWeights(const Json& weights, std::size_t count)
{
    std::vector<float> values;
    if (!weights.is_array())
        return values;
    std::size_t available = std::min(count, weights.size());
    values.reserve(available);
    for (std::size_t i = 0; i < available; ++i)
        values.push_back(VSMSafeAccess::vsm_floatValue(weights[i]));
    return values;
}

} // namespace VSMObjectAccess
