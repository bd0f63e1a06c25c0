#pragma once

#include "platform/base/Installed.h"

#include <functional>
#include <memory>
#include <string>

// The rewarded-video network as the message overlays use it (the energy
// video of the no-energy message, the free shields' video). The application
// implements it once on the platform's rewarded-video service and installs
// its maker at start-up; reaching it before then is a std::logic_error.
class RewardedVideoNetwork {
public:
    using Make = base::Installed<RewardedVideoNetwork>::Make;
    static constexpr const char* kInstalledName = "RewardedVideoNetwork";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Screens, 6};
    // The zone status of a zone that has a video ready to play.
    static constexpr int kZoneStatusActive = 3;
    // Told once an attempt has ended: whether a video was shown, and in which
    // zone. Called on the main thread; it must not need the overlay that
    // asked, which has closed by then.
    using AttemptFinished = std::function<void(bool shown, const std::string& zoneId)>;

    virtual ~RewardedVideoNetwork() = default;
    virtual int zoneStatus(const std::string& zoneId) = 0;
    virtual void playVideoInZone(const std::string& zoneId, AttemptFinished finished) = 0;

    // The installed network, made by the installed maker on first use.
    static RewardedVideoNetwork& shared() { return base::Installed<RewardedVideoNetwork>::shared(); }
    // The maker the program uses; returns the one it replaces.
    static Make installMaker(Make make) { return base::Installed<RewardedVideoNetwork>::installMaker(make); }
};
