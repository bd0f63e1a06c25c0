/*
 * Keeps one process-wide set of hooks and forwards each request to the matching one, or drops it
 * when that hook is empty.
 */
#include "Managers/LocalNotificationHooks.h"

#include "platform/base/Shared.h"

#include <utility>

namespace {

constinit base::Shared<LocalNotificationHooks> installedHooks{"LocalNotificationHooks",
                                                               {base::SharedBand::Managers, 10}};

LocalNotificationHooks& current() { return installedHooks.ref(); }

} // namespace

// Replaces the whole set: a hook left empty in the new one stops working even if it was set
// before.
void LocalNotificationHooks::install(LocalNotificationHooks hooks) { current() = std::move(hooks); }

const LocalNotificationHooks& LocalNotificationHooks::installed() { return current(); }

void LocalNotificationHooks::schedule(const LocalNotificationRequest& request)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (const auto& hook = current().scheduleNotification)
        hook(request);
}

void LocalNotificationHooks::cancelType(const std::string& type)
{
    if (const auto& hook = current().cancelLocalNotificationWithType)
        hook(type);
}

void LocalNotificationHooks::cancelPrefix(const std::string& prefix)
{
    if (const auto& hook = current().cancelLocalNotificationsWithPrefix)
        hook(prefix);
}

void LocalNotificationHooks::cancelAll()
{
    if (const auto& hook = current().cancelAllLocalNotifications)
        hook();
}
