#pragma once

#include "platform/base/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace base {

// Key-value observation: the observers of an object's properties, by property
// name. Told synchronously, in registration order, on the thread that changed
// the property (the observed managers live on the main thread). An observer
// may add or remove observers (itself included) while being told: one removed
// is not called afterwards in that round; one added is first called on the
// next change.
class ObservableObject {
public:
    using Callback = std::function<void(const std::string& key)>;

    ObservableObject() = default;
    ~ObservableObject();

    // Calls `callback` at every change of `key` until the subscription is
    // destroyed or reset.
    [[nodiscard]] Subscription observe(const std::string& key, Callback callback);

    bool hasObservers(const std::string& key) const;

    // Tells the observers of `key`.
    void didChange(const std::string& key);

    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;

private:
    struct Entry {
        std::string key;
        Callback callback;
        bool removed = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    // Made at the first observer and shared weakly with the subscriptions,
    // which may outlive this object.
    std::shared_ptr<Entries> entries_;
};

// A property of an ObservableObject: every set() tells the observers of its
// key, also when the value did not change.
template <class T>
class Observable {
public:
    Observable(ObservableObject& owner, std::string key, T initial = T{})
        : owner_(&owner), key_(std::move(key)), value_(std::move(initial))
    {
    }

    const T& get() const { return value_; }

    void set(T value)
    {
        value_ = std::move(value);
        owner_->didChange(key_);
    }

    const std::string& key() const { return key_; }

    // Bound to its owner: not copyable.
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

private:
    ObservableObject* owner_;
    std::string key_;
    T value_;
};

} // namespace base
