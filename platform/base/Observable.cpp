/*
 * Keeps the observers of an object's declared keys and calls them when a key changes. observe()
 * adds an entry, didChange() calls a snapshot of the matching ones, and ending a subscription or
 * destroying the object flags entries so that a running snapshot skips them. Nothing here is
 * locked, so all of it must happen on one thread.
 */
#include "platform/base/Observable.h"

#include "platform/base/TypeName.h"

#include <algorithm>
#include <stdexcept>

namespace base {

ObservableObject::~ObservableObject()
{
    if (!entries_)
        return;
    // A delivery still running holds the entries: none may be called now.
    for (const auto& entry : *entries_)
        entry->removed = true;
}

void ObservableObject::declareObservableKey(std::string key)
{
    // Must come before the first observe() of the key. Declaring a key twice does no harm, as the
    // list is only searched.
    declaredKeys_.push_back(std::move(key));
}

Subscription ObservableObject::observe(const std::string& key, Callback callback)
{
    // The match is exact. As the class is polymorphic, typeid(*this) names the derived class in
    // the message.
    if (std::find(declaredKeys_.begin(), declaredKeys_.end(), key) == declaredKeys_.end())
        throw std::logic_error(readableTypeName(typeid(*this)) + " has no observable property \"" + key + "\"");
    if (!entries_)
        entries_ = std::make_shared<Entries>();
    auto entry = std::make_shared<Entry>(Entry{key, std::move(callback)});
    entries_->push_back(entry);
    return Subscription([entries = std::weak_ptr<Entries>(entries_), entry = entry.get()] {
        // Once the object is gone its list has expired, and there is nothing left to take out.
        auto alive = entries.lock();
        if (!alive)
            return;
        std::erase_if(*alive, [&](const std::shared_ptr<Entry>& e) {
            if (e.get() != entry)
                return false;
            e->removed = true;
            return true;
        });
    });
}

bool ObservableObject::hasObservers(const std::string& key) const
{
    return entries_ && std::any_of(entries_->begin(), entries_->end(),
                                   [&](const std::shared_ptr<Entry>& entry) { return entry->key == key; });
}

void ObservableObject::didChange(const std::string& key)
{
    if (!entries_)
        return;
    std::vector<std::shared_ptr<Entry>> targets;
    for (const auto& entry : *entries_) {
        if (entry->key == key)
            targets.push_back(entry);
    }
    // From here on only the snapshot is touched: an observer may change the
    // registrations or even destroy this object.
    const std::string changedKey = key;
    // Callbacks get the copied key: `key` may be the key_ of an Observable member, which dies if a
    // callback destroys the object.
    for (const auto& entry : targets) {
        if (!entry->removed)
            entry->callback(changedKey);
    }
}

} // namespace base
