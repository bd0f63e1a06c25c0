#include "platform/services/LocalMediatedBannerNetwork.h"

#include "platform/base/BindWeak.h"
#include "platform/ui/Label.h"

namespace services {

LocalMediatedBanner::LocalMediatedBanner(std::weak_ptr<LocalMediatedBannerNetwork> network)
    : network_(std::move(network))
{
    setBackgroundColor(gfx::Color::rgb255(40, 40, 40));
}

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
    auto network = network_.lock();
    auto delegate = this->delegate();
    if (!delegate)
        return;
    if (network && network->fillsRequests())
        delegate->adViewDidReceiveAd(*this);
    else
        delegate->adViewDidFailToReceiveAd(*this, "Request Error: No ad to show.");
}

std::shared_ptr<MediatedBanner> LocalMediatedBannerNetwork::makeBanner()
{
    recorder_.record("makeBanner");
    auto banner = std::make_shared<LocalMediatedBanner>(weak_from_this());
    banner->addPlaceholder();
    return banner;
}

} // namespace services
