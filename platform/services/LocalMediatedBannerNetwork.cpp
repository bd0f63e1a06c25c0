/*
 * Makes placeholder banners and silent interstitials that answer their load requests from a timer.
 * Each ad holds its network weakly and uses it twice: to record the request, and later to learn
 * whether requests are filled. The result goes to the ad's delegate as received or failed.
 */
#include "platform/services/LocalMediatedBannerNetwork.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/Label.h"

namespace services {

LocalMediatedBanner::LocalMediatedBanner(std::weak_ptr<LocalMediatedBannerNetwork> network)
    : network_(std::move(network))
{
    setBackgroundColor(gfx::Color::rgb255(40, 40, 40));
}

// Separate from the constructor because the banner must already be owned by a shared_ptr when it
// takes a subview; makeBanner() calls it straight after creation. The label gets the bounds of
// that moment.
void LocalMediatedBanner::addPlaceholder()
{
    auto label = std::make_shared<ui::Label>(bounds());
    label->setText("Ad");
    label->setTextColor(gfx::Color::rgb255(200, 200, 200));
    label->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(label);
}

void LocalMediatedBanner::loadRequest()
{
    if (auto network = network_.lock())
        network->recorder().record("loadRequest", {{"adUnitID", adUnitID()}});
    answerTimer_.start(base::Duration(kAnswerDelay), base::bindWeak(this, &LocalMediatedBanner::answer));
}

void LocalMediatedBanner::answer()
{
    // The network is asked now, not when the request was made: setFillsRequests(false) called 0.2
    // seconds after loadRequest() still makes that request fail. A network that is gone counts as
    // no fill.
    auto network = network_.lock();
    auto delegate = this->delegate();
    if (!delegate)
        return;
    if (network && network->fillsRequests())
        delegate->adViewDidReceiveAd(*this);
    else
        delegate->adViewDidFailToReceiveAd(*this, "Request Error: No ad to show.");
}

LocalMediatedInterstitial::LocalMediatedInterstitial(std::weak_ptr<LocalMediatedBannerNetwork> network)
    : network_(std::move(network))
{
}

void LocalMediatedInterstitial::loadRequest()
{
    if (auto network = network_.lock())
        network->recorder().record("loadInterstitialRequest", {{"adUnitID", adUnitID()}});
    // The timer is a member: it never fires once the interstitial is gone.
    answerTimer_.start(base::Duration(kAnswerDelay), [this] { answer(); });
}

void LocalMediatedInterstitial::answer()
{
    auto network = network_.lock();
    auto delegate = this->delegate();
    if (!delegate)
        return;
    if (network && network->fillsRequests())
        delegate->interstitialDidReceiveAd(*this);
    else
        delegate->interstitialDidFailToReceiveAd(*this, "Request Error: No ad to show.");
}

// Only leaves a record: the delegate is not told, and whether an ad was received is not checked.
void LocalMediatedInterstitial::presentFromRootViewController(const std::shared_ptr<ui::ViewController>& /*controller*/)
{
    if (auto network = network_.lock())
        network->recorder().record("presentInterstitial", {{"adUnitID", adUnitID()}});
}

std::shared_ptr<MediatedInterstitial> LocalMediatedBannerNetwork::makeInterstitial()
{
    recorder_.record("makeInterstitial");
    // The network must itself be owned by a shared_ptr. Otherwise weak_from_this() is empty, and
    // the ad's requests go unrecorded and fail.
    return std::make_shared<LocalMediatedInterstitial>(weak_from_this());
}

std::shared_ptr<MediatedBanner> LocalMediatedBannerNetwork::makeBanner()
{
    recorder_.record("makeBanner");
    auto banner = std::make_shared<LocalMediatedBanner>(weak_from_this());
    banner->addPlaceholder();
    return banner;
}

} // namespace services
