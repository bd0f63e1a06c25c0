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
    // Answers nullopt when the rule has no URL for the name (no base yet), so
    // callers can fall back to a base of their own.
    using URLProvider = std::function<std::optional<std::string>(const std::string& imageName)>;
    struct Hooks {
        URLProvider urlProvider;
    };

    // Replaces the installed hooks; empty ones remove them.
    static void setHooks(Hooks hooks);
    static bool hasURLProvider();

    // The installed rule's URL for the name; nullopt when none is installed
    // or the rule has none.
    static std::optional<std::string> CDNBaseURLWithImageName(const std::string& imageName);

    VSMContentNetwork() = delete;
};
