#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/InterstitialNetwork.h"

#include <optional>
#include <string>

namespace services {

// Shows nothing: records "startSession", "cacheInterstitial",
// "showInterstitial" and "dismissInterstitial", and remembers which location
// would be on screen.
class LocalInterstitialNetwork final : public InterstitialNetwork {
public:
    void startSession(const std::string& appId, const std::string& appSignature) override;
    void cacheInterstitial(const std::string& location) override;
    void showInterstitial(const std::string& location) override;
    void dismissInterstitial() override;

    const std::optional<std::string>& showing() const { return showing_; }
    const CallRecorder& recorder() const { return recorder_; }

private:
    CallRecorder recorder_{"[Interstitial]"};
    std::optional<std::string> showing_;
};

} // namespace services
