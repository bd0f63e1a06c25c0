#pragma once

#include <string>
#include <string_view>

namespace VSMHtml {

// Removes every tag ("<" followed by one or more characters other than ">"
// and a ">"); a "<" without a closing ">" stays.
std::string vsm_stringByStrippingHTML(std::string_view text);

} // namespace VSMHtml
