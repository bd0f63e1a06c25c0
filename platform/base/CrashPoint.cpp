/*
 * Kills the process at a point named by an environment variable.
 */
#include "platform/base/CrashPoint.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace base {

void crashPoint(std::string_view name)
{
    const char* wanted = std::getenv(kCrashPointVariable);
    if (!wanted || name != wanted)
        return;
    // SIGKILL flushes nothing, so the line bypasses stdio buffers.
    const std::string line = "[CrashPoint] " + std::string(name) + "\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    ::kill(::getpid(), SIGKILL);
}

} // namespace base
