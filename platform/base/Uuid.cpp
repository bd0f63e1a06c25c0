/*
 * Makes an identifier from 16 random bytes, marks its version and variant bits, and spells it out
 * in hexadecimal.
 */
#include "platform/base/Uuid.h"

#include "platform/base/Random.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>

namespace base {

std::string makeUuidString()
{
    std::array<unsigned char, 16> bytes {};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // The system's entropy source failed: still give a usable identifier.
        for (auto& byte : bytes)
            byte = static_cast<unsigned char>(randomUniform(256));
    }
    // The masks clear only the bits being set, so the other 122 stay random: 0xFF becomes 0x4F
    // here and 0xBF in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before these bytes: 32 digits and 4 dashes fill the 36 reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace base
