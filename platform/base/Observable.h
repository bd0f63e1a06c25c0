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
// next change. Only declared names can be observed: those of the object's
// Observable members and those declared with declareObservableKey.
class ObservableObject {
public:
    using Callback = std::function<void(const std::string& key)>;

    ObservableObject() = default;
    virtual ~ObservableObject();

    // Calls `callback` at every change of `key` until the subscription is
    // destroyed or reset. Throws std::logic_error naming the class and the key
    // when the object declares no such property: a misspelt name would
    // otherwise never be told.
    [[nodiscard]] Subscription observe(const std::string& key, Callback callback);
    // Declares a property that is told by hand (didChange) rather than by an
    // Observable member; Observable members declare their own keys.
    void declareObservableKey(std::string key);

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
    std::vector<std::string> declaredKeys_;
};

// A property of an ObservableObject: every set() tells the observers of its
// key, also when the value did not change.
template <class T>
class Observable {
public:
    Observable(ObservableObject& owner, std::string key, T initial = T{})
        : owner_(&owner), key_(std::move(key)), value_(std::move(initial))
    {
        owner.declareObservableKey(key_);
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
