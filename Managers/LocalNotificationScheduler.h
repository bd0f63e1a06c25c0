#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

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
// reach it: the records (footballer reminders), the managers (energy, league
// calendar, logout) and the account's switches cannot include the
// application, which implements it once and installs its maker at start-up.
// Reaching it before then is a std::logic_error. Main thread only.
class LocalNotificationScheduler {
public:
    static constexpr const char* kInstalledName = "LocalNotificationScheduler";
    // Dropped after the managers that schedule through it.
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Managers, 95};

    static LocalNotificationScheduler& shared() { return base::Installed<LocalNotificationScheduler>::shared(); }

    virtual ~LocalNotificationScheduler() = default;

    // Schedules it when the user's switches allow its "type"; otherwise a
    // pending one of that type is cancelled.
    virtual void scheduleNotificationOn(const LocalNotificationRequest& request) = 0;
    // Cancels the pending notifications whose "type" is exactly `type`:
    // "improvement_notification_12" spares "improvement_notification_123".
    virtual void cancelLocalNotificationWithType(const std::string& type) = 0;
    // Cancels every pending notification whose "type" begins with `prefix`.
    virtual void cancelLocalNotificationsWithPrefix(const std::string& prefix) = 0;
    // Cancels every pending notification of the application (the user's
    // data cleared).
    virtual void cancelAllLocalNotification() = 0;
};
