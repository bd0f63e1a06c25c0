#include "platform/services/RewardedVideoService.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalRewardedVideoService.h"

namespace services {

using InstalledRewardedVideo = InstalledService<RewardedVideoService, LocalRewardedVideoService>;

RewardedVideoService& RewardedVideoService::shared() { return InstalledRewardedVideo::get(); }

void RewardedVideoService::setShared(std::shared_ptr<RewardedVideoService> service)
{
    InstalledRewardedVideo::set(std::move(service));
}

} // namespace services
