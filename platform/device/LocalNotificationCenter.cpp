/*
 * Keeps pending notifications in a map keyed by identifier, each entry owning the timer that will
 * fire it, and mirrors that map to a JSON file. Scheduling runs add() and then save(); when a
 * timer ends, fire() removes the entry, saves, and passes the notification to deliver(), which
 * records it and calls the handler. Construction runs load(), which puts future entries back on
 * timers and records overdue ones without calling the handler. Erasing an entry destroys its
 * timer, so cancelling needs no separate stop.
 */
#include "platform/device/LocalNotificationCenter.h"

#include "platform/base/KeptFile.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Uuid.h"

#include <algorithm>
#include <cstdio>

namespace device {
namespace {

void notificationsLog(const std::string& message) { std::fprintf(stderr, "[LocalNotifications] %s\n", message.c_str()); }

// Checks only the outer shape of the text. A bad entry inside the array does not make the copy
// unreadable; load() skips it.
bool isScheduleText(std::string_view text)
{
    const Json stored = base::tryParseJson(text);
    return stored.is_object() && stored.contains("scheduled") && stored["scheduled"].is_array();
}

base::KeptFile scheduleFile(const std::filesystem::path& file) { return {file, "[LocalNotifications]", isScheduleText}; }

} // namespace

constinit base::Shared<LocalNotificationCenter> LocalNotificationCenter::shared_{
    "LocalNotificationCenter", {base::SharedBand::Platform, 2}, [] {
        return std::make_shared<LocalNotificationCenter>(base::preferencesDirectory() / "local_notifications.json");
    }};

LocalNotificationCenter& LocalNotificationCenter::shared() { return shared_.ref(); }


LocalNotificationCenter::LocalNotificationCenter(std::filesystem::path file) : file_(std::move(file)) { load(); }

LocalNotificationCenter::~LocalNotificationCenter() = default;

void LocalNotificationCenter::load()
{
    const auto contents = scheduleFile(file_).read();
    // Set before anything below can reach save(), which looks at this flag to keep off the file.
    writeBlocked_ = contents.stuck;
    if (writeBlocked_)
        notificationsLog(file_.string() + " holds damaged data that could not be moved aside: it will not be written over");
    if (!contents.bytes) {
        if (contents.damaged)
            notificationsLog("the schedule starts empty");
        return;
    }
    const Json stored = base::tryParseJson(*contents.bytes);
    // Read once, so the entries are all judged against the same moment. With now at 1000, an entry
    // due at 1000 counts as delivered and one due at 1001 goes back on a timer.
    const double now = base::now();
    bool changed = false;
    for (const auto& entry : stored["scheduled"]) {
        auto notification = LocalNotification::fromJson(entry);
        if (!notification || notification->identifier.empty()) {
            changed = true;
            continue;
        }
        if (notification->fireDate <= now) {
            // Shown by the device while the program was not running.
            delivered_.push_back(*notification);
            // A separate list, so that takeDueWhileNotRunning() can empty it while delivered_
            // keeps its own copy.
            dueWhileNotRunning_.push_back(std::move(*notification));
            changed = true;
            continue;
        }
        // add() does not save, so restoring entries that need no change leaves the file as it is.
        add(std::move(*notification));
    }
    // Without this the next start would find the same overdue entries again and report them a
    // second time.
    if (changed)
        save();
}

void LocalNotificationCenter::save() const
{
    if (writeBlocked_)
        return;
    Json scheduled = Json::array();
    // The sorted order matters in the file too: order numbers are not stored, and load() numbers
    // the entries anew as it reads them, which keeps equal fire dates in their sequence.
    for (const auto& notification : scheduledLocalNotifications())
        scheduled.push_back(notification.toJson());
    std::error_code error;
    if (!scheduleFile(file_).write(base::dumpJsonLossy(Json{{"scheduled", scheduled}}), error))
        notificationsLog("cannot write " + file_.string() + ": " + error.message());
}

void LocalNotificationCenter::add(LocalNotification notification)
{
    std::string id = notification.identifier;
    double fireDate = notification.fireDate;
    auto& pending = pending_[id];
    pending = Pending{std::move(notification), nextOrder_++, {}};
    // The callback holds the identifier, not a reference to the entry, and fire() looks it up
    // again.
    pending.timer.startAt(fireDate, [this, id] { fire(id); });
}

std::string LocalNotificationCenter::scheduleLocalNotification(LocalNotification notification)
{
    // Replaces any identifier the caller had set, so scheduling the same notification twice gives
    // two separate entries.
    notification.identifier = base::makeUuidString();
    std::string id = notification.identifier;
    add(std::move(notification));
    save();
    return id;
}

void LocalNotificationCenter::presentLocalNotificationNow(LocalNotification notification)
{
    presentations_.performAfter("present", base::Duration(0), [this, notification] { deliver(notification); });
}

std::vector<LocalNotification> LocalNotificationCenter::scheduledLocalNotifications() const
{
    std::vector<const Pending*> ordered;
    for (const auto& [id, pending] : pending_)
        ordered.push_back(&pending);
    std::sort(ordered.begin(), ordered.end(), [](const Pending* a, const Pending* b) {
        // The order number makes ties predictable: two notifications due at 50 with orders 3 and 7
        // come out as 3, then 7.
        return a->notification.fireDate != b->notification.fireDate ? a->notification.fireDate < b->notification.fireDate
                                                                    : a->order < b->order;
    });
    std::vector<LocalNotification> list;
    for (const Pending* pending : ordered)
        list.push_back(pending->notification);
    return list;
}

bool LocalNotificationCenter::cancelLocalNotification(const LocalNotification& notification)
{
    // Only the identifier is compared. One that has already fired is no longer in the map, so the
    // answer is false and the file is not rewritten.
    auto it = pending_.find(notification.identifier);
    if (it == pending_.end())
        return false;
    pending_.erase(it);
    save();
    return true;
}

void LocalNotificationCenter::cancelAllLocalNotifications()
{
    pending_.clear();
    save();
}

void LocalNotificationCenter::fire(const std::string& identifier)
{
    auto it = pending_.find(identifier);
    if (it == pending_.end())
        return;
    // Moved out first, because the erase destroys the entry. Saving before delivery means the map
    // and the file have both dropped the notification by the time the handler runs.
    LocalNotification notification = std::move(it->second.notification);
    pending_.erase(it);
    save();
    deliver(notification);
}

void LocalNotificationCenter::deliver(const LocalNotification& notification)
{
    delivered_.push_back(notification);
    if (delivered_.size() > kMaxDelivered)
        delivered_.erase(delivered_.begin());
    // Last, and through a copy: the handler may schedule, cancel or even
    // drop this centre.
    if (Handler handler = handler_)
        handler(notification);
}

} // namespace device
