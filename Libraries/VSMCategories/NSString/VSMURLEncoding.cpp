/*
 * Passes the text unchanged to the base percent escaping and returns its result.
 */
#include "Libraries/VSMCategories/NSString/VSMURLEncoding.h"

#include "platform/base/PercentEscaping.h"

namespace VSMURLEncoding {

std::string vsm_urlEncodeUsingEncoding(std::string_view text) { return base::percentEscape(text); }

} // namespace VSMURLEncoding
