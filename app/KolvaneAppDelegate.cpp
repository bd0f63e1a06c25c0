/*
 * Drives the application's life from launch to background and back as a chain of callbacks. Launch
 * shows the loading view and checks the connection; loadCore() then finds the server and loads the
 * configuration, whose completion starts the texts, whose completion starts the automatic login. A
 * successful login fills the home screen and starts the services that need a user. A launch push,
 * an opened link and an early device registration wait in fields until the chain can handle them.
 * The window and loading-view hooks near the end throw unless overridden.
 */
#include "app/KolvaneAppDelegate.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/KLConnectManager.h"
#include "app/BootstrapAnswer.h"
#include "app/KLLocalNotificationsSon.h"
#include "app/AnimationFakeView.h"
#include "app/LoadingFakeView.h"
#include "app/LocalPushPlayerOverlay.h"
#include "app/AnimationFakeView.h"
#include "app/PushMessage.h"
#include "app/OpenedLinks.h"
#include "app/PushRegistration.h"
#include "platform/base/TypeName.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/LocalNotification.h"
#include "screens/framework/KLRequestHandler.h"
#include "app/LaunchOptions.h"
#include "platform/base/MainBundle.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Device.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/services/AttributionTracker.h"
#include "platform/services/BetaReporting.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/services/OfferWall.h"
#include "platform/services/SessionBannerNetwork.h"
#include "platform/services/SocialNetworkKit.h"
#include "platform/base/BindWeak.h"
#include "platform/device/Sound.h"
#include "Managers/PXNFacebookManager.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/NewsPaperNew.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GameClosedOverlay.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/framework/Navigator.h"

#include <execinfo.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <typeinfo>

using namespace VSMSafeAccess;

namespace {

// Badge, sound and alert.
constexpr unsigned kRemoteNotificationTypes = 7;
// Where the crash report's menu and user come from; set while the road runs
// (the terminate handler has no delegate to ask).
std::weak_ptr<KolvaneAppDelegate> gCrashDelegate;

void delegateLog(const std::string& line) { std::fprintf(stderr, "[KolvaneAppDelegate] %s\n", line.c_str()); }

// Makes a hook that nobody has overridden fail at its first call with its name in the message,
// instead of passing silently as, say, a launch without a window.
[[noreturn]] void undeclared(const char* hook)
{
    throw std::logic_error(std::string("Undeclared ") + hook + " in KolvaneAppDelegate");
}

// "host:port" of the bootstrap: the command line's, else the plist's.
std::string bootstrapHost()
{
    if (!LaunchOptions::current().server.empty())
        return LaunchOptions::current().server;
    const Json host = AppConfigManager::returnValueFromKey("url_game");
    // A missing or non-text entry gives an empty host here, where a direct conversion would throw.
    return host.is_string() ? host.get<std::string>() : std::string();
}

std::pair<std::string, int> splitHost(const std::string& hostAndPort)
{
    // Splits at the last colon: "host:8080" gives "host" and 8080, plain "host" gives port 80.
    // With no digits after the colon, from_chars leaves the port as it was, so "host:" also gives
    // 80.
    const auto colon = hostAndPort.rfind(':');
    if (colon == std::string::npos)
        return {hostAndPort, 80};
    int port = 80;
    const std::string text = hostAndPort.substr(colon + 1);
    std::from_chars(text.data(), text.data() + text.size(), port);
    return {hostAndPort.substr(0, colon), port};
}

// The interstitial locations loaded ahead.
const char* const kInterstitialLocations[] = {"Ver Mensajes", "Ganar Partido", "Cerrar Periodico",
                                              "Cerrar Tienda", "Subir Nivel",   "Subasta Ganada"};

// "KL_" and the class of the top controller of the selected tab's stack.
std::string crashMenu()
{
    std::string name;
    // Each link in the chain may be missing during start-up or after the delegate is gone; the
    // name then stays empty and the report says just "KL_".
    if (auto delegate = gCrashDelegate.lock()) {
        auto tabs = std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController());
        auto stack = tabs ? tabs->getNavigationSelected() : nullptr;
        auto top = stack ? stack->topViewController() : nullptr;
        if (top) {
            // typeid needs a reference to the object to give its actual class; applied to the
            // pointer it would name only the pointer type.
            const ui::ViewController& screen = *top;
            name = base::readableTypeName(typeid(screen));
        }
    }
    return "KL_" + name;
}

// The lines of the current stack that belong to the program.
std::string programBacktrace()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    // backtrace_symbols() returns null when it cannot allocate, hence the test in the loop. It
    // hands back one block holding the strings too, so a single free() releases everything and the
    // individual lines must not be freed.
    char** symbols = ::backtrace_symbols(frames, count);
    std::string lines;
    for (int i = 0; symbols && i < count; ++i) {
        const std::string line = symbols[i];
        if (line.find(base::MainBundle::executable()) != std::string::npos)
            lines += line + "\n";
    }
    std::free(symbols);
    return lines;
}

