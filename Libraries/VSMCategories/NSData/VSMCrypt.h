#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Digest of data.
namespace VSMCrypt {

using Bytes = std::vector<std::uint8_t>;

// MD5, 32 lower-case hex digits.
std::string md5(const Bytes& data);

} // namespace VSMCrypt
