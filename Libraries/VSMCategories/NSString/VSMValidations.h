#pragma once

#include <string_view>

namespace VSMValidations {

// True when the whole text is an e-mail address in the lower-case form of the
// RFC 5322 pattern: an upper-case letter outside quotes makes it invalid.
bool vsm_isValidEmail(std::string_view text);

// True only for the empty text.
bool vsm_isEmptyString(std::string_view text);

} // namespace VSMValidations