std::string currentExceptionDescription()
{
    // Inside a terminate handler this is the exception nobody caught. It is null when terminate
    // was called for another reason.
    const auto exception = std::current_exception();
    if (!exception)
        return "terminate without an exception";
    try {
        // Throwing it again is how its type is recovered: a std::exception gives its class name
        // and message, anything else a fixed text.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return base::readableTypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

[[noreturn]] void appUncaughtExceptionHandler()
{
    // Description and menu are taken first because both the stored report and the analytics event
    // use them.
    const std::string description = currentExceptionDescription();
    const std::string menu = crashMenu();
    const std::string text = KolvaneAppDelegate::crashReportText(description, menu, programBacktrace());
    auto& defaults = base::UserDefaults::standard();
    // The report is stored and flushed before anything goes to analytics, so it is on record even
    // if that call fails. The next successful login finds the flag and sends it through
    // applicationDidCrash().
    defaults.setBool(true, KolvaneAppDelegate::kCrashKey);
    defaults.setObject(text, KolvaneAppDelegate::kCrashMessageKey);
    defaults.synchronize();
    services::GameAnalytics::shared().addQualityEvent("Crash", description, menu);
    std::fprintf(stderr, "[KolvaneAppDelegate] uncaught exception: %s\n", description.c_str());
    // Ends the process without running destructors or exit handlers, which could trip over the
    // state that caused the crash. Whatever has to survive must be written before this line.
    std::_Exit(1);
}

std::string orEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

} // namespace

KolvaneAppDelegate::~KolvaneAppDelegate() = default;

// ---------------------------------------------------------------- launch

bool KolvaneAppDelegate::didFinishLaunching(const Json& options)
{
    // The terminate handler is a plain function and reaches the tabs through this pointer. It is
    // weak so that the global does not keep the delegate alive.
    gCrashDelegate = weak_from_this();
    auto& defaults = base::UserDefaults::standard();
    if (auto uuid = AppConfigManager::keyChainUUID()) {
        int index = 0;
        std::size_t start = 0;
        while (true) {
            // Stores the identifier in pieces cut at its dashes: "A-B-C" becomes uuidKeychain0 =
            // "A", uuidKeychain1 = "B" and uuidKeychain2 = "C". At the last piece find() gives
            // npos, and the oversized length makes substr() run to the end.
            const auto dash = uuid->find('-', start);
            defaults.setObject(uuid->substr(start, dash - start), "uuidKeychain" + std::to_string(index++));
            if (dash == std::string::npos)
                break;
            start = dash + 1;
        }
    }
    defaults.setObject(base::MainBundle::version(), "version_app");
    defaults.synchronize();

    device::RemoteNotifications::shared().registerForRemoteNotificationTypes(kRemoteNotificationTypes);
    ui::Application::shared().setApplicationIconBadgeNumber(0);
    KLLocalNotificationsSon::sharedInstance()->setBadgeCount(0);

    headerView_.reset();
    initializeWindow();
    // initializeWindow() is a hook and may leave no window, so the pointer is tested before use.
    if (window_) {
        window_->setRootViewController(tabBarController_);
        window_->makeKeyAndVisible();
    }
    // Shown before the connection is checked, because the steps sent later through
    // loadingViewStep() are dropped when there is no loading view.
    showLoadingFakeView();

    watchConnection();

    memoryWarningDisablesBackground_ = false;
    // Only kept here: acting on a push needs the user and the screens, so
    // handleLaunchNotifications() takes it up after the login.
    if (auto remote = options.find(ui::kLaunchOptionsRemoteNotificationKey); remote != options.end())
        notifiactionUserInfo_ = *remote;
    if (auto local = options.find(ui::kLaunchOptionsLocalNotificationKey);
        local != options.end() && localNotifiactionUserInfo_.is_null())
        localNotifiactionUserInfo_ = *local;

    appFlyerStarted_ = false;
    testFlightStarted_ = false;
    regeneratingSession_ = false;
    return true;
}

void KolvaneAppDelegate::watchConnection()
{
    const auto [host, port] = splitHost(bootstrapHost());
    internetReach_ = net::Reachability::forHost(host, port);
    // Subscribed before the notifier starts, so that its first change is not missed. The last
    // argument limits the subscription to this reachability object, and the weak pointer lets the
    // delegate go away while it is still registered.
    reachabilitySubscription_ = base::NotificationCenter::defaultCenter().observe(
        net::kReachabilityChangedNotification,
        [weak = weak_from_this()](const base::Notification&) {
            if (auto self = weak.lock())
                self->reachabilityChanged();
        },
        internetReach_.get());
    internetReach_->startNotifier();
    // Judges the present state directly instead of waiting for a change to be announced.
    updateInterfaceWithReachability(*internetReach_);

    if (internetReach_->isReachable()) {
        // The core load goes through a timer, so launch returns first and the bootstrap request
        // does not hold it up.
        loadCoreTimer_.start(base::Duration(kLoadCoreDelay), [this] { loadCore(); });
    } else {
        NoInternetMsg();
    }
}

void KolvaneAppDelegate::reachabilityChanged()
{
    if (internetReach_)
        updateInterfaceWithReachability(*internetReach_);
}

void KolvaneAppDelegate::updateInterfaceWithReachability(net::Reachability& reachability)
{
    // A notice from a reachability object other than the one now watched says nothing about the
    // game server.
    if (&reachability != internetReach_.get())
        return;
    if (!reachability.isReachable()) {
        NoInternetMsg();
        return;
    }
    services::BetaReporting::shared().remoteLog("connection to " + reachability.host() + " available");
}

// ---------------------------------------------------------------- panels

void KolvaneAppDelegate::NoInternetMsg()
{
    // Shown once: the connection check and the launch would both show it.
    if (!noInternetShown_) {
        noInternetShown_ = true;
        // Both wordings are written in the code because this message can appear before the texts
        // are loaded, for instance when the bootstrap gets no answer. Any language but "es", or
        // none, gets English.
        const bool spanish = AppConfigManager::sharedManager().lang() == std::optional<std::string>("es");
        ErrorMessageOverlay::make()->showWithType(1, spanish ? "Por favor, comprueba tu conexión a Internet."
                                                             : "Please, check your Internet connection.");
    }
    // Set on every call, not just the first. While it stays false, didEnterBackground() ends the
    // process, so the next opening is a fresh start.
    AppConfigManager::sharedManager().setAllowBackgroundExecution(false);
}

void KolvaneAppDelegate::InMaintenenceMsg(const Json& answer)
{
    // The view has to exist before the step is sent, since loadingViewStep() only logs a step that
    // finds no view.
    showLoadingFakeView();
    loadingViewStep("showMaintenance", answer);
}

void KolvaneAppDelegate::obsoleteMessage(const Json& answer)
{
    showLoadingFakeView();
    loadingViewStep("showObsolete", answer);
}

// ---------------------------------------------------------------- bootstrap and core

bool KolvaneAppDelegate::getUrlServer()
{
    auto& config = AppConfigManager::sharedManager();
    // A known URL skips the request. Session regeneration relies on this: it keeps the URL and
    // calls loadCore() again.
    if (config.PHPBaseURL() && !config.PHPBaseURL()->empty())
        return true;

    // Escaped: an identifier holding "&" or "=" must not break the form.
    auto pair = [](const std::string& key, const std::string& value) {
        return "&" + key + "=" + VSMRequestManager::urlEncodedComponent(value);
    };
    const Json appInfo = AppConfigManager::appInfo();
    const Json deviceInfo = AppConfigManager::deviceInfo();
    std::string body = pair("version", vsm_stringForKey(appInfo, "appversion").value_or(""));
    body += pair("dispositivo", AppConfigManager::deviceKindName());
    body += pair("lic", vsm_stringValue(AppConfigManager::returnValueFromKey("licencia")).value_or(""));
    // The device identifiers travel as a group and only when there is a vendor identifier; without
    // one the form carries just version, device kind and licence.
    if (auto vendor = AppConfigManager::vendorID()) {
        body += pair("vendorID", *vendor);
        body += pair("deviceuid", vsm_stringForKey(deviceInfo, "deviceuid").value_or(""));
        body += pair("llaveroUUID", orEmpty(AppConfigManager::keyChainUUID()));
        body += pair("adsUUID", AppConfigManager::ASIdentifier());
        body += pair("deviceversion", vsm_stringForKey(deviceInfo, "deviceversion").value_or(""));
    }
    if (AppConfigManager::isBoxLicence())
        body += pair("no_alta", "1");

    net::HttpRequest request;
    request.method = "POST";
    request.url = "http://" + bootstrapHost() + "/url_iphone.php";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}};
    request.body = body;
    request.timeout = kBootstrapTimeout;
    // Made in line: loadCore() goes no further until this returns, and its result decides whether
    // the start continues.
    const net::HttpResponse response = net::HttpClient().perform(request);

    // Two kinds of failure part here. No usable reply counts as a connection problem, while a
    // reply without a server URL is taken as the server's refusal and goes to the maintenance
    // screen.
    if (!response.ok() || response.body.empty()) {
        delegateLog("bootstrap: no answer");
        NoInternetMsg();
        return false;
    }
    const BootstrapAnswer answer = BootstrapAnswer::read(response.body);
    if (answer.url) {
        config.setPHPBaseURL(answer.url);
        return true;
    }
    // The log keeps at most the first 200 bytes, as a refusal may be a whole page. The record
    // passed on is JSON null when the reply was not an object.
    delegateLog("bootstrap refused: " + response.body.substr(0, 200));
    InMaintenenceMsg(answer.record);
    return false;
}

