#pragma once

#include "Libraries/VSMCategories/NSString/VSMValidations.h"

#include <optional>
#include <string>
#include <type_traits>

// The string validations applied to a text field's text. Works with any field
// whose text() gives a std::string or a std::optional<std::string>; a field
// without text (nullopt) is neither empty nor a valid address.
namespace VSMValidations {

namespace detail {
template <typename Field>
concept HasText = requires(const Field& field) { field.text(); };

template <typename Field>
std::optional<std::string> fieldText(const Field& field)
{
    return field.text();
}
} // namespace detail

template <detail::HasText Field>
bool vsm_isEmpty(const Field& field)
{
    auto text = detail::fieldText(field);
    return text.has_value() && vsm_isEmptyString(*text);
}

template <detail::HasText Field>
bool vsm_isValidEmail(const Field& field)
{
    auto text = detail::fieldText(field);
    return text.has_value() && vsm_isValidEmail(std::string_view(*text));
}

} // namespace VSMValidations
