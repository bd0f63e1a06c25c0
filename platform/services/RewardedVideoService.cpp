/*
 * Looks up the process's rewarded-video service through base::Installed; the local class is named
 * only here, not in the interface's header.
 */
#include "platform/services/RewardedVideoService.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalRewardedVideoService.h"

namespace services {

RewardedVideoService& RewardedVideoService::shared() { return base::Installed<RewardedVideoService>::shared(); }

std::shared_ptr<RewardedVideoService> RewardedVideoService::makeStandIn() { return std::make_shared<LocalRewardedVideoService>(); }

} // namespace services
