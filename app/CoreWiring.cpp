#include "app/CoreWiring.h"

#include "Libraries/VSMContentNetwork.h"
#include "Libraries/VSMTextProvider.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationHooks.h"
#include "Managers/MissionManager.h"
#include "Managers/RealTeam.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/AnimationFakeView.h"
#include "app/AppViewClasses.h"
#include "app/HelpView.h"
#include "app/KLLocalNotificationsSon.h"
#include "app/KolvaneAppDelegateiPhone.h"
#include "app/LifeCycleOpeners.h"
#include "app/LoadingFakeView.h"
#include "app/LocalPushPlayerOverlay.h"
#include "platform/base/RunLoop.h"
#include "platform/device/StoreStandIn.h"
#include "platform/net/Reachability.h"
#include "platform/services/AttributionTracker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/HomeOpeners.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/MarketOpeners.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/RewardedVideoServiceAdapter.h"
#include "screens/framework/ScreenHost.h"
#include "screens/framework/ScreenOverlayHost.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/framework/SocialOpeners.h"
#include "screens/framework/TipsView.h"
#include "screens/leagues/LeagueScreens.h"
#include "screens/market/AuctionMessageOverlay.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/market/DailyGiftView.h"
#include "screens/market/MarketScreens.h"
#include "screens/progress/LevelUpOverlay.h"
#include "screens/progress/MissionListOverlay.h"
#include "screens/progress/MissionOverlay.h"
#include "screens/progress/ProgressScreens.h"
#include "screens/social/PartnersViewController.h"
#include "screens/social/SocialScreens.h"
#include "screens/squad/SquadScreens.h"
#include "screens/squad/WoWAnimationOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "screens/tournaments/TournamentOverlayCalls.h"
#include "screens/tournaments/TournamentScreens.h"
#include "screens/squad/records/FootballersList.h"

#include <string>

