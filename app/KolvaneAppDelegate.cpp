#include "app/KolvaneAppDelegate.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/KLConnectManager.h"
#include "app/KLLocalNotificationsSon.h"
#include "app/LoadingFakeView.h"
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
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GameClosedOverlay.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/RootViewControllerCore.h"

#include <cxxabi.h>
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

void log(const std::string& line) { std::fprintf(stderr, "[KolvaneAppDelegate] %s\n", line.c_str()); }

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
    return host.is_string() ? host.get<std::string>() : std::string();
}

std::pair<std::string, int> splitHost(const std::string& hostAndPort)
{
    const auto colon = hostAndPort.rfind(':');
    if (colon == std::string::npos)
        return {hostAndPort, 80};
    int port = 80;
    const std::string text = hostAndPort.substr(colon + 1);
    std::from_chars(text.data(), text.data() + text.size(), port);
    return {hostAndPort.substr(0, colon), port};
}

std::string demangled(const char* name)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable ? readable : name;
    std::free(readable);
    return result;
}

// The interstitial locations loaded ahead.
const char* const kInterstitialLocations[] = {"Ver Mensajes", "Ganar Partido", "Cerrar Periodico",
                                              "Cerrar Tienda", "Subir Nivel",   "Subasta Ganada"};

// "KL_" and the class of the top controller of the selected tab's stack.
std::string crashMenu()
{
    std::string name;
    if (auto delegate = gCrashDelegate.lock()) {
        auto tabs = std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController());
        auto stack = tabs ? tabs->getNavigationSelected() : nullptr;
        auto top = stack ? stack->topViewController() : nullptr;
        if (top)
            name = demangled(typeid(*top).name());
    }
    return "KL_" + name;
}

// The lines of the current stack that belong to the program.
std::string programBacktrace()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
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
    const auto exception = std::current_exception();
    if (!exception)
        return "terminate without an exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return demangled(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

[[noreturn]] void appUncaughtExceptionHandler()
{
    const std::string description = currentExceptionDescription();
    const std::string menu = crashMenu();
    const std::string text = KolvaneAppDelegate::crashReportText(description, menu, programBacktrace());
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(true, KolvaneAppDelegate::kCrashKey);
    defaults.setObject(text, KolvaneAppDelegate::kCrashMessageKey);
    defaults.synchronize();
    services::GameAnalytics::shared().addQualityEvent("Crash", description, menu);
    std::fprintf(stderr, "[KolvaneAppDelegate] uncaught exception: %s\n", description.c_str());
    std::_Exit(1);
}

std::string orEmpty(const std::optional<std::string>& text) { return text.value_or(""); }

} // namespace

KolvaneAppDelegate::~KolvaneAppDelegate() = default;

// ---------------------------------------------------------------- launch