void KolvaneAppDelegate::loadCore()
{
    // getUrlServer() has already shown the reason, so there is nothing more to do on failure.
    if (!getUrlServer())
        return;
    // Has to follow getUrlServer(): with no base URL, registerDeviceWithToken() would just put the
    // registration back to wait.
    sendWaitingPushRegistration();
    auto& requests = VSMRequestManager::sharedManager();
    requests.setShowLog(LaunchOptions::current().log);
    // The dereference relies on getUrlServer() having returned true, which it does only with a
    // base URL set.
    requests.setURLBase(*AppConfigManager::sharedManager().PHPBaseURL());
    requests.setErrorHandler(KLRequestHandler::sharedHandler());

    auto& config = AppConfigManager::sharedManager();
    config.setShowLog(false);
    // Set before loadConfig(), whose completion is reported to this delegate and carries the start
    // on to managerDidFinishLoading().
    config.setDelegate(base::sharedSelf(this));
    config.loadConfig();
}

void KolvaneAppDelegate::managerDidFinishLoading(LoadingManagerProtocol& manager)
{
    auto& config = AppConfigManager::sharedManager();
    // The same callback serves two managers, told apart by address. The cast matters: in a class
    // with several bases, the protocol part may sit at another address than the object itself.
    if (&manager == static_cast<LoadingManagerProtocol*>(&config)) {
        // The configuration may switch the request log on; the command line
        // keeps it on whatever it says.
        if (LaunchOptions::current().log)
            VSMRequestManager::sharedManager().setShowLog(true);
        // When the game is closed for good, attribution and the loading view's progress are
        // skipped. The texts are still loaded, because the closing overlay is shown when they
        // arrive.
        if (!config.config_cierre_definitivo()) {
            KLConnectManager::sharedManager().checkFBIdFromPlistAndDB();
            startAppFlyer();
            loadingViewStep("configurationLoaded");
        }
        auto& texts = I18nManager::sharedManager();
        texts.setDelegate(base::sharedSelf(this));
        texts.loadConfig();
        // Installed once the configuration is in, and before the outside services start, so an
        // exception escaping from them is reported too.
        installUncaughtExceptionHandler();
        startOutsideServices();
        homeCheckTolmarView();
        // The configuration has arrived, so a session found expired from now on may start a new
        // regeneration.
        regeneratingSession_ = false;
        return;
    }

    // From here on the texts have arrived. A callback from any other manager is ignored.
    if (&manager != static_cast<LoadingManagerProtocol*>(&I18nManager::sharedManager()))
        return;
    // A closed game stops before the login. Box editions end without the overlay.
    if (config.config_cierre_definitivo()) {
        if (AppConfigManager::isBoxLicence())
            return;
        GameClosedOverlay::make()->show();
        return;
    }
    loadingViewStep("textsLoaded");
    // The spinner handler comes only now, after the texts, whereas loadCore() set the error
    // handler before the first configuration request.
    VSMRequestManager::sharedManager().setLoadingHandler(KLRequestHandler::sharedHandler());
    VSMRegisterDeviceUID();
    // The delegate comes before the login attempt, so that its outcome reaches the success or
    // failure method below.
    UserManager::sharedManager().setDelegate(base::sharedSelf(this));
    UserManager::sharedManager().doAutoLogin();
}

