#pragma once

#include <string>
#include <string_view>

// Percent escaping for a URL component: only ASCII letters, digits and
// "-", ".", "_", "~" stay as they are; every other byte of the UTF-8 text
// (including "&", "=", "+", "%", "/" and the space) becomes "%XX" in upper-case
// hex. Texts are always UTF-8 here, so the encoding argument of the original
// selector has no counterpart.
namespace VSMURLEncoding {

std::string vsm_urlEncodeUsingEncoding(std::string_view text);

} // namespace VSMURLEncoding
