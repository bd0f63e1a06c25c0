#pragma once

#include "platform/base/Installed.h"

#include <optional>
#include <string>
#include <string_view>

// What the utility library needs of the application core: the server texts
// (the countdown unit words) and the content-network URL rule (device prefix,
// per-club base). The library may not reach into the core, so the core
// implements this once and installs its maker at start-up, before anything
// of the library runs; reaching it before then is a std::logic_error.
class VSMCoreProvider {
public:
    static constexpr const char* kInstalledName = "VSMCoreProvider";
    // Dropped after the library's countdowns and downloaders that read it.
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Library, 90};

    static VSMCoreProvider& shared() { return base::Installed<VSMCoreProvider>::shared(); }

    virtual ~VSMCoreProvider() = default;

    // The text, or the empty text when it is missing. Main thread only.
    virtual std::string getTextWithSection(std::string_view section, std::string_view reference) = 0;
    // The image's URL; nullopt when the rule has none for it (no base yet),
    // so callers can fall back to a base of their own. Any thread: the
    // background downloaders ask from their workers.
    virtual std::optional<std::string> CDNBaseURLWithImageName(const std::string& imageName) = 0;
};
