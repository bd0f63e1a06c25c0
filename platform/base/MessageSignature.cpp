/*
 * Signs a message as hexadecimal text, and checks a signature by computing it again and comparing
 * the two.
 */
#include "platform/base/MessageSignature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace base {

std::string hmacSha256Hex(std::string_view key, std::string_view message)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed HMAC gives an empty string, which the check below refuses.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length))
        return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xa5 becomes a, then 5.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xf];
    }
    return hex;
}

bool hmacSha256HexMatches(std::string_view key, std::string_view message, std::string_view signature)
{
    const std::string expected = hmacSha256Hex(key, message);
    // The sizes must agree first, as CRYPTO_memcmp reads that many bytes from both. Upper-case
    // digits do not match.
    return !expected.empty() && signature.size() == expected.size() &&
           CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

} // namespace base
