#pragma once

#include <functional>
#include <optional>
#include <string>

// How the utility library turns a content-network image name into its URL.
// The rule (device prefix, per-club base) belongs to the configuration of the
// application core, which installs it at start-up; the library never reaches
// into the core itself. Safe from any thread.
class VSMContentNetwork {
public:
    using URLProvider = std::function<std::string(const std::string& imageName)>;

    // An empty provider removes the installed one.
    static void setURLProvider(URLProvider provider);
    static bool hasURLProvider();

    // The installed rule's URL for the name; nullopt when none is installed.
    static std::optional<std::string> CDNBaseURLWithImageName(const std::string& imageName);

    VSMContentNetwork() = delete;
};
