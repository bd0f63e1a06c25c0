#pragma once

#include "app/LaunchOptions.h"
#include "platform/shell/ShellOptions.h"

// How the shell shows the program started with `options`: in a window when
// `display` (there is a display and no --headless), at --scale pixels a
// point; without a window, a screenshot in the data folder unless one is
// asked elsewhere.
shell::ShellOptions shellOptionsForLaunch(const LaunchOptions& options, bool display);
