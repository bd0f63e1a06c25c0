#pragma once

#include <string>

namespace shell {

class ScriptCommands;

// check-layout NAME [LIST] [all]: the window's views as the player sees them
// now, once the pictures they fetch have come, must pass the layout check
// (LayoutCheck.h), its rules up to how texts read, or, with "all", every
// rule; faults listed in LIST (see LayoutExceptions.h) as "live:NAME" on this
// device are let stand, and the line fails with each other fault.
void addLayoutCheck(ScriptCommands& commands);

// "phone", "phone-wide" or "tablet": the main screen's device kind as the
// lists of layout exceptions and the scripts' "on" lines name it.
std::string layoutDeviceName();

} // namespace shell
