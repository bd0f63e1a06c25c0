#include "platform/services/RewardedVideoService.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalRewardedVideoService.h"

namespace services {

namespace {

constinit InstalledService<RewardedVideoService, LocalRewardedVideoService> installedRewardedVideoService{"RewardedVideoService"};

} // namespace

RewardedVideoService& RewardedVideoService::shared() { return installedRewardedVideoService.get(); }

void RewardedVideoService::setShared(std::shared_ptr<RewardedVideoService> service)
{
    installedRewardedVideoService.set(std::move(service));
}

} // namespace services