namespace {

// A hook whose other side is not built yet says so when it is called, so
// nothing the server sends disappears silently.
void logUnbuilt(const char* hook) { std::fprintf(stderr, "[CoreWiring] %s: not built yet\n", hook); }

// Fills `hook` when nothing is installed there yet.
template <class Hook, class Fill>
void fill(Hook& hook, Fill fillWith)
{
    if (!hook)
        hook = std::move(fillWith);
}

// The application's delegate, reached as the other layers reach it: through
// the application (null in programs and tests that run another one).
std::shared_ptr<KolvaneAppDelegate> appDelegate()
{
    return std::dynamic_pointer_cast<KolvaneAppDelegate>(ui::Application::shared().delegate());
}

// The status policy's panels (-1 maintenance, -6 the loading view again,
// -7 obsolete version) are the delegate's; the publications go to the
// publication manager.
void installStatusPolicyHooks()
{
    KLRequestHandlerHooks hooks;
    hooks.inMaintenenceMsg = [](const Json& answer) {
        if (auto delegate = appDelegate())
            delegate->InMaintenenceMsg(answer);
    };
    hooks.showLoadingFakeViewWithoutAnimation = [] {
        if (auto delegate = appDelegate())
            delegate->showLoadingFakeViewWithoutAnimation();
    };
    hooks.stopSpinnerOfLoadingFakeView = [] {
        if (auto delegate = appDelegate())
            delegate->stopSpinnerOfLoadingFakeView();
    };
    hooks.obsoleteMessage = [](const Json& answer) {
        if (auto delegate = appDelegate())
            delegate->obsoleteMessage(answer);
    };
    hooks.storeLastResponseInfo = [](const Json& publication) {
        KLFacebookManager::sharedManager().storeLastResponseInfo(publication);
    };
    KLRequestHandler::sharedHandler()->setHooks(std::move(hooks));

    // A post's outcome is the one-button message; it goes under the spinner.
    KLFacebookManagerHooks publications;
    publications.showMessage = [](int type, const std::string& message) {
        ErrorMessageOverlay::make()->showWithType(type, message);
    };
    publications.drawLoadingOverlay = [] { KLRequestHandler::sharedHandler()->drawLoadingOverlay(); };
    publications.hideLoadingOverlay = [] { KLRequestHandler::sharedHandler()->hideLoadingOverlay(); };
    KLFacebookManager::sharedManager().setHooks(std::move(publications));
}

// Overlays go into the delegate's window, below its loading view.
void installOverlayHostHooks()
{
    ScreenOverlayHost::setWindowProvider([]() -> std::shared_ptr<ui::View> {
        auto delegate = appDelegate();
        if (delegate && delegate->window())
            return delegate->window();
        return ui::Window::keyWindow();
    });
    ScreenOverlayHost::setLoadingViewProvider([]() -> std::shared_ptr<ui::View> {
        auto delegate = appDelegate();
        return delegate ? delegate->loadingFakeView() : nullptr;
    });
    if (!ScreenOverlayHost::hasSessionRegenerator())
        ScreenOverlayHost::setSessionRegenerator([] {
            if (auto delegate = appDelegate())
                delegate->regenerateSession();
        });
}

// Push payloads and opened links reach the partners screen with a fan code
// and the auction outcome.
void installLifeCycleOpeners()
{
    if (!LifeCycleOpeners::hasPartnersOpener())
        LifeCycleOpeners::setPartnersOpener([](const std::string& partnerCode) {
            auto partners = KLViewController::createControllerAutomaticallyWithNibName<PartnersViewController>(
                "PartnersViewController");
            if (partners)
                partners->autoCompletePartnerCode(partnerCode);
        });
    if (!LifeCycleOpeners::hasAuctionMessageOpener())
        LifeCycleOpeners::setAuctionMessageOpener([](int type, const std::string& playerName,
                                                     const std::string& managerName, int money,
                                                     const std::string& idPlayer) {
            AuctionMessageOverlay::make()->showAuctionMessageWithType(type, playerName, managerName, money, idPlayer);
        });
}

// The other subsystems' screens and overlays open by name; their openers
// with arguments are installed here too. Static registrars would be dropped
// by the linker, so each subsystem registers from one call.
void registerSubsystemScreens()
{
    AppViewClasses::registerAll();
    SquadScreens::registerAll();
    LeagueScreens::registerAll();
    TournamentScreens::registerAll();
    // The tournament notices are the application's alert.
    TournamentOverlayCalls::setClassifiedNoticeOpener([](bool classified) {
        LocalPushPlayerOverlay::make()->showChampionsClasifiedOverlayHavingBeenClasified(classified);
    });
    MarketScreens::registerAll();
    SocialScreens::registerAll();
    ProgressScreens::registerAll();
    // The help view is the application's.
    SocialOpeners::setHelpOpener([](int section) {
        auto help = HelpView::make();
        help->setSection(section);
        help->show();
    });
}

// What the home screen hands to other subsystems' overlays and screens. The
// help view is the application's; the others log their name until their
// subsystem installs them.
void installHomeOpeners()
{
    HomeOpeners openers = HomeOpeners::installed();
    fill(openers.showHelpViewToAcceptTerms, [] {
        auto help = HelpView::make();
        help->setMyType(HelpView::kTypeAcceptPolicy);
        help->show();
    });
    fill(openers.showMissionOverlay,
         [](const Json& panel, int countdown, int desktopButtonType) -> std::shared_ptr<ScreenOverlay> {
             auto overlay = MissionOverlay::make();
             overlay->showWithDictionary(panel, countdown, desktopButtonType);
             return overlay;
         });
    fill(openers.showWelcomeSquad, [](std::shared_ptr<FootballersList> squad, std::function<void()> closed) {
        WoWAnimationOverlay::make()->showWithFootballersList(std::move(squad), std::move(closed));
    });
    fill(openers.showDailyGift, [](const Json& daily) {
        if (!DailyGiftView::isSomeDailyShowing())
            DailyGiftView::makeDailyViewWithDictionary(daily, DailyGiftView::kNibName)->show();
    });
    fill(openers.checkAndShowTips, &TipsView::checkAndShowTipsWithSection);
    fill(openers.openMatchResults,
         [](const std::shared_ptr<MatchResults>&) { logUnbuilt("HomeOpeners.openMatchResults"); });
    fill(openers.showTechnicalToken, [](int, int, std::function<void(const std::shared_ptr<MatchResults>&)>) {
        logUnbuilt("HomeOpeners.showTechnicalToken");
    });
    fill(openers.showMissionList, [] { MissionManager::sharedManager().showMissionList(); });
    HomeOpeners::install(std::move(openers));
}

// The missions open their screens, the sections their Go leads to, and the
// status policy with its spinner.
void installMissionHooks()
{
    MissionManagerHooks hooks = MissionManager::sharedManager().hooks();
    fill(hooks.showMissionOverlay,
         [](const std::shared_ptr<Mission>& mission) { MissionOverlay::make()->showWithMission(mission); });
    fill(hooks.showMissionList, [] { MissionListOverlay::make()->show(); });
    fill(hooks.doNewsPaperAction, [](int action) { NewsPaperNew::doNewPaperNewActionWithType(action); });
    fill(hooks.showShopEquipments, &MarketOpeners::showShopViewEquipmentsSection);
    fill(hooks.showBuyShields, &MarketOpeners::showBuyShieldsOverlay);
    fill(hooks.checkAnswer, [](const Json& answer) {
        KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
    });
    fill(hooks.drawLoadingOverlay, [] { KLRequestHandler::sharedHandler()->drawLoadingOverlay(); });
    fill(hooks.hideLoadingOverlay, [] { KLRequestHandler::sharedHandler()->hideLoadingOverlay(); });
    fill(hooks.dontShowSpinnerOnNextRequest,
         [](const std::string& script) { KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(script); });
    MissionManager::sharedManager().setHooks(std::move(hooks));
}

// The utility library's texts and content-network URLs are the core's.
void installUtilityLibraryProviders()
{
    VSMTextProvider::setTextLookup([](std::string_view section, std::string_view reference) {
        return I18nManager::getTextWithSection(section, reference);
    });
    VSMContentNetwork::setURLProvider(
        [](const std::string& imageName) { return AppConfigManager::CDNBaseURLWithImageName(Json(imageName)); });
}

// The screens reach the delegate's tab bar controller and master header,
// and ask it which header to show.
void installScreenHostHooks()
{
    ScreenHost::setTabBarControllerProvider([]() -> std::shared_ptr<KLTabBarControllerCore> {
        auto delegate = appDelegate();
        return delegate ? std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController()) : nullptr;
    });
    ScreenHost::setHeaderViewProvider([]() -> std::shared_ptr<HeaderView> {
        auto delegate = appDelegate();
        return delegate ? std::dynamic_pointer_cast<HeaderView>(delegate->headerView()) : nullptr;
    });
    ScreenHost::setHeaderChooser([](bool full) {
        auto delegate = std::dynamic_pointer_cast<KolvaneAppDelegateiPhone>(appDelegate());
        if (!delegate)
            return;
        if (full)
            delegate->showHeaderFullView();
        else
            delegate->showHeaderView();
    });
}

