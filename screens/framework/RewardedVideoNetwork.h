#pragma once

#include <functional>
#include <memory>
#include <string>

// The rewarded-video network as the message overlays use it (the energy
// video of the no-energy message). The application installs the real
// network's adapter at start-up; without one no video is ever ready.
class RewardedVideoNetwork {
public:
    // The zone status of a zone that has a video ready to play.
    static constexpr int kZoneStatusActive = 3;
    // Told once an attempt has ended: whether a video was shown, and in which
    // zone. Called on the main thread; it must not need the overlay that
    // asked, which has closed by then.
    using AttemptFinished = std::function<void(bool shown, const std::string& zoneId)>;

    virtual ~RewardedVideoNetwork() = default;
    virtual int zoneStatus(const std::string& zoneId) = 0;
    virtual void playVideoInZone(const std::string& zoneId, AttemptFinished finished) = 0;

    static void setShared(std::shared_ptr<RewardedVideoNetwork> network);
    static std::shared_ptr<RewardedVideoNetwork> shared();
};
