#pragma once

#include <memory>

namespace base {

// The object a member function runs on, typed as that member's class, from
// `this`. The object must be owned by a std::shared_ptr (through
// std::enable_shared_from_this in its class or a base of it); otherwise both
// throw std::bad_weak_ptr.
//   weakSelf(this)    what a callback, a delegate slot or a timer keeps: it
//                     must not keep the object alive
//   sharedSelf(this)  a strong pointer handed on at once, or held while a
//                     call may drop the object's last other owner
// `base::bindWeak(this, f)` wraps a callback around weakSelf(this).
template <class T>
std::shared_ptr<T> sharedSelf(T* self)
{
    return std::static_pointer_cast<T>(self->shared_from_this());
}

template <class T>
std::weak_ptr<T> weakSelf(T* self)
{
    return sharedSelf(self);
}

} // namespace base