// The connection kind from the delegate's reachability helper: the desktop
// has no cellular link, so a reachable server is Wi-Fi.
void installConnectionProvider()
{
    AppConfigManager::setInternetConnectionProvider([] {
        auto delegate = appDelegate();
        if (!delegate || !delegate->internetReach())
            return AppConfigManager::InternetConnection::WiFi;
        return delegate->internetReach()->isReachable() ? AppConfigManager::InternetConnection::WiFi
                                                         : AppConfigManager::InternetConnection::None;
    });
}

// The multi-club edition's intro runs while the loading view loads.
void installIntro()
{
    LoadingFakeView::Intro intro;
    intro.show = [](std::function<void()> onHide) -> std::shared_ptr<ui::View> {
        return AnimationFakeView::showOverlayonHide(std::move(onHide));
    };
    intro.silentHide = [](ui::View& view) {
        if (auto* animation = dynamic_cast<AnimationFakeView*>(&view))
            animation->silentHide();
        else
            view.removeFromSuperview();
    };
    LoadingFakeView::setIntro(std::move(intro));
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

void dontShowSpinnerOnNextRequest(const std::string& script)
{
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(script);
}

// ---- local notifications: through the game's scheduler, made on first use
// (which cancels what a previous run left pending).

KLLocalNotificationsSon& scheduler() { return *KLLocalNotificationsSon::sharedInstance(); }

void scheduleNotification(const LocalNotificationRequest& request)
{
    scheduler().scheduleNotificationOn(request.fireDate, request.text, request.action, request.sound,
                                       request.launchImage, request.userInfo, request.replace);
}

void cancelLocalNotificationWithType(const std::string& type) { scheduler().cancelLocalNotificationWithType(type); }

} // namespace

