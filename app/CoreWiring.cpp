#include "app/CoreWiring.h"

#include "Libraries/VSMCoreProvider.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/MissionManager.h"
#include "Managers/RealTeam.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppLocalNotificationScheduler.h"
#include "app/AppNavigator.h"
#include "app/AppScreenHost.h"
#include "app/AppVSMCoreProvider.h"
#include "app/HookSetCheck.h"
#include "app/KolvaneAppDelegate.h"
#include "app/ViewClassRegistration.h"
#include "platform/base/Installed.h"
#include "platform/base/RunLoop.h"
#include "platform/device/StoreStandIn.h"
#include "platform/net/Reachability.h"
#include "platform/services/AttributionTracker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/framework/ScreenHost.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/progress/LevelUpOverlay.h"
#include "screens/progress/MissionListOverlay.h"
#include "screens/progress/MissionOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/FootballersList.h"

#include <stdexcept>
#include <string>

namespace {

// The application's delegate, reached as the other layers reach it: through
// the application (null in programs and tests that run another one).
std::shared_ptr<KolvaneAppDelegate> appDelegate()
{
    return std::dynamic_pointer_cast<KolvaneAppDelegate>(ui::Application::shared().delegate());
}

void dontShowSpinnerOnNextRequest(const std::string& script)
{
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(script);
}

// The publications' messages and spinner (the status policy's panels are
// the delegate's, through AppScreenHost; the publications it stores go
// straight to the publication manager).
void installStatusPolicyHooks()
{
    // A post's outcome is the one-button message; it goes under the spinner.
    KLFacebookManagerHooks publications;
    publications.showMessage = [](int type, const std::string& message) {
        ErrorMessageOverlay::make()->showWithType(type, message);
    };
    publications.drawLoadingOverlay = [] { KLRequestHandler::sharedHandler()->drawLoadingOverlay(); };
    publications.hideLoadingOverlay = [] { KLRequestHandler::sharedHandler()->hideLoadingOverlay(); };
    // As the save-game prompt's connect button: my account, and the
    // network's login dialog over it; a link made there is the account's.
    publications.offerLink = [] {
        Navigator::shared().showMyAccountView(0);
        UserManager::sharedManager().tryFacebookLoginWithDialog();
    };
    HookSetCheck::requireEveryHook("KLFacebookManager", publications);
    KLFacebookManager::sharedManager().setHooks(std::move(publications));
}

// The missions open their screens, the sections their Go leads to, and the
// status policy with its spinner.
void installMissionHooks()
{
    MissionManagerHooks hooks;
    hooks.showMissionOverlay = [](const std::shared_ptr<Mission>& mission) {
        MissionOverlay::showMissionOnce(mission);
    };
    hooks.showMissionList = [] { MissionListOverlay::make()->show(); };
    hooks.doNewsPaperAction = [](int action) { NewsPaperNew::doNewPaperNewActionWithType(action); };
    hooks.showShopEquipments = [] { Navigator::shared().showShopViewEquipmentsSection(); };
    hooks.showBuyShields = [](int buyType) { Navigator::shared().showBuyShieldsOverlay(buyType); };
    hooks.showAnswer = [](const Json& answer) {
        KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
    };
    hooks.drawLoadingOverlay = [] { KLRequestHandler::sharedHandler()->drawLoadingOverlay(); };
    hooks.hideLoadingOverlay = [] { KLRequestHandler::sharedHandler()->hideLoadingOverlay(); };
    hooks.dontShowSpinnerOnNextRequest = &dontShowSpinnerOnNextRequest;
    MissionManager::sharedManager().setHooks(std::move(hooks));
}

// Whether an account is linked, and the connection kind from the delegate's
// reachability helper: the desktop has no cellular link, so a reachable
// server is Wi-Fi.
void installAppConfigHooks()
{
    AppConfigManager::Hooks hooks;
    hooks.linkedAccountCheck = [] {
        const KLConnectManager& linked = KLConnectManager::sharedManager();
        return linked.isConnectedToFacebook() || linked.isConnectedToVSM();
    };
    hooks.internetConnection = [] {
        auto delegate = appDelegate();
        if (!delegate || !delegate->internetReach())
            return AppConfigManager::InternetConnection::WiFi;
        return delegate->internetReach()->isReachable() ? AppConfigManager::InternetConnection::WiFi
                                                         : AppConfigManager::InternetConnection::None;
    };
    HookSetCheck::requireEveryHook("AppConfigManager", hooks);
    AppConfigManager::setHooks(std::move(hooks));
}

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

void installCoreWiring(const std::function<void()>& beforeCheck)
{
    registerViewClasses();
    AppVSMCoreProvider::install();
    AppLocalNotificationScheduler::install();

    UserManagerHooks hooks;
    hooks.dontShowSpinnerOnNextRequest = dontShowSpinnerOnNextRequest;
    hooks.makeFootballersList = [](const Json& squad) {
        return FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOwnSquad,
                                                              FootballersList::kOrderByPlace);
    };
    hooks.dropCachedSpinner = [] { KLRequestHandler::sharedHandler()->setLoadingOverlay(nullptr); };
    hooks.trackAttributionEvent = [](const std::string& event) {
        services::AttributionTracker::shared().trackEvent(event, "");
    };
    // A level reached; the record is kept for a later chance when nothing
    // could be put on screen.
    hooks.showLevelUpOverlay = [](const Json& levelUp) {
        auto overlay = LevelUpOverlay::make();
        if (!overlay)
            return false;
        overlay->showWithDictionary(levelUp);
        return overlay->isShowing() && overlay->superview() != nullptr;
    };
    // An item won with a level: the purchase result overlay shows it. Kept
    // for a later chance when nothing could be put on screen.
    hooks.showCongratulationsOverlay = [](int type, const Json& message) {
        auto overlay = CongratulationsOverlay::make();
        if (!overlay)
            return false;
        overlay->showWithType(type, message);
        return overlay->isShowing() && overlay->superview() != nullptr;
    };
    UserManager::sharedManager().setHooks(std::move(hooks));

