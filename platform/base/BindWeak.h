#pragma once

#include "platform/base/WeakSelf.h"

#include <functional>
#include <memory>
#include <utility>

namespace base {

// Wraps `f` into a callback that holds its owner weakly: called while the
// owner lives, it runs `f(owner, args...)` (`f` may be a member function);
// once the owner is gone it does nothing. For calls posted to the main loop,
// timers and observers that must not keep their owner alive:
//     base::dispatchMain(base::bindWeak(this, &Loader::finished));
// Check and call happen on the calling thread; an owner destroyed on another
// thread meanwhile is the caller's race, as with any weak pointer.
template <class T, class F>
auto bindWeak(std::weak_ptr<T> owner, F f)
{
    return [owner = std::move(owner), f = std::move(f)](auto&&... args) mutable {
        if (auto self = owner.lock())
            std::invoke(f, *self, std::forward<decltype(args)>(args)...);
    };
}

template <class T, class F>
auto bindWeak(const std::shared_ptr<T>& owner, F f)
{
    return bindWeak(std::weak_ptr<T>(owner), std::move(f));
}

// From inside a member of an object owned by a std::shared_ptr (see
// weakSelf). Throws std::bad_weak_ptr when no shared_ptr owns it.
template <class T, class F>
auto bindWeak(T* self, F f)
{
    return bindWeak(weakSelf(self), std::move(f));
}

} // namespace base
