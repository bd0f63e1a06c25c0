#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace base {

struct Notification {
    std::string name;
    std::shared_ptr<void> object; // the sender, or null
    Json userInfo;                // null when there is none
};

// Process-wide broadcast by name. A notification is delivered on the posting
// thread to the observers registered for its name, in registration order.
// Observers may be added or removed (also themselves) while a notification is
// being delivered: one removed during a delivery is not called afterwards; one
// added during a delivery is first called on the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // Calls `callback` for every notification named `name` (from `sender`
    // only, unless null) until the subscription is destroyed or reset.
    [[nodiscard]] Subscription observe(const std::string& name, Callback callback, const void* sender = nullptr);

    void post(const std::string& name, std::shared_ptr<void> object = nullptr, Json userInfo = nullptr);
    void post(const Notification& notification);

    // Drops every observer (tests).
    void reset();

private:
    struct Entry {
        std::string name;
        const void* sender;
        Callback callback;
        bool removed = false; // guarded by the registry's mutex
    };
    // Shared with the subscriptions, which hold it weakly: a center may be
    // destroyed before them.
    struct Registry {
        std::mutex mutex;
        std::vector<std::shared_ptr<Entry>> entries;
        void remove(const Entry* entry);
        bool isLive(const Entry& entry);
    };

    std::shared_ptr<Registry> registry_;
};

} // namespace base
