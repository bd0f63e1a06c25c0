#include "app/CoreWiring.h"

#include "Libraries/VSMCoreProvider.h"
#include "Managers/InternetReachability.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/RecordMakers.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppInternetReachability.h"
#include "app/AppLocalNotificationScheduler.h"
#include "app/AppManagerScreens.h"
#include "app/AppManagerStatusPolicy.h"
#include "app/AppNavigator.h"
#include "app/AppRecordMakers.h"
#include "app/AppScreenHost.h"
#include "app/AppVSMCoreProvider.h"
#include "app/ViewClassRegistration.h"
#include "platform/base/Installed.h"
#include "platform/device/StoreStandIn.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/KeptInFront.h"
#include "platform/ui/Window.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/framework/ScreenHost.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The store stand-in's question when told to ask: a Buy/Cancel alert, as the
// platform's payment sheet would be. The window holds it while it is shown
// (nothing else does) and keeps it in front of what the game shows later, as
// the system's sheet stands above the application.
class StorePurchaseQuestion final : public ui::AlertView, public ui::AlertViewDelegate {
public:
    StorePurchaseQuestion(const device::Product& product, std::function<void(bool buy)> answer)
        : ui::AlertView("Confirm your purchase", product.localizedTitle + " (" + product.productIdentifier + ")", {},
                        "Cancel", {"Buy"}),
          answer_(std::move(answer))
    {
    }

    static void ask(const device::Product& product, std::function<void(bool buy)> answer)
    {
        auto question = std::make_shared<StorePurchaseQuestion>(product, std::move(answer));
        question->setDelegate(question);
        question->show();
        auto window = ui::Window::keyWindow();
        // No window to ask in: nobody can buy.
        if (!window || !question->isVisible()) {
            question->answer(false);
            return;
        }
        ui::keepInFront(question);
    }

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override
    {
        answer(buttonIndex != alert.cancelButtonIndex());
    }

private:
    // Said once: the store settles the payment by it.
    void answer(bool buy)
    {
        if (auto told = std::exchange(answer_, nullptr))
            told(buy);
    }

    std::function<void(bool)> answer_;
};

} // namespace

void installUpwardInterfaces()
{
    registerViewClasses();
    AppVSMCoreProvider::install();
    AppLocalNotificationScheduler::install();
    // What the managers put on screen, their status policy, the records
    // they make of the screens' record classes, and the connection kind.
    AppManagerScreens::install();
    AppManagerStatusPolicy::install();
    AppRecordMakers::install();
    AppInternetReachability::install();
    // The screens' window, loading view, tab bar, headers, session restart
    // and start-up panels: the application's delegate.
    AppScreenHost::install();
    AppNavigator::install();
    AppCardMakers::install();
}

void installCoreWiring(const std::function<void()>& beforeCheck)
{
    installUpwardInterfaces();
    // Made at start, as the program always had them: the user manager
    // applies every answer's user record from the first request on, and the
    // store manager watches the payment queue, which hands it at once what
    // an earlier run left unfinished.
    UserManager::sharedManager();
    StoreKitManager::sharedStoreKitManager();

    device::StoreStandIn::shared().setAsker(&StorePurchaseQuestion::ask);
    RewardedVideoNetwork::setShared(std::make_shared<RewardedVideoServiceAdapter>());

    if (beforeCheck)
        beforeCheck();
    validateCoreWiring();
}

namespace {

// An upward interface of a lower layer whose maker is not installed.
template <class Interface>
void requireInstalled()
{
    if (!base::Installed<Interface>::hasMaker())
        throw std::logic_error(std::string("[CoreWiring] ") + Interface::kInstalledName + ": not installed");
}

} // namespace

void validateCoreWiring()
{
    requireInstalled<Navigator>();
    requireInstalled<VSMCoreProvider>();
    requireInstalled<LocalNotificationScheduler>();
    requireInstalled<ManagerScreens>();
    requireInstalled<ManagerStatusPolicy>();
    requireInstalled<RecordMakers>();
    requireInstalled<InternetReachability>();
    requireInstalled<ScreenHost>();
    requireInstalled<CardMakers>();
    if (!RewardedVideoNetwork::shared())
        throw std::logic_error("[CoreWiring] RewardedVideoNetwork: none installed");
}
