#pragma once

#include "Libraries/VSMCoreProvider.h"

// The utility library's texts from the text manager and its content-network
// URLs from the configuration's rule.
class AppVSMCoreProvider : public VSMCoreProvider {
public:
    // Installs its maker as the program's provider.
    static void install();

    std::string getTextWithSection(std::string_view section, std::string_view reference) override;
    std::optional<std::string> CDNBaseURLWithImageName(const std::string& imageName) override;
};
