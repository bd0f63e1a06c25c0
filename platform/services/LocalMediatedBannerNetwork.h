#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/services/CallRecorder.h"
#include "platform/services/MediatedBannerNetwork.h"

#include <memory>

namespace services {

class LocalMediatedBannerNetwork;

// A banner that shows a labelled placeholder instead of an advertisement.
// A request is answered kAnswerDelay seconds later (main loop's clock):
// received while its network fills requests, else failed.
class LocalMediatedBanner final : public MediatedBanner {
public:
    static constexpr double kAnswerDelay = 0.5;

    // The labelled placeholder (once the banner is owned).
    void addPlaceholder();
    explicit LocalMediatedBanner(std::weak_ptr<LocalMediatedBannerNetwork> network);
    void loadRequest() override;

private:
    void answer();

    std::weak_ptr<LocalMediatedBannerNetwork> network_;
    base::OneShotTimer answerTimer_;
};

// An interstitial that shows nothing: a request is answered kAnswerDelay
// seconds later like a banner's; presenting is recorded.
class LocalMediatedInterstitial final : public MediatedInterstitial {
public:
    static constexpr double kAnswerDelay = 0.5;

    explicit LocalMediatedInterstitial(std::weak_ptr<LocalMediatedBannerNetwork> network);
    void loadRequest() override;
    void presentFromRootViewController(const std::shared_ptr<ui::ViewController>& controller) override;

private:
    void answer();

    std::weak_ptr<LocalMediatedBannerNetwork> network_;
    base::OneShotTimer answerTimer_;
};

// The mediated network's stand-in: records every banner and interstitial
// made, request sent and interstitial presented ("makeBanner",
// "loadRequest" with the ad unit, "makeInterstitial",
// "loadInterstitialRequest", "presentInterstitial").
class LocalMediatedBannerNetwork final : public MediatedBannerNetwork,
                                         public std::enable_shared_from_this<LocalMediatedBannerNetwork> {
public:
    std::shared_ptr<MediatedBanner> makeBanner() override;
    std::shared_ptr<MediatedInterstitial> makeInterstitial() override;

    // Whether requests are filled (default) or fail ("no fill").
    bool fillsRequests() const { return fillsRequests_; }
    void setFillsRequests(bool fills) { fillsRequests_ = fills; }

    CallRecorder& recorder() { return recorder_; }

private:
    CallRecorder recorder_{"[MediatedBanner]"};
    bool fillsRequests_ = true;
};

} // namespace services
