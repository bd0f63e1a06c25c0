#pragma once

#include "Libraries/VSMCategories/NSData/VSMCrypt.h"

#include <string>

// Digest of texts (UTF-8).
namespace VSMCrypt {

// MD5 of the text's UTF-8 bytes up to its first zero byte, 32 lower-case hex
// digits.
std::string md5(const std::string& text);

} // namespace VSMCrypt
