#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

// Views built from the interface file named after their class, and a move
// helper. Main thread.
namespace Kolvane {

// The last top-level object of resources/interfaces/<name>.json; the file
// decides the class of the result. An unknown name is a std::logic_error.
std::shared_ptr<ui::View> makeViewWithNibName(const std::string& name);
// As makeViewWithNibName; on a phone whose screen is exactly 568 pt high the
// view then takes the main screen's bounds. Other devices keep the file's
// frame.
std::shared_ptr<ui::View> makeWideViewWithNibName(const std::string& name);

// Typed variants: a file whose view is not a T is a std::logic_error.
template <typename T>
std::shared_ptr<T> makeViewWithNibName(const std::string& name);
template <typename T>
std::shared_ptr<T> makeWideViewWithNibName(const std::string& name);

// The frame's origin becomes (x, y) (y first), its size stays; animated: in
// a 0.3 s animation "MoveView" that begins from the current state.
void moveViewToYPosition(ui::View& view, double y, double x, bool animated);

// The main screen's bounds (origin 0, 0).
gfx::Rect mainScreenBounds();

namespace detail {
[[noreturn]] void throwWrongClass(const std::string& name, const ui::View& view, const std::type_info& wanted);

template <typename T>
std::shared_ptr<T> cast(const std::string& name, const std::shared_ptr<ui::View>& view)
{
    auto typed = std::dynamic_pointer_cast<T>(view);
    if (!typed)
        throwWrongClass(name, *view, typeid(T));
    return typed;
}
} // namespace detail

template <typename T>
std::shared_ptr<T> makeViewWithNibName(const std::string& name)
{
    return detail::cast<T>(name, makeViewWithNibName(name));
}

template <typename T>
std::shared_ptr<T> makeWideViewWithNibName(const std::string& name)
{
    return detail::cast<T>(name, makeWideViewWithNibName(name));
}

} // namespace Kolvane
