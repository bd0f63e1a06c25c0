/*
 * Imitates an offer wall whose answers arrive through the main loop. Requests are recorded at
 * once, then a dispatched block posts a notification, opens a view, or both. Opening and closing
 * share showView() and closeView(), which tell the weakly held delegate around the time the cover
 * is up.
 */
#include "platform/services/LocalOfferWall.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/services/FullScreenAdCover.h"

namespace services {

void LocalOfferWall::connect(const std::string& appId, const std::string& secretKey, bool logging)
{
    recorder_.record("connect", {{"appId", appId}, {"secretKey", secretKey}, {"logging", logging}});
}

void LocalOfferWall::setUserID(const std::string& userId) { recorder_.record("setUserID", {{"userId", userId}}); }

void LocalOfferWall::showOffers()
{
    recorder_.record("showOffers");
    // The answer is fixed at the time of the call, so a later setOffersAvailable() affects only
    // later requests.
    const bool available = offersAvailable_;
    std::weak_ptr<LocalOfferWall> weak = weak_from_this();
    base::dispatchMain([weak, available] {
        // The response is posted before the view opens, and even if the wall is gone by then; the
        // view needs both a living wall and available offers.
        base::NotificationCenter::defaultCenter().post(available ? kOffersResponseNotification
                                                                 : kOffersResponseFailedNotification);
        if (auto wall = weak.lock(); wall && available)
            wall->showView(kViewTypeOffers);
    });
}

void LocalOfferWall::getFullScreenAd()
{
    recorder_.record("getFullScreenAd");
    const bool available = fullScreenAdAvailable_;
    base::dispatchMain([available] {
        base::NotificationCenter::defaultCenter().post(available ? kFullScreenAdReadyNotification
                                                                 : kFullScreenAdFailedNotification);
    });
}

// Does not look at fullScreenAdAvailable_, which decides only what getFullScreenAd() answers. The
// view opens even if that reported a failure.
void LocalOfferWall::showFullScreenAd()
{
    recorder_.record("showFullScreenAd");
    std::weak_ptr<LocalOfferWall> weak = weak_from_this();
    base::dispatchMain([weak] {
        if (auto wall = weak.lock())
            wall->showView(kViewTypeFullScreenAd);
    });
}

// Recorded only; no notification follows.
void LocalOfferWall::getPoints() { recorder_.record("getPoints"); }

void LocalOfferWall::setViewDelegate(std::weak_ptr<OfferWallViewDelegate> delegate)
{
    viewDelegate_ = std::move(delegate);
}

void LocalOfferWall::showView(int viewType)
{
    if (auto delegate = viewDelegate_.lock()) {
        delegate->viewWillAppearWithType(viewType);
        delegate->viewDidAppearWithType(viewType);
    }
    // A weak pointer keeps the cover from prolonging the wall's life. If the wall goes while the
    // cover is up, neither the disappear calls nor the closed notification follow.
    std::weak_ptr<LocalOfferWall> weak = weak_from_this();
    FullScreenAdCover::present([weak, viewType] {
        if (auto wall = weak.lock())
            wall->closeView(viewType);
    });
}

void LocalOfferWall::closeView(int viewType)
{
    if (auto delegate = viewDelegate_.lock())
        delegate->viewWillDisappearWithType(viewType);
    // The delegate may go while it is told.
    if (auto delegate = viewDelegate_.lock())
        delegate->viewDidDisappearWithType(viewType);
    // Comes last, so observers hear of the closing after the delegate has. It is posted without a
    // delegate too.
    base::NotificationCenter::defaultCenter().post(kViewClosedNotification);
}

} // namespace services