void installCoreWiring()
{
    installUtilityLibraryProviders();

    LocalNotificationHooks notifications;
    notifications.scheduleNotification = scheduleNotification;
    notifications.cancelLocalNotificationWithType = cancelLocalNotificationWithType;
    notifications.cancelLocalNotificationsWithPrefix = [](const std::string& prefix) {
        scheduler().cancelLocalNotificationsWithPrefix(prefix);
    };
    LocalNotificationHooks::install(std::move(notifications));

    UserManagerHooks hooks = UserManager::sharedManager().hooks();
    hooks.dontShowSpinnerOnNextRequest = dontShowSpinnerOnNextRequest;
    hooks.makeFootballersList = [](const Json& squad) {
        return FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOwnSquad,
                                                              FootballersList::kOrderByPlace);
    };
    hooks.scheduleLocalNotification = [](int seconds, const std::string& text, const std::string& action,
                                         const Json& info) {
        LocalNotificationRequest request;
        request.fireDate = base::now() + seconds;
        request.text = text;
        request.action = action;
        request.userInfo = info;
        scheduleNotification(request);
    };
    hooks.cancelLocalNotification = cancelLocalNotificationWithType;
    hooks.cancelAllLocalNotifications = [] { scheduler().cancelAllLocalNotification(); };
    hooks.dropCachedSpinner = [] { KLRequestHandler::sharedHandler()->setLoadingOverlay(nullptr); };
    hooks.connectRecordReceived = [](const Json& connect) { KLConnectManager::sharedManager().initWithDictionary(connect); };
    hooks.resetConnect = [] { KLConnectManager::sharedManager().resetValues(); };
    fill(hooks.trackAttributionEvent,
         [](const std::string& event) { services::AttributionTracker::shared().trackEvent(event, ""); });
    // A level reached; the record is kept for a later chance when nothing
    // could be put on screen.
    fill(hooks.showLevelUpOverlay, [](const Json& levelUp) {
        auto overlay = LevelUpOverlay::make();
        if (!overlay)
            return false;
        overlay->showWithDictionary(levelUp);
        return overlay->isShowing() && overlay->superview() != nullptr;
    });
    // An item won with a level: the purchase result overlay shows it. Kept
    // for a later chance when nothing could be put on screen.
    fill(hooks.showCongratulationsOverlay, [](int type, const Json& message) {
        auto overlay = CongratulationsOverlay::make();
        if (!overlay)
            return false;
        overlay->showWithType(type, message);
        return overlay->isShowing() && overlay->superview() != nullptr;
    });
    UserManager::sharedManager().setHooks(std::move(hooks));

    KLConnectManagerHooks connect;
    connect.checkAnswer = [](const Json& answer) {
        KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
    };
    connect.showMessage = [](const std::string& message) { ErrorMessageOverlay::make()->showWithType(1, message); };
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
    AppConfigManager::setLinkedAccountCheck([] {
        const KLConnectManager& linked = KLConnectManager::sharedManager();
        return linked.isConnectedToFacebook() || linked.isConnectedToVSM();
    });

    LeagueManagerHooks league = LeagueManager::sharedManager().hooks();
    league.makeMatchResults = [](const Json& payload) { return MatchResults::initWithDictionary(payload); };
    LeagueManager::sharedManager().setHooks(std::move(league));

    installStatusPolicyHooks();
    installOverlayHostHooks();
    registerSubsystemScreens();
    installLifeCycleOpeners();
    installHomeOpeners();
    installMissionHooks();
    installConnectionProvider();
    device::StoreStandIn::shared().setAsker(&StorePurchaseQuestion::ask);
    installScreenHostHooks();
    installIntro();
    // The language warning's privacy-policy button opens the help view.
    LanguageSupportWarningOverlay::setHelpOpener([](int section) {
        auto help = HelpView::make();
        help->setSection(section);
        help->show();
    });
    RewardedVideoNetwork::setShared(std::make_shared<RewardedVideoServiceAdapter>());

    KLBackgroundImageDownloader::setDontShowSpinnerHook(dontShowSpinnerOnNextRequest);
    RealTeam::setFootballersListFactory([](const Json& footballers, int recordType, int ordering) {
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
    });
}
