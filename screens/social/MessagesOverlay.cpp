#include "screens/social/MessagesOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/UserManager.h"
#include "platform/services/InterstitialNetwork.h"
#include "screens/social/SocialScreens.h"

std::shared_ptr<MessagesOverlay> MessagesOverlay::make()
{
    SocialScreens::registerClasses();
    return Kolvane::makeViewWithNibName<MessagesOverlay>(kNibName);
}

void MessagesOverlay::show()
{
    const bool wasShowing = isShowing();
    PendingOverlay::show();
    if (wasShowing || !UserManager::sharedManager().showChartBoostAd())
        return;
    auto& interstitials = services::InterstitialNetwork::shared();
    interstitials.showInterstitial(kInterstitialLocation);
    interstitials.cacheInterstitial(kInterstitialLocation);
}
