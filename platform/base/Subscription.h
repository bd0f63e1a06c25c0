#pragma once

#include <functional>
#include <utility>

namespace base {

// An observer registration owned by its holder, normally as a member:
// destroying it (or moving another over it) removes the observer, so a
// callback that captures `this` is never called after its owner is gone.
// What it is a registration in may go first; removing is then a no-op.
class Subscription {
public:
    Subscription() = default;
    // `remove` takes the observer off; it runs once, at the latest when the
    // subscription is destroyed.
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    ~Subscription() { reset(); }

    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            remove_ = std::exchange(other.remove_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the observer now (safe inside its own callback).
    void reset()
    {
        if (auto remove = std::exchange(remove_, {}))
            remove();
    }
    // False once removed through this subscription, or when it holds none.
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

} // namespace base
