/*
 * Returns texts the build supplies as macros, fixed when this code is compiled.
 */
#include "platform/base/MainBundle.h"

namespace base {

std::string MainBundle::displayName() { return KOLVANE_DISPLAY_NAME; }

std::string MainBundle::executable() { return KOLVANE_EXECUTABLE; }

std::string MainBundle::version() { return KOLVANE_VERSION; }

} // namespace base
