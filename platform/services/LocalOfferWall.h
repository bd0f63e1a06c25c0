#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/OfferWall.h"

namespace services {

// Records every call and shows nothing. What it answers is set by tests (by
// default the offers and a full-screen ad are there): each answer comes on
// a later pass of the main loop, as the notification of its kind; a view it
// "shows" covers the window as a full-screen ad for a moment
// (FullScreenAdCover), telling the view delegate as it comes and goes, then
// posts the closed notification.
class LocalOfferWall final : public OfferWall, public std::enable_shared_from_this<LocalOfferWall> {
public:
    void connect(const std::string& appId, const std::string& secretKey, bool logging) override;
    void setUserID(const std::string& userId) override;
    void showOffers() override;
    void getFullScreenAd() override;
    void showFullScreenAd() override;
    void getPoints() override;
    void setViewDelegate(std::weak_ptr<OfferWallViewDelegate> delegate) override;

    void setOffersAvailable(bool on) { offersAvailable_ = on; }
    void setFullScreenAdAvailable(bool on) { fullScreenAdAvailable_ = on; }
    const CallRecorder& recorder() const { return recorder_; }

private:
    void showView(int viewType);
    void closeView(int viewType);

    CallRecorder recorder_{"[OfferWall]"};
    std::weak_ptr<OfferWallViewDelegate> viewDelegate_;
    bool offersAvailable_ = true;
    bool fullScreenAdAvailable_ = true;
};

} // namespace services
