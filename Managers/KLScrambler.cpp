/*
 * Shifts each byte of a text by a repeating key and wraps the result in Base64, or undoes both
 * steps. The two directions share keyCharacterFor, so a change to the pairing affects both and
 * makes values scrambled earlier unreadable. Both refuse an empty key before the loop, because the
 * pairing divides by the key's length.
 */
#include "Managers/KLScrambler.h"

#include "platform/base/Base64.h"

namespace KLScrambler {

namespace {

// The key character that position `index` pairs with.
unsigned char keyCharacterFor(std::size_t index, std::string_view key)
{
    std::size_t paired = index % key.size();
    // With the key "ABC", indexes 0, 1, 2 and 3 pair with C, A, B and C.
    return static_cast<unsigned char>(paired == 0 ? key.back() : key[paired - 1]);
}

const std::string* nonEmptyString(const Json& text)
{
    if (!text.is_string())
        return nullptr;
    const std::string& value = text.get_ref<const std::string&>();
    return value.empty() ? nullptr : &value;
}

void appendLatin1AsUtf8(std::string& out, unsigned char code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
        return;
    }
    // Codes from 0x80 to 0xFF take two bytes: 0xE9 becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

} // namespace

std::string base64forData(std::string_view bytes) { return base::base64Encode(bytes); }

std::optional<std::string> encriptaTexto(const Json& text, std::string_view key)
{
    const std::string* plain = nonEmptyString(text);
    if (!plain || key.empty())
        return std::nullopt;
    std::string shifted;
    shifted.reserve(plain->size());
    for (std::size_t i = 0; i < plain->size(); ++i) {
        auto code = static_cast<unsigned char>((*plain)[i]);
        if (code > 0x7F)
            return std::nullopt; // not ASCII: cannot be converted without loss
        // For example, "A" (65) paired with "C" (67) gives 132.
        unsigned sum = code + keyCharacterFor(i, key);
        // ASCII plus an ASCII letter stays below 256, so every character
        // has its one Latin-1 byte.
        if (sum > 0xFF)
            return std::nullopt;
        shifted.push_back(static_cast<char>(sum));
    }
    return base64forData(shifted);
}

std::optional<std::string> desencriptaTexto(const Json& text, std::string_view key)
{
    const std::string* scrambled = nonEmptyString(text);
    if (!scrambled || key.empty())
        return std::nullopt;
    std::optional<std::string> bytes = base::base64Decode(*scrambled);
    if (!bytes)
        return std::nullopt;
    std::string plain;
    plain.reserve(bytes->size());
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        unsigned code = static_cast<unsigned char>((*bytes)[i]);
        // The mask wraps a negative difference into byte range: 132 less 67 gives 65 again, while
        // 10 less 67 is -57 and becomes 199.
        appendLatin1AsUtf8(plain, static_cast<unsigned char>((code - keyCharacterFor(i, key)) & 0xFF));
    }
    return plain;
}

} // namespace KLScrambler
