#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"
#include "platform/ui/ApplicationDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Window;

enum class ApplicationState { Active, Inactive, Background };

// Names of the notifications the application posts (after telling its
// delegate), with the application as nothing (null object).
inline const std::string kApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline const std::string kApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline const std::string kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline const std::string kApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline const std::string kApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline const std::string kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
inline const std::string kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

// The running application: its life-cycle state, its delegate, the icon
// badge, links opened to the outside. The shell and tests drive the life
// cycle through launch(), enterBackground(), enterForeground(),
// memoryWarning(), openURL() and terminate(). Main thread only.
class Application {
public:
    // Dropping it (SharedRegistry) drops its delegate, state and records.
    static Application& shared();

    // Kept for the life of the application.
    const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    ApplicationState state() const { return state_; }
    bool isLaunched() const { return launched_; }
    std::shared_ptr<Window> keyWindow() const;

    // ---- the life cycle
    // didFinishLaunching(options), then the application becomes active
    // (didBecomeActive). A URL in the options is then opened through the
    // delegate's openURL unless didFinishLaunching refused it. Once only.
    // Launching first hooks the application to the device's notifications:
    // local ones falling due and push payloads go to receiveLocalNotification
    // and receiveRemoteNotification, push registration answers to the
    // delegate's didRegister/didFailToRegisterForRemoteNotifications. When
    // the options name no notification and no URL, the latest local
    // notification that fell due while the program was not running becomes
    // their local-notification entry.
    bool launch(const Json& options = Json::object());
    // Active: willResignActive, then didEnterBackground (inactive: only the
    // latter). When the process may not stay alive in the background, it
    // then terminates.
    void enterBackground();
    // From the background: willEnterForeground, then didBecomeActive.
    void enterForeground();
    // Active -> inactive (a call or panel over the game) and back.
    void resignActive();
    void becomeActive();
    void memoryWarning();
    // The delegate's answer to a URL opened from outside.
    bool openURL(const std::string& url, const std::string& sourceApplication = {});
    // A link followed in another application while this one runs: the
    // application goes to the background (which may end it), comes back
    // (willEnterForeground), the delegate opens the URL, then the application
    // becomes active. Returns the delegate's answer (false once ended).
    bool openURLFromOutside(const std::string& url, const std::string& sourceApplication = {});
    // willTerminate, then exit(0).
    void terminate();
    // Payloads arriving while running, handed to the delegate (nothing once
    // terminated). A local notification comes as its fields as an object.
    void receiveRemoteNotification(const Json& payload);
    void receiveLocalNotification(const Json& notification);

    // ---- the rest
    int applicationIconBadgeNumber() const { return badgeNumber_; }
    void setApplicationIconBadgeNumber(int number) { badgeNumber_ = number; }

    // There is no other application here: the URL is recorded and logged
    // ("[Application] open external URL: ..."). False for an empty URL.
    bool openExternalURL(const std::string& url);
    const std::vector<std::string>& openedExternalURLs() const { return externalURLs_; }
    // Whether a URL could be opened outside: web and mail links only.
    bool canOpenURL(const std::string& url) const;

    // Whether the process may stay alive in the background (true by
    // default); when false, going to the background terminates it.
    bool keepsAliveInBackground() const { return keepAlive_; }
    void setKeepsAliveInBackground(bool on) { keepAlive_ = on; }

    // Ends the process with `code` through the exit handler. Without one the
    // request is only recorded and the main run loop is stopped, so a test
    // never ends its own process; the program installs a handler that exits.
    void exit(int code);
    void setExitHandler(std::function<void(int)> handler) { exitHandler_ = std::move(handler); }
    std::optional<int> exitRequest() const { return exitRequest_; }

private:
    friend class base::Shared<Application>;
    Application() = default;
    static base::Shared<Application> shared_;
    void post(const std::string& name) const;
    void connectNotifications();
    static Json withMissedLocalNotification(Json options);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    bool launched_ = false;
    bool terminated_ = false;
    int badgeNumber_ = 0;
    std::vector<std::string> externalURLs_;
    bool keepAlive_ = true;
    std::function<void(int)> exitHandler_;
    std::optional<int> exitRequest_;
    // The device's handlers hold it weakly: once the application is gone
    // (tests make and drop many), what they are still told reaches nothing.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace ui
