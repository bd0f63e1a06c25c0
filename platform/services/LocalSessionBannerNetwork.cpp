/*
 * Provides one reusable placeholder banner and answers its loads after a delay. The network holds
 * the banner strongly and the banner points back weakly, which avoids an ownership cycle. Session
 * state and the fill setting are read from the network when the answer is due.
 */
#include "platform/services/LocalSessionBannerNetwork.h"

#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/ui/Label.h"

namespace services {

LocalSessionBanner::LocalSessionBanner(std::weak_ptr<LocalSessionBannerNetwork> network)
    : SessionBanner(gfx::Rect{0, 0, 320, 50}), network_(std::move(network))
{
    setBackgroundColor(gfx::Color::rgb255(30, 30, 60));
}

void LocalSessionBanner::addPlaceholder()
{
    auto label = std::make_shared<ui::Label>(bounds());
    label->setText("Ad");
    label->setTextColor(gfx::Color::rgb255(200, 200, 220));
    label->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(label);
}

void LocalSessionBanner::loadWithHandlers(Loaded loaded, Failed failed, Clicked /*clicked*/)
{
    if (auto network = network_.lock())
        network->recorder().record("loadBanner");
    // A new load replaces the handlers of the one before. The click handler is dropped, so clicks
    // are not reported.
    loaded_ = std::move(loaded);
    failed_ = std::move(failed);
    answerTimer_.start(base::Duration(kAnswerDelay), base::bindWeak(this, &LocalSessionBanner::answer));
}

void LocalSessionBanner::answer()
{
    auto self = base::sharedSelf(this);
    auto network = network_.lock();
    // startSession() may come after the load, as long as it precedes the answer. No session, no
    // fill or no network all end in the same failure.
    if (network && network->isSessionStarted() && network->fillsRequests()) {
        if (loaded_)
            loaded_(self);
    } else if (failed_) {
        failed_(self, "No ad available");
    }
}

void LocalSessionBannerNetwork::startSession(const std::string& apiKey)
{
    recorder_.record("startSession", {{"apiKey", apiKey}});
    sessionStarted_ = true;
}

std::shared_ptr<SessionBanner> LocalSessionBannerNetwork::bannerView()
{
    // Later calls return this same view, so the placeholder is added just once.
    if (!banner_)
    {
        banner_ = std::make_shared<LocalSessionBanner>(weak_from_this());
        banner_->addPlaceholder();
    }
    return banner_;
}

void LocalSessionBannerNetwork::hideBanner()
{
    recorder_.record("hideBanner");
    // Only detaches the view; banner_ keeps it for the next bannerView().
    if (banner_)
        banner_->removeFromSuperview();
}

} // namespace services
