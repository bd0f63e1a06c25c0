#pragma once

#include <string>

namespace base {

// A new random (version 4) UUID as upper-case text, 8-4-4-4-12 hex digits.
std::string makeUuidString();

} // namespace base
