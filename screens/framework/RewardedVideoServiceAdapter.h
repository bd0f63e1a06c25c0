#pragma once

#include "screens/framework/RewardedVideoNetwork.h"

// The message overlays' rewarded-video network on the platform's
// rewarded-video service (the one installed there, or its local stand-in).
class RewardedVideoServiceAdapter final : public RewardedVideoNetwork {
public:
    // Installs its maker as the program's network.
    static void install();

    int zoneStatus(const std::string& zoneId) override;
    void playVideoInZone(const std::string& zoneId, AttemptFinished finished) override;
};
