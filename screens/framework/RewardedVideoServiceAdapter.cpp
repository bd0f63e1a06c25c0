/*
 * Passes the overlays' video calls on to the platform's rewarded-video service, once install has
 * made it the network's maker.
 */
#include "screens/framework/RewardedVideoServiceAdapter.h"

#include "platform/services/RewardedVideoService.h"

// zoneStatus hands the service's number on untranslated, so both sides must use the same value for
// a ready zone.
static_assert(RewardedVideoNetwork::kZoneStatusActive == services::RewardedVideoService::kZoneStatusActive,
              "the overlays and the service agree on a ready zone");

namespace {

std::shared_ptr<RewardedVideoNetwork> makeRewardedVideoServiceAdapter()
{
    return std::make_shared<RewardedVideoServiceAdapter>();
}

} // namespace

void RewardedVideoServiceAdapter::install() { RewardedVideoNetwork::installMaker(&makeRewardedVideoServiceAdapter); }

int RewardedVideoServiceAdapter::zoneStatus(const std::string& zoneId)
{
    return services::RewardedVideoService::shared().zoneStatus(zoneId);
}

void RewardedVideoServiceAdapter::playVideoInZone(const std::string& zoneId, AttemptFinished finished)
{
    // The service tells only whether a video was shown, so the callback keeps its own copy of the
    // zone id to hand back.
    services::RewardedVideoService::shared().playVideoInZone(
        zoneId, [zoneId, finished = std::move(finished)](bool shown) {
            if (finished)
                finished(shown, zoneId);
        });
}
