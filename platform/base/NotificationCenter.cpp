#include "platform/base/NotificationCenter.h"

#include <algorithm>

namespace base {

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: singletons that outlive main() still remove their
    // observers from their destructors at exit.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback,
                                     const void* sender)
{
    auto entry = std::make_shared<Entry>(Entry{observer, name, sender, std::move(callback)});
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(const void* observer)
{
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer)
            return false;
        e->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->observer != observer || e->name != name)
            return false;
        e->removed = true;
        return true;
    });
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<void> object, Json userInfo)
{
    post(Notification{name, std::move(object), std::move(userInfo)});
}

bool NotificationCenter::isLive(const std::shared_ptr<Entry>& entry)
{
    std::lock_guard lock(mutex_);
    return !entry->removed;
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_) {
            if (e->name == notification.name && (!e->sender || e->sender == notification.object.get()))
                targets.push_back(e);
        }
    }
    // Called outside the lock: a callback may add, remove or post again.
    for (const auto& e : targets) {
        if (isLive(e))
            e->callback(notification);
    }
}

void NotificationCenter::reset()
{
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        e->removed = true;
    entries_.clear();
}

} // namespace base
