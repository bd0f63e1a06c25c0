#include "platform/services/RewardedVideoService.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalRewardedVideoService.h"

namespace services {

namespace {

constinit InstalledService<RewardedVideoService, LocalRewardedVideoService> installed{"RewardedVideoService"};

} // namespace

RewardedVideoService& RewardedVideoService::shared() { return installed.get(); }

void RewardedVideoService::setShared(std::shared_ptr<RewardedVideoService> service)
{
    installed.set(std::move(service));
}

} // namespace services
