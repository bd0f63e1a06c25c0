#pragma once

#include <string>
#include <string_view>

namespace base {

// HMAC-SHA256 of `message` under `key`, as 64 lower-case hexadecimal digits.
std::string hmacSha256Hex(std::string_view key, std::string_view message);

// Whether `signature` is the HMAC-SHA256 of `message` under `key`; compared in
// constant time, so a forger learns nothing from how long a refusal takes.
bool hmacSha256HexMatches(std::string_view key, std::string_view message, std::string_view signature);

} // namespace base
