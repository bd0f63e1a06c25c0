/*
 * Byte-buffer helpers: AES-256 in CBC mode through OpenSSL, Base64 in both directions, prefix and
 * suffix tests, and an MD5 digest as hex text. Encryption and decryption share one routine that
 * differs only in a direction flag and returns nullopt on failure. Base64 decoding filters the
 * text first and gives empty bytes when the decoder fails, while md5 gives an empty string on
 * failure.
 */
#include "Libraries/VSMCategories/NSData/VSMCrypt.h"

#include "platform/base/Base64.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

namespace VSMCrypt {
namespace {

constexpr std::size_t kAESKeySize = 32;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The key as a C string (up to its first zero byte) padded with zeros to 32
// bytes; nullopt when it does not fit.
std::optional<std::array<unsigned char, kAESKeySize>> aesKey(std::string_view key)
{
    // Without a zero byte find returns npos and substr keeps the whole key. A key of exactly 32
    // bytes fits, as no terminator is stored.
    std::string_view cString = key.substr(0, key.find('\0'));
    if (cString.size() > kAESKeySize) {
        std::fprintf(stderr, "[VSMCrypt] AES key longer than %zu bytes refused\n", kAESKeySize);
        return std::nullopt;
    }
    std::array<unsigned char, kAESKeySize> bytes{};
    std::memcpy(bytes.data(), cString.data(), cString.size());
    return bytes;
}

std::optional<Bytes> aes256(const Bytes& data, std::string_view key, bool encrypt)
{
    auto keyBytes = aesKey(key);
    if (!keyBytes)
        return std::nullopt;
    // The unique_ptr frees the context on each of the early returns below.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    const unsigned char iv[16] = {};
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyBytes->data(), iv, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // OpenSSL takes and reports lengths as int, so the input size and the sum of the two written
    // counts must both stay within that range.
    if (data.size() > static_cast<std::size_t>(INT32_MAX) - 32)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when encrypting, so one extra block is enough. For 20 bytes of
    // input the update writes 16 and the final call 16 more: 32 bytes in a buffer of 36.
    Bytes output(data.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        return std::nullopt;
    int finalWritten = 0;
    // Writes the last block. When decrypting, it fails if the input was not a whole number of
    // 16-byte blocks or the padding does not check out, which a wrong key usually causes.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

bool inAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool hasBytesAt(const Bytes& data, std::size_t offset, const void* bytes, std::size_t length)
{
    return std::memcmp(data.data() + offset, bytes, length) == 0;
}

} // namespace

std::optional<Bytes> AES256EncryptWithKey(const Bytes& data, std::string_view key) { return aes256(data, key, true); }

std::optional<Bytes> AES256DecryptWithKey(const Bytes& data, std::string_view key) { return aes256(data, key, false); }

// Only characters of the alphabet count, up to the first "="; a last group
// left incomplete without "=" is dropped before decoding.
Bytes dataWithBase64EncodedString(std::string_view text)
{
    std::string sextets;
    sextets.reserve(text.size());
    bool padded = false;
    for (char c : text) {
        if (c == '=') {
            padded = true;
            break;
        }
        // Line breaks, spaces and other foreign characters are skipped, so they do not count
        // towards the groups of four below.
        if (inAlphabet(c))
            sextets.push_back(c);
    }
    // Ten characters without "=" are cut to eight. After a "=" the short last group is kept for
    // the decoder to finish.
    if (!padded)
        sextets.resize(sextets.size() - sextets.size() % 4);
    std::string decoded = base::base64Decode(sextets, base::Base64Decoding::IgnoreUnknown).value_or(std::string());
    return Bytes(decoded.begin(), decoded.end());
}

Bytes initWithBase64EncodedString(const std::optional<std::string>& text)
{
    return text ? dataWithBase64EncodedString(*text) : Bytes{};
}

std::string base64Encoding(const Bytes& data) { return base64EncodingWithLineLength(data, 0); }

std::string base64EncodingWithLineLength(const Bytes& data, std::size_t lineLength)
{
    base::Base64Lines lines;
    lines.length = lineLength;
    lines.lineBreak = "\n";
    lines.breakAfterLastLine = true;
    return base::base64Encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), lines);
}

bool hasPrefixBytes(const Bytes& data, const void* bytes, std::size_t length)
{
    // hasBytesAt does no bounds check, so the size must be tested first. An empty or null prefix
    // counts as no match.
    if (!bytes || length == 0 || data.size() < length)
        return false;
    return hasBytesAt(data, 0, bytes, length);
}

bool hasSuffixBytes(const Bytes& data, const void* bytes, std::size_t length)
{
    // The size test also keeps the subtraction below from wrapping round. With 10 bytes of data
    // and a suffix of 4, the comparison starts at offset 6.
    if (!bytes || length == 0 || data.size() < length)
        return false;
    return hasBytesAt(data, data.size() - length, bytes, length);
}

std::string md5(const Bytes& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr) != 1)
        return {};
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // Two digits and the terminating zero. The format keeps a leading zero, so byte 10 gives
        // "0a" and the 16-byte digest always makes 32 lower-case characters.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

} // namespace VSMCrypt
