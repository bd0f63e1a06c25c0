#include "app/CoreWiring.h"

#include "Libraries/RequestAnswerApplier.h"
#include "Libraries/VSMCoreProvider.h"
#include "Managers/InternetReachability.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/RecordMakers.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserAnswerApplier.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppInternetReachability.h"
#include "app/AppLocalNotificationScheduler.h"
#include "app/AppManagerScreens.h"
#include "app/AppManagerStatusPolicy.h"
#include "app/AppNavigator.h"
#include "app/AppRecordMakers.h"
#include "app/AppScreenHost.h"
#include "app/AppStorePurchaseAsker.h"
#include "app/AppVSMCoreProvider.h"
#include "app/ViewClassRegistration.h"
#include "platform/base/Installed.h"
#include "platform/device/StorePurchaseAsker.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/framework/ScreenHost.h"

#include <stdexcept>
#include <string>

namespace {

// One upward interface of a lower layer: its name, how the program installs
// its maker, and whether a maker is installed.
struct UpwardInterface {
    const char* name;
    void (*install)();
    bool (*installed)();
};

template <class Interface, void (*Install)()>
constexpr UpwardInterface upward()
{
    return {Interface::kInstalledName, Install, [] { return base::Installed<Interface>::hasMaker(); }};
}

// Every upward interface the program installs, in the order it installs
// them; the check at start-up reads the same list.
constexpr UpwardInterface kUpwardInterfaces[] = {
    // The utility library's texts and content-network URLs, and what an
    // answer changes in the game's state.
    upward<VSMCoreProvider, &AppVSMCoreProvider::install>(),
    upward<RequestAnswerApplier, &UserAnswerApplier::install>(),
    upward<LocalNotificationScheduler, &AppLocalNotificationScheduler::install>(),
    // What the managers put on screen, their status policy, the records
    // they make of the screens' record classes, and the connection kind.
    upward<ManagerScreens, &AppManagerScreens::install>(),
    upward<ManagerStatusPolicy, &AppManagerStatusPolicy::install>(),
    upward<RecordMakers, &AppRecordMakers::install>(),
    upward<InternetReachability, &AppInternetReachability::install>(),
    // The screens' window, loading view, tab bar, headers, session restart
    // and start-up panels: the application's delegate.
    upward<ScreenHost, &AppScreenHost::install>(),
    upward<Navigator, &AppNavigator::install>(),
    upward<CardMakers, &AppCardMakers::install>(),
    upward<RewardedVideoNetwork, &RewardedVideoServiceAdapter::install>(),
    // The store stand-in's Buy/Cancel question.
    upward<device::StorePurchaseAsker, &AppStorePurchaseAsker::install>(),
};

} // namespace

void installUpwardInterfaces()
{
    registerViewClasses();
    for (const UpwardInterface& upwardInterface : kUpwardInterfaces)
        upwardInterface.install();
}

void installCoreWiring(const std::function<void()>& beforeCheck)
{
    installUpwardInterfaces();
    // Made at start, as the program always had them: the user manager holds
    // the user from the first answer on, and the store manager watches the
    // payment queue, which hands it at once what an earlier run left
    // unfinished.
    UserManager::sharedManager();
    StoreKitManager::sharedStoreKitManager();

    if (beforeCheck)
        beforeCheck();
    validateCoreWiring();
}

void validateCoreWiring()
{
    for (const UpwardInterface& upwardInterface : kUpwardInterfaces)
        if (!upwardInterface.installed())
            throw std::logic_error(std::string("[CoreWiring] ") + upwardInterface.name + ": not installed");
}
