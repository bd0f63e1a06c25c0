#pragma once

#include "platform/device/DeviceKind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How the program was started: the device to show, where its files live and
// which game server to talk to. main() fills it from the command line; the
// start-up reads the server from here.
struct LaunchOptions {
    device::DeviceKind deviceKind = device::DeviceKind::Phone;
    // Pixels per point; absent: the device's usual one (2 for phones, 1 for
    // the tablet).
    std::optional<double> scale;
    std::filesystem::path dataDirectory;
    std::filesystem::path resourcesDirectory;
    // "host:port" of the game server; empty: the configured one.
    std::string server;
    bool headless = false;
    std::filesystem::path screenshotPath;
    // Headless: how long the program runs before the screenshot.
    std::optional<double> runSeconds;

    // The options of this run (defaults until main sets them).
    static const LaunchOptions& current();
    static void setCurrent(LaunchOptions options);
};

// Reads the program's arguments (without the program name):
//   --device phone|phone-wide|tablet   --scale 1|2   --data-dir DIR
//   --resources DIR   --server HOST:PORT   --headless   --screenshot PATH
//   --run-seconds N   --help
// On a mistake: nullopt and `error` says what was wrong. `--help` gives
// nullopt with an empty error.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

// The text --help prints.
std::string commandLineUsage();
