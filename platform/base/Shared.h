#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace base {

// Where a process-wide object stands in the order SharedRegistry::resetAll()
// drops them, first to last. An object goes before the objects it uses, so
// its destructor still finds them:
//   Requests     the request manager: requests still running end (their
//                answers dropped) while everything they reach is still
//                there, so no worker holds what the others drop
//   Application  the running application (which holds the screens through its
//                delegate) and the program's own objects
//   Screens      what the screens share: the screen host, the navigator,
//                the card makers, the store's hooks, the leaderboard helper
//   Managers     the game's managers, the users of the configuration and the
//                texts before those two, then the hooks the managers call
//   Library      the utility library's countdowns, image manager, background
//                downloaders and resizer, its caches and the providers the
//                application core installs in it
//   Platform     the device stand-ins; the user defaults last, since the
//                others may still write to them while they go
// Within a band, `position` orders the objects; each object names its own.
enum class SharedBand : int { Requests = 1, Application, Screens, Managers, Library, Platform };

struct SharedOrder {
    SharedBand band;
    int position;
    constexpr auto operator<=>(const SharedOrder&) const = default;
};

// Every process-wide object, registered when first made; tests drop them all
// with one call so each test starts from fresh ones.
class SharedRegistry {
public:
    struct Entry {
        std::string name;
        SharedOrder order;
        std::type_index type;
        std::function<void()> drop;
        std::function<std::shared_ptr<void>()> existing;
    };

    static void add(Entry entry);
    // Drops every shared object in the fixed order. Returns the names of
    // those that exist again afterwards: a destructor made one anew, which it
    // must never do (the next test would inherit it).
    static std::vector<std::string> resetAll();
    // Drops the one shared object of type T (a relaunch of that object alone).
    template <class T>
    static void reset()
    {
        reset(std::type_index(typeid(T)));
    }
    static void reset(std::type_index type);
    // The shared object of type T if it exists; never makes one. For
    // destructors and clean-ups, which must not bring back what a reset just
    // dropped.
    template <class T>
    static std::shared_ptr<T> existing()
    {
        return std::static_pointer_cast<T>(existing(std::type_index(typeid(T))));
    }
    static std::shared_ptr<void> existing(std::type_index type);
    // The names of every object registered so far, in reset order.
    static std::vector<std::string> order();
};

// The holder of one process-wide object: made on first use by `make`
// (default: `new T()`, so a class with a private constructor befriends
// `base::Shared<T>`), then handed to `ready` once reachable, outside the lock,
// so `ready` may use the accessor itself. Thread-safe. A class keeps its
// holder as a private static member, constant-initialized in its source file,
// behind the accessor it is known by:
//     // UserManager.h
//     friend class base::Shared<UserManager>;
//     static base::Shared<UserManager> shared_;
//     // UserManager.cpp
//     constinit base::Shared<UserManager> UserManager::shared_{"UserManager", {base::SharedBand::Managers, 1}};
//     UserManager& UserManager::sharedManager() { return shared_.ref(); }
template <class T>
class Shared {
public:
    using Make = std::shared_ptr<T> (*)();
    using Ready = void (*)(T&);
    // Called with the dropped object, outside the lock, to end its work
    // before the last reference goes (the request manager drains its queue).
    using Retire = void (*)(std::shared_ptr<T>);

    constexpr Shared(const char* name, SharedOrder order, Make make = nullptr, Ready ready = nullptr,
                     Retire retire = nullptr)
        : name_(name), order_(order), make_(make), ready_(ready), retire_(retire)
    {
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // The object, made on first use.
    std::shared_ptr<T> get()
    {
        std::shared_ptr<T> made;
        {
            std::lock_guard lock(mutex_);
            if (object_)
                return object_;
            object_ = makeObject();
            made = object_;
        }
        enrol();
        if (ready_ && made)
            ready_(*made);
        return made;
    }
    // For accessors that hand out a reference; the holder keeps it alive.
    T& ref() { return *get(); }

    // The object if it exists; never makes one. For destructors and
    // clean-ups, which must not bring back what a reset just dropped.
    std::shared_ptr<T> existing() const
    {
        std::lock_guard lock(mutex_);
        return object_;
    }

    // Installs `object` (a subclass or a test's own) in place of the current one.
    void set(std::shared_ptr<T> object)
    {
        std::shared_ptr<T> dropped;
        {
            std::lock_guard lock(mutex_);
            dropped = std::exchange(object_, std::move(object));
        }
        enrol();
        finish(std::move(dropped));
    }

    // Drops the object; its destructor runs outside the lock, so it may reach
    // other shared objects (but must not make this one again).
    void reset() { set(nullptr); }

private:
    std::shared_ptr<T> makeObject() const
    {
        if (make_)
            return make_();
        if constexpr (requires { new T(); })
            return std::shared_ptr<T>(new T());
        else
            return nullptr; // a type without a default constructor names its `make`
    }

    void enrol()
    {
        if (enrolled_.exchange(true))
            return;
        SharedRegistry::add({name_, order_, std::type_index(typeid(T)), [this] { reset(); },
                             [this] { return std::shared_ptr<void>(existing()); }});
    }

    void finish(std::shared_ptr<T> dropped)
    {
        if (dropped && retire_)
            retire_(std::move(dropped));
    }

    const char* name_;
    SharedOrder order_;
    Make make_;
    Ready ready_;
    Retire retire_;
    mutable std::mutex mutex_;
    std::shared_ptr<T> object_;
    std::atomic<bool> enrolled_{false};
};

} // namespace base
