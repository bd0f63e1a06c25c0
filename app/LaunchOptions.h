#pragma once

#include "platform/base/Json.h"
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
    // How long the program runs (headless before the screenshot; a window
    // closes then too). Absent: headless 0.5 s, a window until closed.
    std::optional<double> runSeconds;
    // The edition number, in place of the resource plist's "licencia".
    std::optional<int> edition;
    // The request manager logs every request whatever the configuration's
    // "config_mostrar_log" says.
    bool log = false;
    // A script of player actions replayed on the program's clock.
    std::filesystem::path script;
    // A link that opens the application, as if the launch came from it.
    std::optional<std::string> openUrl;
    // How the store stand-in settles payments ("approve", "cancel", "fail",
    // "defer", "ask"); empty: approve.
    std::string storeOutcome;

    // What the application's launch is handed: the link, when there is one.
    Json applicationLaunchOptions() const;

    // The options of this run (defaults until main sets them).
    static const LaunchOptions& current();
    static void setCurrent(LaunchOptions options);
};

// Reads the program's arguments (without the program name):
//   --device phone|phone-wide|tablet   --scale 1|2   --data-dir DIR
//   --resources DIR   --server HOST:PORT   --headless   --screenshot PATH
//   --run-seconds N   --edition N   --log   --script FILE   --open-url LINK
//   --store approve|cancel|fail|defer|ask   --help
// On a mistake: nullopt and `error` says what was wrong. `--help` gives
// nullopt with an empty error.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

// The text --help prints.
std::string commandLineUsage();
