#pragma once

#include "Managers/LocalNotificationScheduler.h"

// The records' and managers' local notifications, through the game's
// scheduler (KLLocalNotificationsSon), which the user's switches gate. The
// game's scheduler is reached on each call, so its first use (which cancels
// what a previous run left pending) stays where it was.
class AppLocalNotificationScheduler : public LocalNotificationScheduler {
public:
    // Installs its maker as the program's local-notification scheduler.
    static void install();

    void scheduleNotificationOn(const LocalNotificationRequest& request) override;
    void cancelLocalNotificationWithType(const std::string& type) override;
    void cancelLocalNotificationsWithPrefix(const std::string& prefix) override;
    void cancelAllLocalNotification() override;
};
