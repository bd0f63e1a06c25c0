#pragma once

#include "platform/base/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Keys of the launch options handed to didFinishLaunching.
inline const std::string kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";
inline const std::string kLaunchOptionsLocalNotificationKey = "UIApplicationLaunchOptionsLocalNotificationKey";
inline const std::string kLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
inline const std::string kLaunchOptionsSourceApplicationKey = "UIApplicationLaunchOptionsSourceApplicationKey";

// What the application tells the game about its life. Every method is
// optional; the defaults do what an absent one means.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // `options` is a JSON object (empty when launched plainly): a remote
    // notification's payload, a local notification (its fields as an
    // object), the URL that opened the application. False refuses the URL.
    virtual bool didFinishLaunching(const Json& /*options*/) { return true; }
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void didBecomeActive() {}
    virtual void willTerminate() {}
    virtual void didReceiveMemoryWarning() {}
    // True when the URL was handled.
    virtual bool openURL(const std::string& /*url*/, const std::string& /*sourceApplication*/) { return false; }

    // Push and local notifications while running.
    virtual void didReceiveRemoteNotification(const Json& /*payload*/) {}
    virtual void didReceiveLocalNotification(const Json& /*notification*/) {}
    virtual void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
};

} // namespace ui
