#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Symmetric cipher, base64 text form and MD5 digest of data.
namespace VSMCrypt {

using Bytes = std::vector<std::uint8_t>;

// AES-256 in CBC mode with an all-zero initialisation vector and PKCS7
// padding. The key is the UTF-8 text up to its first zero byte, padded with
// zero bytes to 32; a key longer than 32 bytes is refused (logged, nullopt)
// rather than cut. nullopt on any cipher error (a wrong key or damaged data
// when decrypting).
std::optional<Bytes> AES256EncryptWithKey(const Bytes& data, std::string_view key);
std::optional<Bytes> AES256DecryptWithKey(const Bytes& data, std::string_view key);

// Standard base64 (RFC 4648 alphabet, "=" padding). Decoding skips every
// character outside the alphabet (line breaks, spaces), stops at the first
// "=" decoding the group begun so far, and drops a last group left
// incomplete without "=".
Bytes dataWithBase64EncodedString(std::string_view text);
// The same decoding; nullopt text (nil) gives empty data.
Bytes initWithBase64EncodedString(const std::optional<std::string>& text);

// No line breaks.
std::string base64Encoding(const Bytes& data);
// With lineLength > 0, "\n" follows each group of four characters that
// brings the current line to lineLength or more (the last line too).
std::string base64EncodingWithLineLength(const Bytes& data, std::size_t lineLength);

// False for missing bytes, a zero length or data shorter than `length`.
bool hasPrefixBytes(const Bytes& data, const void* bytes, std::size_t length);
bool hasSuffixBytes(const Bytes& data, const void* bytes, std::size_t length);

// 32 lower-case hex digits.
std::string md5(const Bytes& data);

} // namespace VSMCrypt
