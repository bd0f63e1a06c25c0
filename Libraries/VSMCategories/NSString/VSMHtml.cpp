#include "Libraries/VSMCategories/NSString/VSMHtml.h"

namespace VSMHtml {

// Removing the first match of "<[^>]+>" again and again until none is left
// is one left-to-right pass: a removal never makes a match before the point
// where it happened (an earlier "<" that did not match is followed by ">").
std::string vsm_stringByStrippingHTML(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t open = text.find('<', position);
        if (open == std::string_view::npos)
            break;
        std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos)
            break;
        if (close == open + 1) { // "<>" is not a tag
            result.append(text, position, close + 1 - position);
            position = close + 1;
            continue;
        }
        result.append(text, position, open - position);
        position = close + 1;
    }
    result.append(text, position, std::string_view::npos);
    return result;
}

} // namespace VSMHtml
