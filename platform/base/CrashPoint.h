#pragma once

#include <string_view>

namespace base {

// The environment variable that names the one crash point a run stops at.
inline constexpr const char* kCrashPointVariable = "KOLVANE_CRASH_POINT";

// A place where the process may die at the worst moment: when the
// environment variable KOLVANE_CRASH_POINT names `name`, the process kills
// itself with SIGKILL here (no clean-up, no saved defaults), as a power cut
// or the system would. Unset, it does nothing. Tests of what survives a crash
// name the point; nothing else ever sets the variable.
void crashPoint(std::string_view name);

} // namespace base
