#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/RewardedVideoService.h"

#include <map>
#include <memory>
#include <string>

namespace services {

// Plays nothing: the zones it was configured with are ready at once (tests
// may change a zone's status); a video in a ready zone "plays" as a
// full-screen ad covering the window for a moment (FullScreenAdCover), and
// the delegate then hears of the reward; in another zone the attempt ends,
// not shown, on the next pass of the main loop. Records "setCustomID",
// "configure" and "playVideoInZone".
class LocalRewardedVideoService final : public RewardedVideoService,
                                        public std::enable_shared_from_this<LocalRewardedVideoService> {
public:
    void setCustomID(const std::string& customId) override;
    void configure(const std::string& appId, const std::vector<std::string>& zoneIds,
                   std::weak_ptr<RewardedVideoDelegate> delegate, bool logging) override;
    int zoneStatus(const std::string& zoneId) override;
    void playVideoInZone(const std::string& zoneId, Finished finished) override;

    void setZoneStatus(const std::string& zoneId, int status) { zones_[zoneId] = status; }
    const CallRecorder& recorder() const { return recorder_; }

private:
    void finishVideo(const std::string& zoneId, bool shown, const Finished& finished);

    CallRecorder recorder_{"[RewardedVideo]"};
    std::map<std::string, int> zones_;
    std::weak_ptr<RewardedVideoDelegate> delegate_;
};

} // namespace services
