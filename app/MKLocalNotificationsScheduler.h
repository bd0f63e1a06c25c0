#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"
#include "platform/device/LocalNotification.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A reusable local-notification scheduler: builds notifications, schedules
// them with the device and keeps the ones it scheduled in this process, so
// that one can be replaced or cancelled by its "type" (exactly that type:
// "improvement_notification_5" spares "improvement_notification_51"), or a
// whole family by the beginning of its type. Its first use in a process
// cancels everything a previous run left pending, so the kept list and the
// device's schedule start empty together. Main thread only.
class MKLocalNotificationsScheduler {
public:
    // The base scheduler, made on first use (a separate object from the
    // game's scheduler).
    static std::shared_ptr<MKLocalNotificationsScheduler> sharedInstance();

    MKLocalNotificationsScheduler();
    virtual ~MKLocalNotificationsScheduler() = default;

    // Builds the notification (no sound: the default one), keeps it and
    // schedules it; with `deletion` a kept one of exactly the same type is
    // cancelled first.
    virtual void scheduleNotificationOn(double fireDate, const std::string& text, const std::string& action,
                                        const std::optional<std::string>& sound,
                                        const std::optional<std::string>& launchImage, const Json& info,
                                        bool deletion);
    // Cancels the kept notifications of exactly that type.
    void cancelLocalNotificationWithType(const std::string& type);
    // Cancels every kept notification whose type begins with `prefix`.
    void cancelLocalNotificationsWithPrefix(const std::string& prefix);
    // Cancels every kept notification and empties the list.
    void cancelAllLocalNotification();
    // A notification that arrived while the application runs: nothing here.
    virtual void handleReceivedNotification(const device::LocalNotification& notification);

    int badgeCount() const { return badgeCount_; }
    virtual void setBadgeCount(int count) { badgeCount_ = count; }
    // Badge 0 on the scheduler and the icon; the kept list is dropped (what
    // is pending stays scheduled).
    void clearBadgeCount();
    void decreaseBadgeCountBy(int amount);

    const std::vector<device::LocalNotification>& arrayLocalNotifications() const { return arrayLocalNotifications_; }

    // The "type" of a notification's user info, empty when it has none.
    static std::string typeOf(const device::LocalNotification& notification);

protected:
    static device::LocalNotification buildNotification(double fireDate, const std::string& text,
                                                       const std::string& action,
                                                       const std::optional<std::string>& sound,
                                                       const std::optional<std::string>& launchImage, const Json& info);
    // Keeps it (replacing a kept one of the same type with `deletion`), then
    // hands it to the device.
    void storeAndSchedule(device::LocalNotification notification, bool deletion);

private:
    static base::Shared<MKLocalNotificationsScheduler> shared_;

    template <typename Matches>
    void cancelKept(Matches matches);

    int badgeCount_ = 0;
    std::vector<device::LocalNotification> arrayLocalNotifications_;
};
