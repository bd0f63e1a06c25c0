#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <optional>
#include <string>

// One local notification as the records and managers ask for it.
struct LocalNotificationRequest {
    double fireDate = 0; // on the run loop's clock
    std::string text;
    std::string action;
    std::optional<std::string> sound;       // nullopt: the default sound
    std::optional<std::string> launchImage; // nullopt: none
    Json userInfo = Json::object();         // holds "type"
    bool replace = true;                    // a pending one of the same "type" goes first
};

// The application's local-notification scheduler as the layers below app/
// reach it: the records (footballer reminders) and the managers (league
// calendar) cannot include the application. app/CoreWiring installs the
// hooks at launch; until then (and in tests that install none) every call is
// skipped. Main thread only.
struct LocalNotificationHooks {
    std::function<void(const LocalNotificationRequest&)> scheduleNotification;
    // Cancels the pending notifications whose "type" is exactly `type`:
    // "improvement_notification_12" spares "improvement_notification_123".
    std::function<void(const std::string& type)> cancelLocalNotificationWithType;
    // Cancels every pending notification whose "type" begins with `prefix`.
    std::function<void(const std::string& prefix)> cancelLocalNotificationsWithPrefix;
    // Cancels every pending notification of the application (the user's
    // data cleared).
    std::function<void()> cancelAllLocalNotifications;

    static void install(LocalNotificationHooks hooks);
    static const LocalNotificationHooks& installed();

    static void schedule(const LocalNotificationRequest& request);
    static void cancelType(const std::string& type);
    static void cancelPrefix(const std::string& prefix);
    static void cancelAll();
};
