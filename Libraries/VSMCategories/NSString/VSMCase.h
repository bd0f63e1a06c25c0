#pragma once

#include <string>
#include <string_view>

namespace VSMCase {

// Upper case independent of the locale; for the language key "el" (Greek)
// the diacritics are removed first, since Greek capitals carry no accents.
std::string vsm_uppercaseStringWithLocaleKey(std::string_view text, std::string_view localeKey);

} // namespace VSMCase
