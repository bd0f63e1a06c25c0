#pragma once

#include "screens/framework/RewardedVideoNetwork.h"

// The message overlays' rewarded-video network on the platform's
// rewarded-video service (the one installed there, or its local stand-in).
// The application installs it with RewardedVideoNetwork::setShared.
class RewardedVideoServiceAdapter final : public RewardedVideoNetwork {
public:
    int zoneStatus(const std::string& zoneId) override;
    void playVideoInZone(const std::string& zoneId, AttemptFinished finished) override;
};
