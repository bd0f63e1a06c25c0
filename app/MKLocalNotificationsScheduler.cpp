/*
 * Schedules local notifications with the device and keeps a copy of each one, so that later calls
 * can find them by the "type" string in their user info. A new notification goes through
 * buildNotification and then storeAndSchedule, which stores the identifier the device returned in
 * the kept copy. Cancelling by exact type or by prefix shares cancelKept, which changes the
 * device's schedule and the list in one pass. The badge count is separate state that clearing and
 * decreasing copy to the application icon.
 */
#include "app/MKLocalNotificationsScheduler.h"

#include "platform/device/LocalNotificationCenter.h"
#include "platform/ui/Application.h"

#include <algorithm>

namespace {

void setIconBadge(int number)
{
    ui::Application::shared().setApplicationIconBadgeNumber(number);
}

} // namespace

// constinit demands constant initialization, so the holder is ready before the dynamic
// initializers of other statics run.
constinit base::Shared<MKLocalNotificationsScheduler> MKLocalNotificationsScheduler::shared_{
    "MKLocalNotificationsScheduler", {base::SharedBand::Application, 3}};

std::shared_ptr<MKLocalNotificationsScheduler> MKLocalNotificationsScheduler::sharedInstance() { return shared_.get(); }

MKLocalNotificationsScheduler::MKLocalNotificationsScheduler()
{
    // What a previous run left pending is not in the kept list: owners
    // schedule again what they still want.
    device::LocalNotificationCenter::shared().cancelAllLocalNotifications();
}

std::string MKLocalNotificationsScheduler::typeOf(const device::LocalNotification& notification)
{
    const Json& info = notification.userInfo;
    if (!info.is_object())
        return {};
    const auto it = info.find("type");
    // A "type" that is not a string counts as none: {"type": 5} reads as "", just like a missing
    // key.
    return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
}

device::LocalNotification MKLocalNotificationsScheduler::buildNotification(
    double fireDate, const std::string& text, const std::string& action, const std::optional<std::string>& sound,
    const std::optional<std::string>& launchImage, const Json& info)
{
    device::LocalNotification notification;
    notification.fireDate = fireDate;
    notification.alertBody = text;
    notification.alertAction = action;
    // Only an absent sound falls back to the default; an empty string passed in is kept as given.
    notification.soundName = sound.value_or(device::kLocalNotificationDefaultSoundName);
    notification.alertLaunchImage = launchImage.value_or("");
    notification.userInfo = info.is_object() ? info : Json::object();
    return notification;
}

void MKLocalNotificationsScheduler::scheduleNotificationOn(double fireDate, const std::string& text,
                                                           const std::string& action,
                                                           const std::optional<std::string>& sound,
                                                           const std::optional<std::string>& launchImage,
                                                           const Json& info, bool deletion)
{
    storeAndSchedule(buildNotification(fireDate, text, action, sound, launchImage, info), deletion);
}

void MKLocalNotificationsScheduler::storeAndSchedule(device::LocalNotification notification, bool deletion)
{
    auto& center = device::LocalNotificationCenter::shared();
    if (deletion) {
        const std::string type = typeOf(notification);
        // Only the first match is replaced. With kept types A, A, B, scheduling another A with
        // deletion leaves A, B and the new A. Two notifications without a type also match each
        // other here, unlike in cancelKept.
        auto same = std::find_if(arrayLocalNotifications_.begin(), arrayLocalNotifications_.end(),
                                 [&](const device::LocalNotification& kept) { return typeOf(kept) == type; });
        if (same != arrayLocalNotifications_.end()) {
            // Cancel before erasing: the erase destroys the element that `same` points at.
            center.cancelLocalNotification(*same);
            arrayLocalNotifications_.erase(same);
        }
    }
    // The identifier has to be set before the move into the list, because the kept copy is what
    // later cancels hand to the device.
    notification.identifier = center.scheduleLocalNotification(notification);
    arrayLocalNotifications_.push_back(std::move(notification));
}

template <typename Matches>
void MKLocalNotificationsScheduler::cancelKept(Matches matches)
{
    auto& center = device::LocalNotificationCenter::shared();
    // The predicate cancels as a side effect. std::erase_if calls it once per element, so a match
    // is cancelled once and leaves the list in the same pass.
    std::erase_if(arrayLocalNotifications_, [&](const device::LocalNotification& kept) {
        const std::string type = typeOf(kept);
        // Notifications without a type are passed over, even when the caller asks for type "".
        if (type.empty() || !matches(type))
            return false;
        center.cancelLocalNotification(kept);
        return true;
    });
}

void MKLocalNotificationsScheduler::cancelLocalNotificationWithType(const std::string& type)
{
    cancelKept([&type](const std::string& kept) { return kept == type; });
}

void MKLocalNotificationsScheduler::cancelLocalNotificationsWithPrefix(const std::string& prefix)
{
    // Every string starts with the empty prefix, so going on would cancel every kept notification
    // that has a type.
    if (prefix.empty())
        return;
    cancelKept([&prefix](const std::string& kept) { return kept.starts_with(prefix); });
}

void MKLocalNotificationsScheduler::cancelAllLocalNotification()
{
    auto& center = device::LocalNotificationCenter::shared();
    for (const auto& kept : arrayLocalNotifications_)
        center.cancelLocalNotification(kept);
    arrayLocalNotifications_.clear();
}

void MKLocalNotificationsScheduler::handleReceivedNotification(const device::LocalNotification& /*notification*/) {}

void MKLocalNotificationsScheduler::clearBadgeCount()
{
    badgeCount_ = 0;
    setIconBadge(0);
    // The cancel methods search only this list, so they no longer reach what was scheduled before
    // this call.
    arrayLocalNotifications_.clear();
}

void MKLocalNotificationsScheduler::decreaseBadgeCountBy(int amount)
{
    // The count stops at zero: a badge of 2 decreased by 5 gives 0, not -3.
    badgeCount_ = std::max(0, badgeCount_ - amount);
    setIconBadge(badgeCount_);
}
