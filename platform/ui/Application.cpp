/*
 * Drives the application's life cycle and passes what the device reports on to the delegate.
 * launch hooks up the notification handlers, calls the delegate and activates the application;
 * later transitions are gated by state_ and terminated_, and one that does not fit the current
 * state is ignored. In each transition the delegate hears first and the notification is posted
 * after it. Ending runs through terminate to exit, which records the request and either calls the
 * installed handler or stops the main run loop.
 */
#include "platform/ui/Application.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace ui {
namespace {

std::string lowercase(std::string text)
{
    // Changes ASCII letters only, whatever the locale, so the bytes of other characters stay
    // intact.
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

} // namespace

// First of all: through its delegate it holds the screens, which use everything else.
constinit base::Shared<Application> Application::shared_{"Application", {base::SharedBand::Application, 0}};

Application& Application::shared() { return shared_.ref(); }

std::shared_ptr<Window> Application::keyWindow() const { return Window::keyWindow(); }

void Application::post(const std::string& name) const { base::NotificationCenter::defaultCenter().post(name); }

bool Application::launch(const Json& options)
{
    // A second launch returns false, the same answer as when the delegate refuses the URL.
    if (launched_)
        return false;
    // Set before the delegate is called, so a launch from inside didFinishLaunching returns at
    // once.
    launched_ = true;
    state_ = ApplicationState::Inactive;
    // Before the delegate runs: it may register for push at once.
    connectNotifications();
    const Json launchOptions = withMissedLocalNotification(options.is_object() ? options : Json::object());
    bool accepted = true;
    if (delegate_)
        accepted = delegate_->didFinishLaunching(launchOptions);
    post(kApplicationDidFinishLaunchingNotification);

    // Activation happens even when didFinishLaunching returned false, which only keeps the URL
    // from being opened.
    becomeActive();

    auto url = launchOptions.find(kLaunchOptionsURLKey);
    if (accepted && url != launchOptions.end() && url->is_string()) {
        auto source = launchOptions.find(kLaunchOptionsSourceApplicationKey);
        openURL(url->get<std::string>(),
                source != launchOptions.end() && source->is_string() ? source->get<std::string>() : std::string());
    }
    return accepted;
}

void Application::connectNotifications()
{
    // Every handler runs on the main thread (timers and posted calls of the
    // main run loop) and checks that this application still exists.
    std::weak_ptr<const bool> alive = alive_;
    device::LocalNotificationCenter::shared().setHandler([this, alive](const device::LocalNotification& notification) {
        if (alive.lock())
            receiveLocalNotification(notification.toJson());
    });
    auto& push = device::RemoteNotifications::shared();
    push.setRegistrationHandlers(
        [this, alive](const std::vector<std::uint8_t>& deviceToken) {
            // alive has to be tested first: terminated_ is a member and must not be read once the
            // application is gone.
            if (!alive.lock() || terminated_)
                return;
            if (auto delegate = delegate_)
                delegate->didRegisterForRemoteNotifications(deviceToken);
        },
        [this, alive](const std::string& error) {
            if (!alive.lock() || terminated_)
                return;
            if (auto delegate = delegate_)
                delegate->didFailToRegisterForRemoteNotifications(error);
        });
    push.setPayloadHandler([this, alive](const Json& payload) {
        if (alive.lock())
            receiveRemoteNotification(payload);
    });
}

Json Application::withMissedLocalNotification(Json options)
{
    // Taken in any case, so they are never offered to a later launch.
    auto missed = device::LocalNotificationCenter::shared().takeDueWhileNotRunning();
    if (missed.empty())
        return options;
    // A source application key alone does not count as an opening reason, so the missed
    // notification is still added then.
    for (const auto& key : {kLaunchOptionsRemoteNotificationKey, kLaunchOptionsLocalNotificationKey, kLaunchOptionsURLKey})
        if (options.contains(key))
            return options; // the program was opened by something else
    // Only the latest survives: of fire dates 10 and 30 the one at 30 is handed on, and the other
    // is dropped, having already been taken.
    auto latest = std::max_element(missed.begin(), missed.end(), [](const auto& a, const auto& b) {
        return a.fireDate < b.fireDate;
    });
    options[kLaunchOptionsLocalNotificationKey] = latest->toJson();
    return options;
}

void Application::resignActive()
{
    if (state_ != ApplicationState::Active)
        return;
    // The delegate still sees the state Active here, while observers of the notification see
    // Inactive.
    if (delegate_)
        delegate_->willResignActive();
    state_ = ApplicationState::Inactive;
    post(kApplicationWillResignActiveNotification);
}

void Application::becomeActive()
{
    // Nothing happens from the background; the state has to pass through Inactive first, as
    // enterForeground arranges.
    if (state_ != ApplicationState::Inactive || terminated_)
        return;
    state_ = ApplicationState::Active;
    if (delegate_)
        delegate_->didBecomeActive();
    post(kApplicationDidBecomeActiveNotification);
}

void Application::enterBackground()
{
    if (state_ == ApplicationState::Background || terminated_)
        return;
    // Does nothing when already inactive, so the delegate then hears didEnterBackground alone.
    resignActive();
    state_ = ApplicationState::Background;
    if (delegate_)
        delegate_->didEnterBackground();
    post(kApplicationDidEnterBackgroundNotification);
    // The delegate may have ended the process itself (or asked to).
    if (!keepAlive_ && !exitRequest_)
        terminate();
}

void Application::enterForeground()
{
    if (state_ != ApplicationState::Background || terminated_)
        return;
    if (delegate_)
        delegate_->willEnterForeground();
    // becomeActive accepts only Inactive, so this must precede it. The delegate's
    // willEnterForeground above still runs in the state Background.
    state_ = ApplicationState::Inactive;
    post(kApplicationWillEnterForegroundNotification);
    becomeActive();
}

void Application::memoryWarning()
{
    if (delegate_)
        delegate_->didReceiveMemoryWarning();
    post(kApplicationDidReceiveMemoryWarningNotification);
}

bool Application::openURL(const std::string& url, const std::string& sourceApplication)
{
    return delegate_ && delegate_->openURL(url, sourceApplication);
}

bool Application::openURLFromOutside(const std::string& url, const std::string& sourceApplication)
{
    enterBackground(); // the link was followed in another application
    // enterBackground may have terminated the application, and its delegate may have asked to exit
    // or brought it back to the front. In those cases the link is dropped.
    if (state_ != ApplicationState::Background || terminated_ || exitRequest_)
        return false;
    if (delegate_)
        delegate_->willEnterForeground();
    state_ = ApplicationState::Inactive;
    post(kApplicationWillEnterForegroundNotification);
    // The steps of enterForeground are repeated here instead of calling it, so that the URL is
    // opened before didBecomeActive. launch does it the other way round and opens its URL after
    // activation.
    const bool taken = openURL(url, sourceApplication);
    becomeActive();
    return taken;
}

void Application::terminate()
{
    if (terminated_)
        return;
    // Set before the delegate is told, so terminate called from willTerminate does not run twice.
    terminated_ = true;
    if (delegate_)
        delegate_->willTerminate();
    post(kApplicationWillTerminateNotification);
    // This is the member function, not the C library's exit, so control can come back from here
    // and to the callers of terminate.
    exit(0);
}

// The delegate is held for the call: it may replace itself meanwhile.
void Application::receiveRemoteNotification(const Json& payload)
{
    if (terminated_)
        return;
    if (auto delegate = delegate_)
        delegate->didReceiveRemoteNotification(payload);
}

void Application::receiveLocalNotification(const Json& notification)
{
    if (terminated_)
        return;
    if (auto delegate = delegate_)
        delegate->didReceiveLocalNotification(notification);
}

bool Application::openExternalURL(const std::string& url)
{
    // The scheme is not examined here; callers who care ask canOpenURL first.
    if (url.empty())
        return false;
    std::fprintf(stderr, "[Application] open external URL: %s\n", url.c_str());
    externalURLs_.push_back(url);
    return true;
}

bool Application::canOpenURL(const std::string& url) const
{
    const std::string lower = lowercase(url);
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (lower.rfind(scheme, 0) == 0)
            return true;
    return false;
}

void Application::exit(int code)
{
    // The first code is kept, but the handler receives each one: after exit(3) and then
    // terminate(), exitRequest() is still 3 while the handler was last called with 0.
    if (!exitRequest_)
        exitRequest_ = code;
    if (exitHandler_) {
        exitHandler_(code);
        return;
    }
    base::RunLoop::main().stop();
}

} // namespace ui
