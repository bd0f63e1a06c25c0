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
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/framework/ScreenHost.h"

#include <stdexcept>
#include <string>

namespace {

// The store stand-in's question when told to ask: a Buy/Cancel alert, as the
// platform's payment sheet would be. The question keeps itself until answered.
class StorePurchaseQuestion final : public ui::AlertViewDelegate {
public:
    static void ask(const device::Product& product, std::function<void(bool buy)> answer)
    {
        auto question = std::make_shared<StorePurchaseQuestion>();
        question->answer_ = std::move(answer);
        question->self_ = question;
        const std::string text = product.localizedTitle + " (" + product.productIdentifier + ")";
        ui::AlertView::make("Confirm your purchase", text, question, "Cancel", {"Buy"})->show();
    }

    void alertViewClickedButtonAtIndex(ui::AlertView& alert, int buttonIndex) override
    {
        const auto keep = std::move(self_); // gone once this returns
        if (answer_)
            answer_(buttonIndex != alert.cancelButtonIndex());
    }

private:
    std::function<void(bool)> answer_;
    std::shared_ptr<StorePurchaseQuestion> self_;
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
