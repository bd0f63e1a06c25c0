/*
 * Delivers named notifications on the posting thread from a registry of entries guarded by one
 * mutex. post() copies the matching entries under the lock and calls them after letting it go,
 * asking isLive() before each call. Removal therefore does two things: it takes the entry out of
 * the registry for later posts, and flags it for deliveries already under way.
 */
#include "platform/base/NotificationCenter.h"

#include <algorithm>

namespace base {

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: singletons that outlive main() still end their
    // subscriptions from their destructors at exit.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::NotificationCenter() : registry_(std::make_shared<Registry>()) {}

void NotificationCenter::Registry::remove(const Entry* entry)
{
    std::lock_guard lock(mutex);
    std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
        if (e.get() != entry)
            return false;
        // A running post() may still hold this entry in its targets; the flag is what makes it
        // skip the call.
        e->removed = true;
        return true;
    });
}

Subscription NotificationCenter::observe(const std::string& name, Callback callback, const void* sender)
{
    auto entry = std::make_shared<Entry>(Entry{name, sender, std::move(callback)});
    {
        std::lock_guard lock(registry_->mutex);
        registry_->entries.push_back(entry);
    }
    // The entry's address serves only for comparison in remove() and is never dereferenced there.
    return Subscription([registry = std::weak_ptr<Registry>(registry_), entry = entry.get()] {
        if (auto alive = registry.lock())
            alive->remove(entry);
    });
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<void> object, Json userInfo)
{
    post(Notification{name, std::move(object), std::move(userInfo)});
}

bool NotificationCenter::Registry::isLive(const Entry& entry)
{
    std::lock_guard lock(mutex);
    return !entry.removed;
}

void NotificationCenter::post(const Notification& notification)
{
    // Held here: a callback may destroy this center.
    const std::shared_ptr<Registry> registry = registry_;
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(registry->mutex);
        for (const auto& e : registry->entries) {
            // An entry without a sender matches every post of its name. One with a sender is
            // passed over when the object is null or another.
            if (e->name == notification.name && (!e->sender || e->sender == notification.object.get()))
                targets.push_back(e);
        }
    }
    // Called outside the lock: a callback may add, remove or post again.
    for (const auto& e : targets) {
        if (registry->isLive(*e))
            e->callback(notification);
    }
}

void NotificationCenter::reset()
{
    std::lock_guard lock(registry_->mutex);
    // Flagged before the list is emptied, so a delivery under way calls none of the remaining
    // observers.
    for (const auto& e : registry_->entries)
        e->removed = true;
    registry_->entries.clear();
}

} // namespace base
