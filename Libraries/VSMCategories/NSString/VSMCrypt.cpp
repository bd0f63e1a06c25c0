/*
 * Gives the byte-level cipher and digest functions a text form, and adds a triple-DES encryption
 * of its own. The AES and MD5 functions convert their text to bytes and call the overload of the
 * same name that takes bytes; encrypted output leaves as base64. Decrypted bytes are checked as
 * UTF-8 before they become a string.
 */
#include "Libraries/VSMCategories/NSString/VSMCrypt.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace VSMCrypt {
namespace {

constexpr std::size_t k3DESKeySize = 24;

Bytes utf8Bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const Bytes& bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::uint8_t lead = bytes[i];
        // The high bits of the lead byte give the sequence length. A stray continuation byte or a
        // lead of 0xF8 and above gives 0 and is rejected, as is a sequence cut off by the end of
        // the data.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes. The pair C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The words of the cipher statuses -4300 (parameter error) to -4305
// (unimplemented).
enum class CipherStatus { ParamError, BufferTooSmall, MemoryFailure, AlignmentError, DecodeError, Unimplemented };

std::string errorWord(CipherStatus status)
{
    switch (status) {
    case CipherStatus::ParamError: return "PARAM ERROR";
    case CipherStatus::BufferTooSmall: return "BUFFER TOO SMALL";
    case CipherStatus::MemoryFailure: return "MEMORY FAILURE";
    case CipherStatus::AlignmentError: return "ALIGNMENT";
    case CipherStatus::DecodeError: return "DECODE ERROR";
    case CipherStatus::Unimplemented: return "UNIMPLEMENTED";
    }
    return "PARAM ERROR";
}

// Lets unique_ptr free the context on each return path of the encryption.
struct StringCipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

std::optional<std::string> AES256EncryptWithKey(const std::string& text, std::string_view key)
{
    // The Bytes argument selects the data overload, so this is not a recursion.
    auto encrypted = AES256EncryptWithKey(utf8Bytes(text), key);
    if (!encrypted)
        return std::nullopt;
    return base64Encoding(*encrypted);
}

std::optional<std::string> AES256DecryptWithKey(const std::string& text, std::string_view key)
{
    auto decrypted = AES256DecryptWithKey(dataWithBase64EncodedString(text), key);
    if (!decrypted || !isValidUtf8(*decrypted))
        return std::nullopt;
    return std::string(decrypted->begin(), decrypted->end());
}

std::string md5(const std::string& text)
{
    // Building the view from a C string stops at the first zero byte, so "ab", a zero byte and
    // "cd" hash as "ab".
    std::string_view cString(text.c_str());
    return md5(utf8Bytes(cString));
}

// A cipher error comes back as a word inside the optional, so a filled result is not necessarily
// base64; nullopt is returned only for a short key.
std::optional<std::string> doCipherEncryptWithKey(const std::string& text, std::string_view key)
{
    if (key.size() < k3DESKeySize) {
        std::fprintf(stderr, "[VSMCrypt] 3DES key of %zu bytes refused: it needs %zu\n", key.size(), k3DESKeySize);
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, StringCipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return errorWord(CipherStatus::MemoryFailure);
    // The cipher reads exactly 24 bytes from this pointer, which the size test above guarantees;
    // further key bytes are ignored. ECB takes no initialisation vector, hence the null.
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_EncryptInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, keyBytes, nullptr) != 1)
        return errorWord(CipherStatus::ParamError);
    // The library takes lengths as int. The margin keeps the padded length within that range too.
    if (text.size() > static_cast<std::size_t>(INT32_MAX) - 16)
        return errorWord(CipherStatus::ParamError);
    // The input length rounded up to the next multiple of 8 above it.
    Bytes output((text.size() / 8 + 1) * 8);
    int written = 0;
    const auto* input = reinterpret_cast<const unsigned char*>(text.data());
    if (EVP_EncryptUpdate(context.get(), output.data(), &written, input, static_cast<int>(text.size())) != 1)
        return errorWord(CipherStatus::ParamError);
    // Update emits the full blocks and Final appends the padded last one behind them. For 10 bytes
    // of text the buffer holds 16: 8 come from Update and 8 from Final. A text of 8 bytes also
    // yields 16, as padding then fills a whole block.
    int finalWritten = 0;
    if (EVP_EncryptFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return errorWord(CipherStatus::ParamError);
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return base64Encoding(output);
}

} // namespace VSMCrypt
