#pragma once

#include "Managers/LoadingManagerProtocol.h"
#include "Managers/UserManager.h"
#include "app/LoadingFakeViewDelegate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/ui/ApplicationDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace net {
class Reachability;
}
namespace ui {
class View;
class ViewController;
class Window;
} // namespace ui

// Carries the process from launch to the home screen: the window with the
// tab bar controller and the loading view, the connection check, the
// bootstrap that finds the game server, the configuration and the texts, the
// status policy, the automatic login, the outside services the configuration
// switches on, and the hand-over of the login answer to the home screen.
// The edition subclass builds the views (the hooks below). Main thread only,
// except the crash handler.
class KolvaneAppDelegate : public ui::ApplicationDelegate,
                           public UserManagerDelegate,
                           public LoadingManagerDelegate,
                           public services::RewardedVideoDelegate,
                           public LoadingFakeViewDelegate,
                           public std::enable_shared_from_this<KolvaneAppDelegate> {
public:
    static constexpr double kLoadCoreDelay = 0.2;
    static constexpr double kAnalyticsBatchInterval = 30.0;
    // Portrait only.
    static constexpr int kOrientationMask = 2;
    // The bootstrap blocks the main thread; it gives up after this long.
    static constexpr double kBootstrapTimeout = 20.0;

    static constexpr const char* kCrashKey = "crash";
    static constexpr const char* kCrashMessageKey = "message";
    static constexpr const char* kCrashErrorType = "KL_ERROR_CRASH";
    static constexpr const char* kGameAnalyticsRegisteredKey = "REGISTRO_GAMEANALYTICS";

    ~KolvaneAppDelegate() override;

    // ---- the application's life
    bool didFinishLaunching(const Json& options) override;

    // ---- edition hooks: the base throws std::logic_error ("Undeclared
    // initializeWindow in KolvaneAppDelegate" and so on)
    virtual void initializeWindow();
    virtual void showLoadingFakeView();
    virtual void showLoadingFakeViewWithoutAnimation();
    void hideLoadingFakeView() override;
    virtual void establishRootViewControllerWithDictionary(const Json& answer);
    virtual void addHeaderView();
    virtual void checkHeaderView();

    // ---- start-up panels
    void NoInternetMsg();
    void InMaintenenceMsg(const Json& answer);
    void obsoleteMessage(const Json& answer);
    void stopSpinnerOfLoadingFakeView() {}

    // ---- the road
    // True once the server base URL is known (asks the bootstrap when not).
    bool getUrlServer();
    void loadCore();
    void managerDidFinishLoading(LoadingManagerProtocol& manager) override;
    void userManagerDidSuccessLoginWithResults(UserManager& manager, const Json& results) override;
    void userManagerDidFailLoginWithResults(UserManager& manager, const Json& results) override;
    void userManagerDidSuccessLogoutWithResults(UserManager& manager, const Json& results) override;
    void userManagerDidFailLogoutWithResults(UserManager& manager, const Json& results) override;
    void checkTolmarAndLogin();
    void loadingViewFinishedAnimation() override;
    void applicationDidCrash();

    // ---- outside services
    void startGameAnalyticsSession();
    void registerDeviceInGameAnalytics();
    void sendBatchToGameAnalytics();
    void startAppFlyer();
    // The rewarded-video network's reward: a diagnostic line only.
    void onReward(bool success, const std::string& currencyName, int amount, const std::string& zoneId) override;

    // ---- connection
    void reachabilityChanged();
    void updateInterfaceWithReachability(net::Reachability& reachability);

    int supportedInterfaceOrientations() const { return kOrientationMask; }
    bool shouldAutorotate() const { return true; }

    // ---- crash handling
    // Makes appUncaughtExceptionHandler the process's terminate handler.
    static void installUncaughtExceptionHandler();
    // The report an uncaught exception stores: device, user, menu, backtrace,
    // description and the last request and answer.
    static std::string crashReportText(const std::string& description, const std::string& menu,
                                       const std::string& backtrace);

    // ---- fields
    const std::shared_ptr<ui::Window>& window() const { return window_; }
    const std::shared_ptr<ui::ViewController>& tabBarController() const { return tabBarController_; }
    const std::shared_ptr<ui::ViewController>& rootViewController() const { return rootViewController_; }
    const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
    const std::shared_ptr<ui::View>& loadingFakeView() const { return loadingFakeView_; }
    const std::shared_ptr<net::Reachability>& internetReach() const { return internetReach_; }
    const Json& loginResponseDictionary() const { return loginResponseDictionary_; }
    const Json& notifiactionUserInfo() const { return notifiactionUserInfo_; }
    const Json& localNotifiactionUserInfo() const { return localNotifiactionUserInfo_; }
    const std::optional<std::string>& externalCallURL() const { return externalCallURL_; }
    void setExternalCallURL(std::optional<std::string> url) { externalCallURL_ = std::move(url); }
    bool regeneratingSession() const { return regeneratingSession_; }
    void setRegeneratingSession(bool regenerating) { regeneratingSession_ = regenerating; }
    bool memoryWarningDisablesBackground() const { return memoryWarningDisablesBackground_; }
    bool gaStarted() const { return gaStarted_; }
    bool appFlyerStarted() const { return appFlyerStarted_; }
    bool testFlightStarted() const { return testFlightStarted_; }
    double priceMultiplier() const { return priceMultiplier_; }
    void setPriceMultiplier(double multiplier) { priceMultiplier_ = multiplier; }

protected:
    // The loading view's steps and panels ("showWithAnimation",
    // "configurationLoaded", "showMaintenance", ...), told to the loading view
    // when one is shown.
    virtual void loadingViewStep(const std::string& step, const Json& answer = nullptr);
    // The home screen's side of the hand-over.
    bool homeFilledFromDelegate() const;
    void homeCheckTolmarView();

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> tabBarController_;
    std::shared_ptr<ui::ViewController> rootViewController_;
    std::shared_ptr<ui::View> headerView_;
    std::shared_ptr<ui::View> loadingFakeView_;

private:
    void postBootstrap(const std::string& host);
    void startOutsideServices();
    void startRewardedVideo();
    void handleLaunchNotifications();
    void watchConnection();

    std::shared_ptr<net::Reachability> internetReach_;
    base::Subscription reachabilitySubscription_;
    base::OneShotTimer loadCoreTimer_;
    base::OneShotTimer analyticsBatchTimer_;
    Json loginResponseDictionary_;
    Json notifiactionUserInfo_;
    Json localNotifiactionUserInfo_;
    std::optional<std::string> externalCallURL_;
    bool memoryWarningDisablesBackground_ = false;
    bool gaStarted_ = false;
    bool appFlyerStarted_ = false;
    bool testFlightStarted_ = false;
    bool regeneratingSession_ = false;
    // The no-connection message is shown once per launch.
    bool noInternetShown_ = false;
    double priceMultiplier_ = 0;
};