void KolvaneAppDelegate::startOutsideServices()
{
    const auto& config = AppConfigManager::sharedManager();
    // Each service starts only when the configuration switches it on. Missing keys are passed as
    // empty text.
    if (config.tapjoyOpen())
        services::OfferWall::shared().connect(orEmpty(config.tapjoyAppID()), orEmpty(config.tapjoySecretKey()),
                                              config.showLog());
    if (config.config_revmob_activo())
        services::SessionBannerNetwork::shared().startSession(orEmpty(config.config_revmob_apikey()));
    if (config.chartboostOpen()) {
        auto& interstitials = services::InterstitialNetwork::shared();
        // The session is opened first, since the locations below are cached within it.
        interstitials.startSession(orEmpty(config.chartboostAppId()), orEmpty(config.chartboostAppSignature()));
        for (const char* location : kInterstitialLocations)
            interstitials.cacheInterstitial(location);
    }
}

// ---------------------------------------------------------------- login

void KolvaneAppDelegate::userManagerDidSuccessLoginWithResults(UserManager& manager, const Json& results)
{
    addHeaderView();
    const auto& config = AppConfigManager::sharedManager();
    // The product list may be an array or an object. An empty one, or any other JSON kind, is not
    // passed to the store manager.
    const Json& products = config.iAPPproductInformation();
    if ((products.is_array() || products.is_object()) && !products.empty())
        StoreKitManager::sharedStoreKitManager().serverProductsReceived(products);
    if (config.tapjoyOpen())
        services::OfferWall::shared().setUserID(orEmpty(manager.userId()));

    // Stored before the next call, which reads this field to fill the home screen. It is released
    // when the loading view's animation ends.
    loginResponseDictionary_ = results;
    checkTolmarAndLogin();

    // A crash saved by an earlier run is reported here because a logged-in session now exists.
    if (base::UserDefaults::standard().boolForKey(kCrashKey))
        applicationDidCrash();
    // A login can succeed with a non-zero status; its message is then shown on top without
    // stopping the start.
    if (vsm_intForKey(results, "status") != 0)
        ErrorMessageOverlay::make()->showWithType(99, vsm_stringForKey(results, "mensaje").value_or(""));

    handleLaunchNotifications();
    startGameAnalyticsSession();

    // The options are set before takeOff(), and the flag keeps a second login in the same run from
    // starting the service again.
    if (config.testflightOpen() && !testFlightStarted_) {
        auto& beta = services::BetaReporting::shared();
        beta.setOption("logToConsole", config.testflightShowLogConsole());
        beta.setOption("logToSTDERR", config.testflightShowLogToSTDERR());
        beta.setOption("sendLogOnlyOnCrash", config.testflightLogOnlyOnCrash());
        beta.takeOff(orEmpty(config.testflightToken()));
        testFlightStarted_ = true;
    }
    if (config.adColonyActive())
        startRewardedVideo();
}

void KolvaneAppDelegate::handleLaunchNotifications()
{
    // The push that launched the program is handled by the first login only.
    if (!notifiactionUserInfo_.is_null()) {
        // Emptied before it is handled, so that nothing reached from the handling can find the
        // same push again.
        const Json payload = std::exchange(notifiactionUserInfo_, nullptr);
        handleRemoteNotification(payload);
    }
    if (!localNotifiactionUserInfo_.is_null()) {
        if (auto notification = device::LocalNotification::fromJson(localNotifiactionUserInfo_))
            KLLocalNotificationsSon::sharedInstance()->handleReceivedNotification(*notification);
        localNotifiactionUserInfo_ = nullptr;
    }
}

void KolvaneAppDelegate::startRewardedVideo()
{
    const auto& config = AppConfigManager::sharedManager();
    auto& videos = services::RewardedVideoService::shared();
    const Json edition = AppConfigManager::returnValueFromKey("licencia");
    // Joins licence and user, so the same user number in two editions stays distinct: licence "3"
    // and user "42" give "3:42". It is set before configure() and again at every login, as the
    // user may have changed.
    videos.setCustomID(vsm_stringValue(edition).value_or("") + ":" + orEmpty(UserManager::sharedManager().userId()));
    videos.configure(orEmpty(config.adColonyAppId()),
                     {orEmpty(config.adColonyZoneId()), orEmpty(config.adColonyZoneIdEnergy())},
                     base::sharedSelf(this), config.showLog());
}

