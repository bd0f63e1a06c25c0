#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>

// Whether every callable of a set of hooks (a flat struct of fields, as the
// layers below declare them) is installed, read from the struct itself: a
// hook added to a struct is checked without anyone listing it again. Fields
// that are not std::function are not hooks and are not read.
namespace HookSetCheck {

namespace detail {

struct AnyField {
    template <class T>
    operator T() const;
};

template <class T, class... Fields>
consteval std::size_t fieldCount()
{
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return fieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

template <class>
inline constexpr bool isFunction = false;
template <class Signature>
inline constexpr bool isFunction<std::function<Signature>> = true;

// The position (from 0) of the first empty hook among `fields`, or -1.
template <class... Fields>
int firstEmpty(const Fields&... fields)
{
    int index = 0;
    int empty = -1;
    auto check = [&](const auto& field) {
        if constexpr (isFunction<std::remove_cvref_t<decltype(field)>>)
            if (empty < 0 && !field)
                empty = index;
        ++index;
    };
    (check(fields), ...);
    return empty;
}

} // namespace detail

// The position (from 0) of the first field of `hooks` that is an empty
// std::function, or -1 when every hook is there.
template <class Hooks>
int firstEmptyHook(const Hooks& hooks)
{
    constexpr std::size_t n = detail::fieldCount<Hooks>();
    static_assert(n >= 1 && n <= 12, "a set of hooks of 1 to 12 fields");
    // clang-format off
    if constexpr (n == 1) { const auto& [a] = hooks; return detail::firstEmpty(a); }
    else if constexpr (n == 2) { const auto& [a, b] = hooks; return detail::firstEmpty(a, b); }
    else if constexpr (n == 3) { const auto& [a, b, c] = hooks; return detail::firstEmpty(a, b, c); }
    else if constexpr (n == 4) { const auto& [a, b, c, d] = hooks; return detail::firstEmpty(a, b, c, d); }
    else if constexpr (n == 5) { const auto& [a, b, c, d, e] = hooks; return detail::firstEmpty(a, b, c, d, e); }
    else if constexpr (n == 6) { const auto& [a, b, c, d, e, f] = hooks; return detail::firstEmpty(a, b, c, d, e, f); }
    else if constexpr (n == 7) {
        const auto& [a, b, c, d, e, f, g] = hooks;
        return detail::firstEmpty(a, b, c, d, e, f, g);
    } else if constexpr (n == 8) {
        const auto& [a, b, c, d, e, f, g, h] = hooks;
        return detail::firstEmpty(a, b, c, d, e, f, g, h);
    } else if constexpr (n == 9) {
        const auto& [a, b, c, d, e, f, g, h, i] = hooks;
        return detail::firstEmpty(a, b, c, d, e, f, g, h, i);
    } else if constexpr (n == 10) {
        const auto& [a, b, c, d, e, f, g, h, i, j] = hooks;
        return detail::firstEmpty(a, b, c, d, e, f, g, h, i, j);
    } else if constexpr (n == 11) {
        const auto& [a, b, c, d, e, f, g, h, i, j, k] = hooks;
        return detail::firstEmpty(a, b, c, d, e, f, g, h, i, j, k);
    } else {
        const auto& [a, b, c, d, e, f, g, h, i, j, k, l] = hooks;
        return detail::firstEmpty(a, b, c, d, e, f, g, h, i, j, k, l);
    }
    // clang-format on
}

// Throws std::logic_error naming `owner` and the field's position when a
// hook of `hooks` is empty.
template <class Hooks>
void requireEveryHook(const char* owner, const Hooks& hooks)
{
    const int empty = firstEmptyHook(hooks);
    if (empty >= 0)
        throw std::logic_error(std::string("[CoreWiring] ") + owner + ": hook " + std::to_string(empty) +
                               " is not installed");
}

} // namespace HookSetCheck
