/*
 * Simulates rewarded videos from a map of zone statuses. playVideoInZone() decides at once whether
 * the video counts as shown, and both outcomes end later in finishVideo(), after the cover or on a
 * later pass of the main loop.
 */
#include "platform/services/LocalRewardedVideoService.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/services/FullScreenAdCover.h"

namespace services {

void LocalRewardedVideoService::setCustomID(const std::string& customId)
{
    recorder_.record("setCustomID", {{"customId", customId}});
}

void LocalRewardedVideoService::configure(const std::string& appId, const std::vector<std::string>& zoneIds,
                                          std::weak_ptr<RewardedVideoDelegate> delegate, bool logging)
{
    recorder_.record("configure", {{"appId", appId}, {"zoneIds", zoneIds}, {"logging", logging}});
    delegate_ = std::move(delegate);
    // try_emplace leaves a zone that is already in the map alone, so a status set before
    // configure(), or by an earlier one, survives.
    for (const auto& zone : zoneIds)
        zones_.try_emplace(zone, kZoneStatusActive);
}

int LocalRewardedVideoService::zoneStatus(const std::string& zoneId)
{
    const auto it = zones_.find(zoneId);
    return it == zones_.end() ? kZoneStatusUnknown : it->second;
}

void LocalRewardedVideoService::playVideoInZone(const std::string& zoneId, Finished finished)
{
    recorder_.record("playVideoInZone", {{"zoneId", zoneId}});
    const bool shown = zoneStatus(zoneId) == kZoneStatusActive;
    // The service comes in as a parameter instead of being captured, so a waiting video does not
    // keep it alive. `shown` is captured: changing the zone's status during playback alters
    // nothing.
    auto finish = [zoneId, shown, finished = std::move(finished)](LocalRewardedVideoService& self) {
        self.finishVideo(zoneId, shown, finished);
    };
    if (!shown) {
        base::dispatchMain(base::bindWeak(weak_from_this(), std::move(finish)));
        return;
    }
    // A video that plays covers the screen until it ends.
    FullScreenAdCover::present(base::bindWeak(weak_from_this(), std::move(finish)));
}

void LocalRewardedVideoService::finishVideo(const std::string& zoneId, bool shown, const Finished& finished)
{
    // The reward comes before `finished`, so the completion handler can count on the delegate
    // having been told. A video not shown gives no reward but still reports false.
    if (shown)
        if (auto delegate = delegate_.lock())
            delegate->onReward(true, "", 0, zoneId);
    if (finished)
        finished(shown);
}

} // namespace services