    KLConnectManagerHooks connect;
    connect.showAnswer = [](const Json& answer) {
        KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
    };
    connect.showMessage = [](const std::string& message) { ErrorMessageOverlay::make()->showWithType(1, message); };
    HookSetCheck::requireEveryHook("KLConnectManager", connect);
    KLConnectManager::setHooks(std::move(connect));

    // A failed product request is told to the player; no request is sent
    // while the server cannot be reached.
    StoreKitManagerHooks store;
    store.showErrorMessage = [](const std::string& message) { ErrorMessageOverlay::make()->showWithType(1, message); };
    store.hasInternetConnection = [] {
        auto delegate = appDelegate();
        return !delegate || !delegate->internetReach() || delegate->internetReach()->isReachable();
    };
    StoreKitManager::sharedStoreKitManager().setHooks(std::move(store));

    LeagueManagerHooks league;
    league.makeMatchResults = [](const Json& payload) { return MatchResults::initWithDictionary(payload); };
    LeagueManager::sharedManager().setHooks(std::move(league));

    installStatusPolicyHooks();
    // The screens' window, loading view, tab bar, headers, session restart
    // and start-up panels: the application's delegate.
    AppScreenHost::install();
    AppNavigator::install();
    AppCardMakers::install();
    installMissionHooks();
    installAppConfigHooks();
    device::StoreStandIn::shared().setAsker(&StorePurchaseQuestion::ask);
    RewardedVideoNetwork::setShared(std::make_shared<RewardedVideoServiceAdapter>());

    KLBackgroundImageDownloader::setHooks({.dontShowSpinner = dontShowSpinnerOnNextRequest});
    RealTeam::setHooks({.footballersListFactory = [](const Json& footballers, int recordType, int ordering) {
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
    }});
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
    using HookSetCheck::requireEveryHook;
    requireInstalled<Navigator>();
    requireInstalled<VSMCoreProvider>();
    requireInstalled<LocalNotificationScheduler>();
    requireEveryHook("UserManager", UserManager::sharedManager().hooks());
    requireEveryHook("StoreKitManager", StoreKitManager::sharedStoreKitManager().hooks());
    requireEveryHook("LeagueManager", LeagueManager::sharedManager().hooks());
    requireInstalled<ScreenHost>();
    requireEveryHook("MissionManager", MissionManager::sharedManager().hooks());
    requireInstalled<CardMakers>();
    if (!RewardedVideoNetwork::shared())
        throw std::logic_error("[CoreWiring] RewardedVideoNetwork: none installed");
}
