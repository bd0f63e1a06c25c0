#pragma once

#include "Managers/LoadingManagerProtocol.h"
#include "Managers/UserManager.h"
#include "app/LoadingFakeViewDelegate.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/ui/ApplicationDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// Then the life after it: the background (come-back reminders, badge, staying
// alive or not), the session check on return, the session restart, the
// return to the login choices after a logout, push registration and payloads,
// and the links that open the application.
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
    // A memory warning keeps the process from staying alive in the
    // background this long.
    static constexpr double kMemoryWarningWindow = 5.0;
    static constexpr const char* kEnterForegroundReceivedNotification = "kEnterForegroundReceivedNotification";
    // The list an older release kept; its first element's "deviceuid" is the
    // previous device id.
    static constexpr const char* kOldSessionKey = "session";
    static constexpr std::size_t kOldDeviceUidLength = 40;

    ~KolvaneAppDelegate() override;

    // ---- the application's life
    bool didFinishLaunching(const Json& options) override;

    // ---- life cycle
    void didEnterBackground() override;
    void willTerminate() override;
    void didReceiveMemoryWarning() override;
    void willEnterForeground() override;
    void didBecomeActive() override;
    void reactivateBackgroundAfterMemoryWarning();
    // The three come-back reminders, each when its delay is at least 1 s.
    void generateDaysToEnterLocalNotification();
    // Clears the screen: interstitial, loading view, messages (and tells the
    // open screens the application came back).
    void removeOverlays();
    // Restarts at the configuration with the server base URL kept; a second
    // call while one runs does nothing.
    void regenerateSession();

    // ---- push
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& deviceToken) override;
    void didFailToRegisterForRemoteNotifications(const std::string& error) override;
    void didReceiveRemoteNotification(const Json& payload) override;
    void didReceiveLocalNotification(const Json& notification) override;
    // The update query when an older release kept a 40-character device id.
    void VSMRegisterDeviceUID();
    // Registers with the token, or without one. While the server base URL is
    // not known the registration waits for the start-up to find it.
    void registerDeviceWithToken(const std::optional<std::vector<std::uint8_t>>& token);
    void handleRemoteNotification(const Json& payload);
    void actionFromRemoteNotification(const Json& payload);
    void actionAuctionMessage(const Json& payload);

    // ---- opened links
    bool openURL(const std::string& url, const std::string& sourceApplication) override;
    void checkExternalURLAction();

    // ---- edition hooks: an edition without one does not build; calling up
    // to these throws std::logic_error ("Undeclared initializeWindow in
    // KolvaneAppDelegate" and so on)
    virtual void initializeWindow() = 0;
    virtual void showLoadingFakeView() = 0;
    virtual void showLoadingFakeViewWithoutAnimation() = 0;
    void hideLoadingFakeView() override = 0;
    virtual void establishRootViewControllerWithDictionary(const Json& answer) = 0;
    virtual void addHeaderView() = 0;
    virtual void checkHeaderView() = 0;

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
    void sessionChecked(const Json& answer);
    void sendWaitingPushRegistration();

    std::shared_ptr<net::Reachability> internetReach_;
    base::Subscription reachabilitySubscription_;
    base::OneShotTimer loadCoreTimer_;
    base::OneShotTimer analyticsBatchTimer_;
    base::OneShotTimer memoryWarningTimer_;
    // A registration that came before the server base URL was known.
    std::optional<std::optional<std::vector<std::uint8_t>>> waitingPushToken_;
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