void KolvaneAppDelegate::onReward(bool success, const std::string& currencyName, int amount,
                                  const std::string& zoneId)
{
    delegateLog("rewarded video " + zoneId + ": " + (success ? "rewarded " : "not rewarded ") + std::to_string(amount) + " " +
        currencyName);
}

void KolvaneAppDelegate::userManagerDidFailLoginWithResults(UserManager& manager, const Json& results)
{
    (void)manager;
    const int status = vsm_intForKey(results, "status");
    // These two statuses lead to the login choices with no error message. Status -7 goes to the
    // obsolete-version screen, and any other, -4 for example, shows the server's message or a
    // generic text.
    if (status == 0 || status == -2) {
        loadingViewStep("showLoginButtons");
        return;
    }
    if (status == -7) {
        obsoleteMessage(results);
        return;
    }
    std::string message = vsm_stringForKey(results, "mensaje").value_or("");
    if (message.empty())
        message = I18nManager::getTextWithSection("error", "error_generico");
    ErrorMessageOverlay::make()->showWithType(1, message);
    // Sent for every other failure, before the buttons return, because a failed creation of a new
    // user ends up here as well.
    loadingViewStep("newUserCreationFailed");
    loadingViewStep("showLoginButtons");
}

void KolvaneAppDelegate::userManagerDidSuccessLogoutWithResults(UserManager&, const Json&)
{
    VSMRequestManager::sharedManager().setSession(std::nullopt);
    // Clearing this mark is what lets the next login fill the home screen: checkTolmarAndLogin()
    // returns early while it is set.
    if (auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_))
        home->setFilledFromDelegate(false);
    if (auto tabs = std::dynamic_pointer_cast<KLTabBarControllerCore>(tabBarController_))
        tabs->returnToRootViewController();
    // The view has to be there before the three steps below, which replay in one go what a normal
    // start sends as each part loads.
    showLoadingFakeViewWithoutAnimation();
    // The login choices at once: configuration and texts are still loaded.
    loadingViewStep("configurationLoaded");
    loadingViewStep("textsLoaded");
    loadingViewStep("showLoginButtons");
}

void KolvaneAppDelegate::userManagerDidFailLogoutWithResults(UserManager&, const Json& results)
{
    // The user manager has had the answer applied: the policy shows it.
    KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(results);
}

void KolvaneAppDelegate::checkTolmarAndLogin()
{
    // A home screen already filled is left alone, so a repeated login success does not rebuild it.
    if (homeFilledFromDelegate())
        return;
    loadingViewStep("userLoaded");
    establishRootViewControllerWithDictionary(loginResponseDictionary_);
}

void KolvaneAppDelegate::loadingViewFinishedAnimation()
{
    // The home screen has been built from the answer, so the copy can go. The link follows because
    // its target screen would have been covered by the loading view until now.
    loginResponseDictionary_ = nullptr;
    checkExternalURLAction();
}

void KolvaneAppDelegate::applicationDidCrash()
{
    auto& defaults = base::UserDefaults::standard();
    KLRequestHandler::sharedHandler()->sendErrorToKLLog(kCrashErrorType, defaults.stringForKey(kCrashMessageKey), -1);
    // Removing the flag limits the report to one login. It is written out at once, so that ending
    // the process now does not send it again.
    defaults.removeObjectForKey(kCrashKey);
    defaults.synchronize();
}

// ---------------------------------------------------------------- analytics and attribution

void KolvaneAppDelegate::startGameAnalyticsSession()
{
    const auto& config = AppConfigManager::sharedManager();
    // gaStarted_ restricts initialization to the first login of a run, and didBecomeActive() reads
    // it to know whether there is a session to renew.
    if (!config.gameAnalyticsOpen() || gaStarted_)
        return;
    services::GameAnalytics::shared().initialize(orEmpty(config.gameAnalyticsKey()),
                                                 orEmpty(config.gameAnalyticsSecret()));
    registerDeviceInGameAnalytics();
    sendBatchToGameAnalytics();
    gaStarted_ = true;
}

void KolvaneAppDelegate::registerDeviceInGameAnalytics()
{
    auto& defaults = base::UserDefaults::standard();
    // The stored mark outlives the run, so the installation event goes out once per set of user
    // defaults and not at every start.
    if (defaults.boolForKey(kGameAnalyticsRegisteredKey))
        return;
    const Json info = AppConfigManager::deviceInfo();
    services::GameAnalytics::shared().addDesignEvent("Instalado:" +
                                                     vsm_stringForKey(info, "devicemodel").value_or("") + ":" +
                                                     vsm_stringForKey(info, "deviceversion").value_or(""));
    defaults.setBool(true, kGameAnalyticsRegisteredKey);
    defaults.synchronize();
}

void KolvaneAppDelegate::sendBatchToGameAnalytics()
{
    services::GameAnalytics::shared().sendQueuedEvents();
    // Each batch arms the timer for the next one, so a single call keeps the queue emptied for the
    // rest of the run.
    analyticsBatchTimer_.start(base::Duration(kAnalyticsBatchInterval), [this] { sendBatchToGameAnalytics(); });
}