bool KolvaneAppDelegate::didFinishLaunching(const Json& options)
{
    gCrashDelegate = weak_from_this();
    auto& defaults = base::UserDefaults::standard();
    if (auto uuid = AppConfigManager::keyChainUUID()) {
        int index = 0;
        std::size_t start = 0;
        while (true) {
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
    if (window_) {
        window_->setRootViewController(tabBarController_);
        window_->makeKeyAndVisible();
    }
    showLoadingFakeView();

    watchConnection();

    memoryWarningDisablesBackground_ = false;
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
    reachabilitySubscription_ = base::NotificationCenter::defaultCenter().observe(
        net::kReachabilityChangedNotification,
        [weak = weak_from_this()](const base::Notification&) {
            if (auto self = weak.lock())
                self->reachabilityChanged();
        },
        internetReach_.get());
    internetReach_->startNotifier();
    updateInterfaceWithReachability(*internetReach_);

    if (internetReach_->isReachable()) {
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
        const bool spanish = AppConfigManager::sharedManager().lang() == std::optional<std::string>("es");
        ErrorMessageOverlay::make()->showWithType(1, spanish ? "Por favor, comprueba tu conexión a Internet."
                                                             : "Please, check your Internet connection.");
    }
    AppConfigManager::sharedManager().setAllowBackgroundExecution(false);
}

void KolvaneAppDelegate::InMaintenenceMsg(const Json& answer)
{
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
    const net::HttpResponse response = net::HttpClient().perform(request);

    if (!response.ok() || response.body.empty()) {
        log("bootstrap: no answer");
        NoInternetMsg();
        return false;
    }
    Json answer = base::tryParseJson(response.body);
    if (answer.is_discarded() || !answer.is_object())
        answer = nullptr;
    const auto url = vsm_stringForKey(answer, "url");
    // A status-0 answer without a URL leaves nowhere to send requests: it is
    // refused like any other bad answer.
    if (answer.is_object() && vsm_intForKey(answer, "status") == 0 && url && !url->empty()) {
        config.setPHPBaseURL(url);
        return true;
    }
    log("bootstrap refused: " + response.body.substr(0, 200));
    InMaintenenceMsg(answer);
    return false;
}

void KolvaneAppDelegate::loadCore()
{
    if (!getUrlServer())
        return;
    auto& requests = VSMRequestManager::sharedManager();
    requests.setShowLog(LaunchOptions::current().log);
    requests.setURLBase(*AppConfigManager::sharedManager().PHPBaseURL());
    requests.setErrorHandler(KLRequestHandler::sharedHandler());

    auto& config = AppConfigManager::sharedManager();
    config.setShowLog(false);
    config.setDelegate(std::static_pointer_cast<LoadingManagerDelegate>(shared_from_this()));
    config.loadConfig();
}

void KolvaneAppDelegate::managerDidFinishLoading(LoadingManagerProtocol& manager)
{
    auto& config = AppConfigManager::sharedManager();
    if (&manager == static_cast<LoadingManagerProtocol*>(&config)) {
        // The configuration may switch the request log on; the command line
        // keeps it on whatever it says.
        if (LaunchOptions::current().log)
            VSMRequestManager::sharedManager().setShowLog(true);
        if (!config.config_cierre_definitivo()) {
            KLConnectManager::sharedManager().checkFBIdFromPlistAndDB();
            startAppFlyer();
            loadingViewStep("configurationLoaded");
        }
        auto& texts = I18nManager::sharedManager();
        texts.setDelegate(std::static_pointer_cast<LoadingManagerDelegate>(shared_from_this()));
        texts.loadConfig();
        installUncaughtExceptionHandler();
        startOutsideServices();
        homeCheckTolmarView();
        regeneratingSession_ = false;
        return;
    }

    if (&manager != static_cast<LoadingManagerProtocol*>(&I18nManager::sharedManager()))
        return;
    if (config.config_cierre_definitivo()) {
        if (AppConfigManager::isBoxLicence())
            return;
        GameClosedOverlay::make()->show();
        return;
    }
    loadingViewStep("textsLoaded");
    VSMRequestManager::sharedManager().setLoadingHandler(KLRequestHandler::sharedHandler());
    log("push id migration (VSMRegisterDeviceUID): not built yet");
    UserManager::sharedManager().setDelegate(std::static_pointer_cast<UserManagerDelegate>(shared_from_this()));
    UserManager::sharedManager().doAutoLogin();
}

void KolvaneAppDelegate::startOutsideServices()
{
    const auto& config = AppConfigManager::sharedManager();
    if (config.tapjoyOpen())
        services::OfferWall::shared().connect(orEmpty(config.tapjoyAppID()), orEmpty(config.tapjoySecretKey()),
                                              config.showLog());
    if (config.config_revmob_activo())
        services::SessionBannerNetwork::shared().startSession(orEmpty(config.config_revmob_apikey()));
    if (config.chartboostOpen()) {
        auto& interstitials = services::InterstitialNetwork::shared();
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
    const Json& products = config.iAPPproductInformation();
    if ((products.is_array() || products.is_object()) && !products.empty())
        StoreKitManager::sharedStoreKitManager().serverProductsReceived(products);
    if (config.tapjoyOpen())
        services::OfferWall::shared().setUserID(orEmpty(manager.userId()));

    loginResponseDictionary_ = results;
    checkTolmarAndLogin();

    if (base::UserDefaults::standard().boolForKey(kCrashKey))
        applicationDidCrash();
    if (vsm_intForKey(results, "status") != 0)
        ErrorMessageOverlay::make()->showWithType(99, vsm_stringForKey(results, "mensaje").value_or(""));

    handleLaunchNotifications();
    startGameAnalyticsSession();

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
        log("launch push: the push handling is not built yet");
        notifiactionUserInfo_ = nullptr;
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
    videos.setCustomID(vsm_stringValue(edition).value_or("") + ":" + orEmpty(UserManager::sharedManager().userId()));
    videos.configure(orEmpty(config.adColonyAppId()),
                     {orEmpty(config.adColonyZoneId()), orEmpty(config.adColonyZoneIdEnergy())},
                     std::static_pointer_cast<services::RewardedVideoDelegate>(shared_from_this()), config.showLog());
}

void KolvaneAppDelegate::onReward(bool success, const std::string& currencyName, int amount,
                                  const std::string& zoneId)
{
    log("rewarded video " + zoneId + ": " + (success ? "rewarded " : "not rewarded ") + std::to_string(amount) + " " +
        currencyName);
}

void KolvaneAppDelegate::userManagerDidFailLoginWithResults(UserManager& manager, const Json& results)
{
    (void)manager;
    const int status = vsm_intForKey(results, "status");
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
    loadingViewStep("newUserCreationFailed");
    loadingViewStep("showLoginButtons");
}

void KolvaneAppDelegate::userManagerDidSuccessLogoutWithResults(UserManager&, const Json&)
{
    log("logout: the life cycle is not built yet");
}

void KolvaneAppDelegate::userManagerDidFailLogoutWithResults(UserManager&, const Json&)
{
    log("logout failed: the life cycle is not built yet");
}

void KolvaneAppDelegate::checkTolmarAndLogin()
{
    if (homeFilledFromDelegate())
        return;
    loadingViewStep("userLoaded");
    establishRootViewControllerWithDictionary(loginResponseDictionary_);
}

void KolvaneAppDelegate::loadingViewFinishedAnimation()
{
    loginResponseDictionary_ = nullptr;
    log("opened link (checkExternalURLAction): not built yet");
}

void KolvaneAppDelegate::applicationDidCrash()
{
    auto& defaults = base::UserDefaults::standard();
    KLRequestHandler::sharedHandler()->sendErrorToKLLog(kCrashErrorType, defaults.stringForKey(kCrashMessageKey), -1);
    defaults.removeObjectForKey(kCrashKey);
    defaults.synchronize();
}

// ---------------------------------------------------------------- analytics and attribution

void KolvaneAppDelegate::startGameAnalyticsSession()
{
    const auto& config = AppConfigManager::sharedManager();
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
    analyticsBatchTimer_.start(base::Duration(kAnalyticsBatchInterval), [this] { sendBatchToGameAnalytics(); });
}

void KolvaneAppDelegate::startAppFlyer()
{
    const auto& config = AppConfigManager::sharedManager();
    if (!config.appsflyerOpen())
        return;
    if (!appFlyerStarted_) {
        services::AttributionTracker::shared().start(orEmpty(config.appsflyerKey()), orEmpty(config.itunes_id()));
        appFlyerStarted_ = true;
    }
    services::AttributionTracker::shared().trackEvent("launch", config.adOpen() ? "tracking" : "no-tracking");
}

// ---------------------------------------------------------------- crash handler

void KolvaneAppDelegate::installUncaughtExceptionHandler() { std::set_terminate(appUncaughtExceptionHandler); }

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
    auto view = std::dynamic_pointer_cast<LoadingFakeView>(loadingFakeView_);
    if (!view) {
        log("loading view " + step + ": no loading view is shown");
        return;
    }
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
    auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_);
    return home && home->filledFromDelegate();
}

void KolvaneAppDelegate::homeCheckTolmarView()
{
    if (auto home = std::dynamic_pointer_cast<RootViewControllerCore>(rootViewController_))
        home->checkTolmarView();
}
