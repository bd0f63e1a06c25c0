#pragma once

#include "platform/base/Installed.h"
#include <memory>
#include <string>

namespace services {

// Told when the offer wall's own view comes and goes, on the main thread.
// Every method is optional. Not retained.
class OfferWallViewDelegate {
public:
    virtual ~OfferWallViewDelegate() = default;
    virtual void viewWillAppearWithType(int /*viewType*/) {}
    virtual void viewDidAppearWithType(int /*viewType*/) {}
    virtual void viewWillDisappearWithType(int /*viewType*/) {}
    virtual void viewDidDisappearWithType(int /*viewType*/) {}
};

// The offer wall: free shields for completing partners' offers, and
// full-screen ads. Connected once with the application's id and secret key;
// told the user id after each login. Its answers are posted as the
// notifications below on the main thread; the server learns of completed
// offers from the wall's own side.
class OfferWall {
public:
    // The offers were shown, or could not be.
    static constexpr const char* kOffersResponseNotification = "OfferWallOffersResponse";
    static constexpr const char* kOffersResponseFailedNotification = "OfferWallOffersResponseFailed";
    // A full-screen ad asked for is ready to show, or there is none.
    static constexpr const char* kFullScreenAdReadyNotification = "OfferWallFullScreenAdReady";
    static constexpr const char* kFullScreenAdFailedNotification = "OfferWallFullScreenAdFailed";
    // The wall's view has closed.
    static constexpr const char* kViewClosedNotification = "OfferWallViewClosed";
    // The view types its delegate is told of.
    static constexpr int kViewTypeOffers = 1;
    static constexpr int kViewTypeFullScreenAd = 2;

    virtual ~OfferWall() = default;
    virtual void connect(const std::string& appId, const std::string& secretKey, bool logging) = 0;
    virtual void setUserID(const std::string& userId) = 0;

    // Shows the offers in the wall's own view.
    virtual void showOffers() = 0;
    // Asks for a full-screen ad; the answer is one of the two notifications.
    virtual void getFullScreenAd() = 0;
    // Shows the full-screen ad that is ready.
    virtual void showFullScreenAd() = 0;
    // Asks the wall to refresh the user's points balance.
    virtual void getPoints() = 0;
    virtual void setViewDelegate(std::weak_ptr<OfferWallViewDelegate> delegate) = 0;

    static constexpr const char* kInstalledName = "OfferWall";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed offer wall, else a LocalOfferWall made on first use.
    static OfferWall& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<OfferWall>::replace).
    static std::shared_ptr<OfferWall> makeStandIn();
};

} // namespace services