void KolvaneAppDelegate::startAppFlyer()
{
    const auto& config = AppConfigManager::sharedManager();
    if (!config.appsflyerOpen())
        return;
    // Starting happens once, but the launch event below is sent on every call: after each
    // configuration load and, once started, each time the application becomes active.
    if (!appFlyerStarted_) {
        services::AttributionTracker::shared().start(orEmpty(config.appsflyerKey()), orEmpty(config.itunes_id()));
        appFlyerStarted_ = true;
    }
    services::AttributionTracker::shared().trackEvent("launch", config.adOpen() ? "tracking" : "no-tracking");
}

// ---------------------------------------------------------------- background and return

void KolvaneAppDelegate::didEnterBackground()
{
    // Leaving the application lifts the guard, so the session check on return can start a
    // regeneration even if an earlier one never finished.
    regeneratingSession_ = false;
    generateDaysToEnterLocalNotification();
    const auto& user = UserManager::sharedManager();
    // The badge adds both kinds of waiting item: 2 partner requests and 3 unread messages show 5.
    KLLocalNotificationsSon::sharedInstance()->setBadgeCount(user.numPartnersRequest() + user.numUnreadMessages());
    // All three conditions are needed. With no user there is no session to check on return, and
    // after a lost connection or a recent memory warning a fresh start is preferred to a stale
    // process.
    const bool stayAlive = user.userId().has_value() &&
                           AppConfigManager::sharedManager().allowBackgroundExecution() &&
                           !memoryWarningDisablesBackground_;
    if (!stayAlive) {
        delegateLog("the process ends in the background");
        // Must stay last: the reminders and the badge have to be set before the process goes.
        ui::Application::shared().exit(0);
    }
}

void KolvaneAppDelegate::willTerminate() { generateDaysToEnterLocalNotification(); }

void KolvaneAppDelegate::didReceiveMemoryWarning()
{
    // The block is temporary. Going to the background within the window ends the process; once the
    // timer fires, it may stay alive again.
    memoryWarningTimer_.start(base::Duration(kMemoryWarningWindow), [this] { reactivateBackgroundAfterMemoryWarning(); });
    memoryWarningDisablesBackground_ = true;
}

void KolvaneAppDelegate::reactivateBackgroundAfterMemoryWarning() { memoryWarningDisablesBackground_ = false; }

void KolvaneAppDelegate::generateDaysToEnterLocalNotification()
{
    const std::string action = I18nManager::getTextWithSection("notif_push", "juega_ahora");
    const auto& user = UserManager::sharedManager();
    const struct {
        int seconds;
        const char* text;
        const char* type;
    } reminders[] = {
        {user.time_to_enter1(), "dias_sin_entrar_1", "time_to_enter1_notification"},
        {user.time_to_enter2(), "dias_sin_entrar_2", "time_to_enter2_notification"},
        {user.time_to_enter3(), "dias_sin_entrar_3", "time_to_enter3_notification"},
    };
    auto& scheduler = *KLLocalNotificationsSon::sharedInstance();
    for (const auto& reminder : reminders) {
        // A time below one second means that reminder is not used. The three are independent, so
        // one may be left out while the others are scheduled.
        if (reminder.seconds < 1)
            continue;
        // The configured seconds count from this moment: 86400 fires one day after leaving. The
        // type is what allows() recognizes as a come-back reminder, letting it through whatever
        // the switches say.
        scheduler.scheduleNotificationOn(base::now() + reminder.seconds,
                                         I18nManager::getTextWithSection("notif_push", reminder.text), action,
                                         std::nullopt, std::nullopt, {{"type", reminder.type}}, true);
    }
}

void KolvaneAppDelegate::willEnterForeground()
{
    removeOverlays();
    // Has to precede the request, as it applies to the next one: the check on return runs without
    // a spinner.
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest("session_check");
    // A transport failure reaches the status policy only (message, report).
    VSMRequestManager::requestToPHPName("session_check", false,
                                        base::bindWeak(weak_from_this(), &KolvaneAppDelegate::sessionChecked));
}

void KolvaneAppDelegate::sessionChecked(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    // These two statuses mean the session can no longer be used, so the answer is not applied and
    // a new session is built. Every other status falls through to the normal return.
    if (status == -5 || status == -3) {
        regenerateSession();
        return;
    }
    // Whatever else it says, it is the user's state now.
    UserManager::sharedManager().applyAnswer(answer, UserManager::AnswerRoad::Direct);
    UserManager::sharedManager().setForzeReloadDesktop(true);
    hideLoadingFakeView();
    base::NotificationCenter::defaultCenter().post(kEnterForegroundReceivedNotification);
    if (auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_)) {
        home->setSplashAppeared(false);
        home->checkTolmarView();
    }
    checkHeaderView();
    checkExternalURLAction();
}

void KolvaneAppDelegate::didBecomeActive()
{
    // Before the first login has initialized analytics there is no session to renew.
    if (gaStarted_)
        services::GameAnalytics::shared().startNewSession();
    // The first start belongs to the configuration callback; here the call only reports another
    // launch event.
    if (appFlyerStarted_)
        startAppFlyer();
    services::SocialNetworkKit::shared().activateApp();
    PXNFacebookManager::sharedManager().handleDidBecomeActive();
}

