#pragma once

#include <string>

namespace LocaleUppercase {

// `text` in capitals by the rules of the user's first preferred language
// (the device's current locale).
std::string upper(const std::string& text);

} // namespace LocaleUppercase
