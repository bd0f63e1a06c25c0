#include "Libraries/VSMCategories/NSString/VSMCrypt.h"

#include <string_view>

namespace VSMCrypt {

std::string md5(const std::string& text)
{
    std::string_view cString(text.c_str());
    return md5(Bytes(cString.begin(), cString.end()));
}

} // namespace VSMCrypt