void KolvaneAppDelegate::removeOverlays()
{
    // An interstitial and the loading view are not reached by the loop below, or not reliably, so
    // each is dismissed by its own call first.
    services::InterstitialNetwork::shared().dismissInterstitial();
    hideLoadingFakeView();
    base::NotificationCenter::defaultCenter().post(kEnterForegroundReceivedNotification);
    if (!window_)
        return;
    // A copy: hiding takes a view out of the window.
    const auto views = window_->subviews();
    for (const auto& view : views) {
        if (auto loading = std::dynamic_pointer_cast<LoadingFakeView>(view))
            loading->hide();
        else if (auto intro = std::dynamic_pointer_cast<AnimationFakeView>(view))
            intro->silentHide();
        else if (auto intro = std::dynamic_pointer_cast<AnimationFakeView>(view))
            intro->silentHide();
        else if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
            message->hide();
    }
}

void KolvaneAppDelegate::regenerateSession()
{
    // Several answers may report the expired session close together; only the first starts the
    // reload. The configuration's arrival, going to the background and a new launch clear the
    // flag.
    if (regeneratingSession_)
        return;
    regeneratingSession_ = true;
    removeOverlays();
    auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_);
    if (home) {
        // The advertisement and any planned reload belong to the old session, so both are stopped
        // before it is dropped.
        home->forzeHideAd();
        home->cancelScheduledReload();
    }
    AppConfigManager::sharedManager().setIsLoaded(false);
    // Dropped before the reload, so that the requests of the new start do not carry the expired
    // session.
    VSMRequestManager::sharedManager().setSession(std::nullopt);
    showLoadingFakeView();
    if (home) {
        home->setSplashAppeared(false);
        // Without this the login that follows would find the home screen filled and leave the old
        // user's data on it.
        home->setFilledFromDelegate(false);
    }
    // The base URL is kept: no bootstrap, the configuration at once.
    loadCoreTimer_.start(base::Duration(kLoadCoreDelay), [this] { loadCore(); });
    checkHeaderView();
}

// ---------------------------------------------------------------- push

void KolvaneAppDelegate::VSMRegisterDeviceUID()
{
    // Links a device known under an earlier identifier to its present one. It needs a stored array
    // whose first record holds an identifier of exactly the old length; anything else means there
    // is nothing to link.
    const Json old = base::UserDefaults::standard().objectForKey(kOldSessionKey);
    if (!old.is_array() || old.empty())
        return;
    const auto previous = vsm_stringForKey(old.front(), "deviceuid");
    if (!previous || previous->size() != kOldDeviceUidLength)
        return;
    PushRegistration::send(PushRegistration::updateQuery(orEmpty(AppConfigManager::deviceUDID()), *previous));
}

void KolvaneAppDelegate::didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken)
{
    registerDeviceWithToken(deviceToken);
}

void KolvaneAppDelegate::didFailToRegisterForRemoteNotifications(const std::string& error)
{
    services::GameAnalytics::shared().addQualityEvent("Notificaciones:failRegisterNotifications", error, "");
    // A refusal still registers the device, just without a token.
    registerDeviceWithToken(std::nullopt);
}

void KolvaneAppDelegate::registerDeviceWithToken(const std::optional<std::vector<std::uint8_t>>& token)
{
    const auto& base = AppConfigManager::sharedManager().PHPBaseURL();
    if (!base || base->empty()) {
        // The start-up finds the server next: registering now would ask the
        // bootstrap twice and show its failures twice.
        waitingPushToken_ = token;
        return;
    }
    // Read at sending time, not when the token came, so a registration that waited reports the
    // permissions as they are now.
    const unsigned types = device::RemoteNotifications::shared().enabledRemoteNotificationTypes();
    PushRegistration::send(PushRegistration::registerQuery(token, types));
}

void KolvaneAppDelegate::sendWaitingPushRegistration()
{
    if (!waitingPushToken_)
        return;
    // The field is emptied before the call, because registerDeviceWithToken() may fill it again;
    // clearing it afterwards would lose that registration.
    const auto token = *std::exchange(waitingPushToken_, std::nullopt);
    registerDeviceWithToken(token);
}

void KolvaneAppDelegate::didReceiveRemoteNotification(const Json& payload)
{
    delegateLog("push received: " + payload.dump());
    device::Sound::shared().playSystemSound(device::Sound::kSystemSoundVibrate);
    ui::Application::shared().setApplicationIconBadgeNumber(PushMessage::read(payload).badge);
    handleRemoteNotification(payload);
}

void KolvaneAppDelegate::didReceiveLocalNotification(const Json& notification)
{
    if (auto local = device::LocalNotification::fromJson(notification))
        KLLocalNotificationsSon::sharedInstance()->handleReceivedNotification(*local);
    else
        delegateLog("local notification not readable: " + notification.dump());
}

void KolvaneAppDelegate::handleRemoteNotification(const Json& payload)
{
    // Resets the scheduler's count and, through its override, the icon's number, before the push
    // is acted on.
    KLLocalNotificationsSon::sharedInstance()->setBadgeCount(0);
    actionFromRemoteNotification(payload);
}

void KolvaneAppDelegate::actionFromRemoteNotification(const Json& payload)
{
    // One reading of the payload decides everything: the action selects the screen, and the same
    // object supplies its text. Both a push received while running and the one that launched the
    // program come through here.
    const PushMessage push = PushMessage::read(payload);
    switch (push.action) {
    case PushMessage::Action::Auction:
        actionAuctionMessage(payload);
        return;
    case PushMessage::Action::Partners:
        LocalPushPlayerOverlay::make()->showPushAlertWithType(LocalPushPlayerOverlay::kTypePartner, push.alert);
        return;
    case PushMessage::Action::Generic:
        ErrorMessageOverlay::make()->showWithType(99, push.alert);
        return;
    case PushMessage::Action::GoTo:
        NewsPaperNew::doNewPaperNewActionWithType(push.newspaperAction);
        return;
    case PushMessage::Action::Unknown:
        delegateLog("push without a known action: " + (push.hasMessage ? push.actionName : std::string("no \"vsm_msg\"")));
        return;
    }
}

