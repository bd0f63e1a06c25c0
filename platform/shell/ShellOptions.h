#pragma once

#include "platform/device/DeviceKind.h"

#include <filesystem>
#include <optional>
#include <string>

namespace shell {

using device::DeviceKind;
using device::deviceKindFromName;
using device::deviceKindName;

// How the shell shows the application window.
struct ShellOptions {
    DeviceKind deviceKind = DeviceKind::Phone;
    // Never open a window, even with a display.
    bool headless = false;
    // Headless: the screenshot written after the loop ran for
    // `headlessRunSeconds`. Windowed: the last frame, written on close.
    // Empty: no screenshot.
    std::filesystem::path screenshotPath;
    // Window pixels per point (the picture is drawn at that resolution).
    double zoom = 1.0;
    double headlessRunSeconds = 0.5;
    // A window closes by itself after this long (absent: when the user
    // closes it).
    std::optional<double> windowRunSeconds;
    // A script of player actions replayed on the window (ScriptPlayer);
    // headless, the run lasts at least until its last line.
    std::filesystem::path scriptPath;
    std::string title = "Kolvane";
};

// Makes `kind` the current device: device::Device, the main screen (phone at
// scale 2, tablet at scale 1, unless `scale` says otherwise) and the variants
// resource images are read in ("@2x" on a scale-2 screen). Call before the
// window is made: it takes the main screen's size.
void configureDevice(DeviceKind kind, std::optional<double> scale = std::nullopt);

} // namespace shell
