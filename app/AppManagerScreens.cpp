#include "app/AppManagerScreens.h"

#include "Managers/UserManager.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/progress/LevelUpOverlay.h"
#include "screens/progress/MissionListOverlay.h"
#include "screens/progress/MissionOverlay.h"

namespace {

std::shared_ptr<ManagerScreens> makeAppManagerScreens() { return std::make_shared<AppManagerScreens>(); }

// Whether an overlay made and shown is on screen: none is when there is no
// window to put it in.
template <class Overlay>
bool isOnScreen(const std::shared_ptr<Overlay>& overlay)
{
    return overlay->isShowing() && overlay->superview() != nullptr;
}

} // namespace

void AppManagerScreens::install() { base::Installed<ManagerScreens>::installMaker(&makeAppManagerScreens); }

void AppManagerScreens::showMissionOverlay(const std::shared_ptr<Mission>& mission)
{
    MissionOverlay::showMissionOnce(mission);
}

void AppManagerScreens::showMissionListOverlay() { MissionListOverlay::make()->show(); }

void AppManagerScreens::doNewsPaperAction(int action) { NewsPaperNew::doNewPaperNewActionWithType(action); }

void AppManagerScreens::showShopEquipments() { Navigator::shared().showShopViewEquipmentsSection(); }

void AppManagerScreens::showBuyShields(int buyType) { Navigator::shared().showBuyShieldsOverlay(buyType); }

bool AppManagerScreens::showLevelUpOverlay(const Json& levelUp)
{
    auto overlay = LevelUpOverlay::make();
    if (!overlay)
        return false;
    overlay->showWithDictionary(levelUp);
    return isOnScreen(overlay);
}

// The purchase result overlay shows the item won.
bool AppManagerScreens::showCongratulationsOverlay(int type, const Json& message)
{
    auto overlay = CongratulationsOverlay::make();
    if (!overlay)
        return false;
    overlay->showWithType(type, message);
    return isOnScreen(overlay);
}

void AppManagerScreens::showMessage(int type, const std::string& message)
{
    ErrorMessageOverlay::make()->showWithType(type, message);
}

// As the save-game prompt's connect button: my account, and the network's
// login dialog over it; a link made there is the account's.
void AppManagerScreens::offerLink()
{
    Navigator::shared().showMyAccountView(0);
    UserManager::sharedManager().tryFacebookLoginWithDialog();
}