void KolvaneAppDelegate::actionAuctionMessage(const Json& payload)
{
    const PushMessage push = PushMessage::read(payload);
    Navigator::shared().showAuctionMessage(push.auctionOutcome, push.player, push.manager, push.amount,
                                       push.footballerId);
}

// ---------------------------------------------------------------- opened links

bool KolvaneAppDelegate::openURL(const std::string& url, const std::string& /*sourceApplication*/)
{
    // The link is only stored, replacing one still waiting. It is followed when the loading view's
    // animation ends or a session check succeeds, as its screens need a logged-in user.
    externalCallURL_ = OpenedLinks::stringByDecodingURLFormatFromString(url);
    if (!externalCallURL_)
        delegateLog("opened link not readable: " + url);
    return true;
}

void KolvaneAppDelegate::checkExternalURLAction()
{
    if (!externalCallURL_)
        return;
    // Taken out of the field before it is followed, so one opened link acts once even though two
    // places call this method.
    const std::string link = *std::exchange(externalCallURL_, std::nullopt);
    if (auto code = OpenedLinks::partnerCode(link)) {
        // The server can switch the partners section off. Its link is then dropped, not kept for
        // later, and is not tried as a newspaper action either.
        const Json& finances = vsm_dictRefForKey(UserManager::sharedManager().section_buttons(), "finanzas");
        if (vsm_intForKey(finances, "socios") != 0)
            Navigator::shared().showPartnersWithCode(*code);
        else
            delegateLog("partner link while partners are off: dropped");
        return;
    }
    if (auto action = OpenedLinks::newspaperAction(link)) {
        NewsPaperNew::doNewPaperNewActionWithType(*action);
        return;
    }
    delegateLog("opened link not for the game: " + link);
}

// ---------------------------------------------------------------- crash handler

void KolvaneAppDelegate::installUncaughtExceptionHandler() { std::set_terminate(appUncaughtExceptionHandler); }

// Puts the device, user, screen, stack and the last exchange with the server into one text. A
// missing user, request or response becomes empty text, so a crash before the login still gives a
// report.
std::string KolvaneAppDelegate::crashReportText(const std::string& description, const std::string& menu,
                                                const std::string& backtrace)
{
    const auto& device = device::Device::current();
    const auto handler = KLRequestHandler::sharedHandler();
    return "Device: " + device.systemName() + ". OS: " + device.systemVersion() +
           ". UserID: " + orEmpty(UserManager::sharedManager().userId()) + ". Menu: " + menu + ". Backtrace:\n" +
           backtrace + " \nDescription:" + description + "\nPeticion php:\n" + orEmpty(handler->lastRequest()) +
           "\nRespuesta php:\n" + orEmpty(handler->lastResponse());
}

// ---------------------------------------------------------------- edition hooks and seams

void KolvaneAppDelegate::initializeWindow() { undeclared("initializeWindow"); }
void KolvaneAppDelegate::showLoadingFakeView() { undeclared("showLoadingFakeView"); }
void KolvaneAppDelegate::showLoadingFakeViewWithoutAnimation() { undeclared("showLoadingFakeViewWithoutAnimation"); }
void KolvaneAppDelegate::hideLoadingFakeView() { undeclared("hideLoadingFakeView"); }
void KolvaneAppDelegate::establishRootViewControllerWithDictionary(const Json&)
{
    undeclared("establishRootViewController");
}
void KolvaneAppDelegate::addHeaderView() { undeclared("addHeaderView"); }
void KolvaneAppDelegate::checkHeaderView() { undeclared("checkHeaderView"); }

void KolvaneAppDelegate::loadingViewStep(const std::string& step, const Json& answer)
{
    // Steps reach the view by name, so this class's hooks need not expose its type. The cast also
    // covers an empty pointer: a step that arrives with no loading view is logged and dropped.
    auto view = std::dynamic_pointer_cast<LoadingFakeView>(loadingFakeView_);
    if (!view) {
        delegateLog("loading view " + step + ": no loading view is shown");
        return;
    }
    // A name that matches no branch does nothing and leaves no log line, so a new step needs its
    // branch here. Only the maintenance and obsolete steps use the answer.
    if (step == "showWithAnimation" || step == "showWithoutAnimation")
        view->showWithAnimation(step == "showWithAnimation");
    else if (step == "configurationLoaded")
        view->configurationLoaded();
    else if (step == "textsLoaded")
        view->textsLoaded();
    else if (step == "userLoaded")
        view->userLoaded();
    else if (step == "showLoginButtons")
        view->showLoginButtons();
    else if (step == "newUserCreationFailed")
        view->newUserCreationFailed();
    else if (step == "showMaintenance")
        view->showMaintenance(answer);
    else if (step == "showObsolete")
        view->showObsolete(answer);
    else if (step == "hide")
        view->hide();
}

bool KolvaneAppDelegate::homeFilledFromDelegate() const
{
    // No home screen, or one of another class, counts as not filled, so the login goes on to build
    // it.
    auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_);
    return home && home->filledFromDelegate();
}

void KolvaneAppDelegate::homeCheckTolmarView()
{
    if (auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_))
        home->checkTolmarView();
}
