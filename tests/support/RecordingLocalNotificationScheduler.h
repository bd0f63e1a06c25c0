#pragma once

#include "Managers/LocalNotificationScheduler.h"

#include <memory>
#include <string>
#include <vector>

// Records what the records and managers asked of the application's
// local-notification scheduler, in place of the application's.
class RecordingLocalNotificationScheduler final : public LocalNotificationScheduler {
public:
    // A new one in place for the running test, until the shared objects are
    // next dropped; the test keeps it to read what was asked.
    static std::shared_ptr<RecordingLocalNotificationScheduler> install()
    {
        auto scheduler = std::make_shared<RecordingLocalNotificationScheduler>();
        base::Installed<LocalNotificationScheduler>::replace(scheduler);
        return scheduler;
    }

    void scheduleNotificationOn(const LocalNotificationRequest& request) override { scheduled.push_back(request); }
    void cancelLocalNotificationWithType(const std::string& type) override { cancelledTypes.push_back(type); }
    void cancelLocalNotificationsWithPrefix(const std::string& prefix) override { cancelledPrefixes.push_back(prefix); }
    void cancelAllLocalNotification() override { ++cancelledAll; }

    // Everything asked, in any form.
    std::size_t calls() const
    {
        return scheduled.size() + cancelledTypes.size() + cancelledPrefixes.size() + static_cast<std::size_t>(cancelledAll);
    }

    std::vector<LocalNotificationRequest> scheduled;
    std::vector<std::string> cancelledTypes;
    std::vector<std::string> cancelledPrefixes;
    int cancelledAll = 0;
};
