#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/services/CallRecorder.h"
#include "platform/services/SessionBannerNetwork.h"

#include <memory>

namespace services {

class LocalSessionBannerNetwork;

// A placeholder banner: a load is answered kAnswerDelay seconds later (main
// loop's clock), loaded while a session runs and its network fills
// requests, else failed. It is never clicked.
class LocalSessionBanner final : public SessionBanner {
public:
    static constexpr double kAnswerDelay = 0.5;

    // The labelled placeholder (once the banner is owned).
    void addPlaceholder();
    explicit LocalSessionBanner(std::weak_ptr<LocalSessionBannerNetwork> network);
    void loadWithHandlers(Loaded loaded, Failed failed, Clicked clicked) override;

private:
    void answer();

    std::weak_ptr<LocalSessionBannerNetwork> network_;
    Loaded loaded_;
    Failed failed_;
    base::OneShotTimer answerTimer_;
};

// The second network's stand-in: records "startSession", "loadBanner" and
// "hideBanner".
class LocalSessionBannerNetwork final : public SessionBannerNetwork,
                                        public std::enable_shared_from_this<LocalSessionBannerNetwork> {
public:
    void startSession(const std::string& apiKey) override;
    std::shared_ptr<SessionBanner> bannerView() override;
    void hideBanner() override;

    bool isSessionStarted() const { return sessionStarted_; }
    bool fillsRequests() const { return fillsRequests_; }
    void setFillsRequests(bool fills) { fillsRequests_ = fills; }

    CallRecorder& recorder() { return recorder_; }

private:
    CallRecorder recorder_{"[SessionBanner]"};
    std::shared_ptr<LocalSessionBanner> banner_;
    bool sessionStarted_ = false;
    bool fillsRequests_ = true;
};

} // namespace services
