#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Shared.h"
#include "platform/device/LocalNotification.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace device {

// The device's local notifications: scheduled ones wait on the run loop's
// clock and, when due, leave the schedule and go to the handler the
// application installed (its didReceiveLocalNotification). The schedule is
// kept in a file, rewritten atomically on every change, so a restart still
// lists what is pending; what fell due while the program was not running is
// found among the delivered ones. Main thread only.
class LocalNotificationCenter {
public:
    using Handler = std::function<void(const LocalNotification&)>;
    // Delivered notifications kept for inspection (oldest dropped first).
    static constexpr std::size_t kMaxDelivered = 100;

    // The process's centre: local_notifications.json under the preferences
    // folder of the data root, read on first use.
    // Dropped (SharedRegistry), it takes its timers with it; the next
    // shared() reads the current data root again.
    static LocalNotificationCenter& shared();

    // Reads `file` and waits for what it lists.
    explicit LocalNotificationCenter(std::filesystem::path file);
    ~LocalNotificationCenter();
    LocalNotificationCenter(const LocalNotificationCenter&) = delete;
    LocalNotificationCenter& operator=(const LocalNotificationCenter&) = delete;

    // Schedules a copy and answers its identifier. A fire date already past
    // delivers on the next turn of the run loop.
    std::string scheduleLocalNotification(LocalNotification notification);
    // Delivers on the next turn of the run loop, without scheduling.
    void presentLocalNotificationNow(LocalNotification notification);
    // Pending ones, earliest fire date first (then in scheduling order).
    std::vector<LocalNotification> scheduledLocalNotifications() const;
    // By identifier; false when it is not pending.
    bool cancelLocalNotification(const LocalNotification& notification);
    void cancelAllLocalNotifications();

    // The application's receiver; null: due notifications are only recorded.
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // What fell due, oldest first (also those due while not running).
    const std::vector<LocalNotification>& deliveredNotifications() const { return delivered_; }
    // Those that fell due while the program was not running, found when the
    // file was read, oldest first; handed over once (the application puts
    // the latest in its launch options), later calls answer nothing.
    std::vector<LocalNotification> takeDueWhileNotRunning() { return std::exchange(dueWhileNotRunning_, {}); }

    const std::filesystem::path& file() const { return file_; }

private:
    static base::Shared<LocalNotificationCenter> shared_;
    struct Pending {
        LocalNotification notification;
        std::uint64_t order = 0; // scheduling order, for equal fire dates
        base::OneShotTimer timer;
    };

    void load();
    void save() const;
    void fire(const std::string& identifier);
    void deliver(const LocalNotification& notification);

    std::filesystem::path file_;
    // The file holds a damaged copy that could not be moved aside: the
    // schedule lives for this run only rather than be written over it.
    bool writeBlocked_ = false;
    void add(LocalNotification notification);

    std::map<std::string, Pending> pending_;
    std::uint64_t nextOrder_ = 0;
    std::vector<LocalNotification> delivered_;
    std::vector<LocalNotification> dueWhileNotRunning_;
    base::DelayedCalls presentations_;
    Handler handler_;
};

} // namespace device
