#pragma once

#include <chrono>

namespace base {

// A span of time on the run loop's clock, in (fractional) seconds. Integer
// chrono spans convert to it: `using namespace std::chrono_literals;` lets a
// delay read `500ms` or `2s`.
using Duration = std::chrono::duration<double>;

} // namespace base
