#pragma once

#include "platform/base/Installed.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

// Told of the rewards the network grants, on the main thread. Not retained.
class RewardedVideoDelegate {
public:
    virtual ~RewardedVideoDelegate() = default;
    virtual void onReward(bool /*success*/, const std::string& /*currencyName*/, int /*amount*/,
                          const std::string& /*zoneId*/)
    {
    }
};

// The rewarded-video ad network: videos played by zone, a zone's status
// telling whether one is ready.
class RewardedVideoService {
public:
    // Zone statuses: no such zone, switched off, loading, ready to play.
    static constexpr int kZoneStatusUnknown = 0;
    static constexpr int kZoneStatusOff = 1;
    static constexpr int kZoneStatusLoading = 2;
    static constexpr int kZoneStatusActive = 3;

    using Finished = std::function<void(bool shown)>;

    virtual ~RewardedVideoService() = default;
    // The id the rewards are credited to on the game's side.
    virtual void setCustomID(const std::string& customId) = 0;
    virtual void configure(const std::string& appId, const std::vector<std::string>& zoneIds,
                           std::weak_ptr<RewardedVideoDelegate> delegate, bool logging) = 0;
    virtual int zoneStatus(const std::string& zoneId) = 0;
    // `finished` runs on the main thread once the attempt has ended.
    virtual void playVideoInZone(const std::string& zoneId, Finished finished) = 0;

    static constexpr const char* kInstalledName = "RewardedVideoService";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed network, else a LocalRewardedVideoService made on first use.
    static RewardedVideoService& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<RewardedVideoService>::replace).
    static std::shared_ptr<RewardedVideoService> makeStandIn();
};

} // namespace services
