#pragma once

#include "Libraries/VSMCategories/NSData/VSMCrypt.h"

#include <optional>
#include <string>
#include <string_view>

// Cipher and digest helpers on texts (UTF-8).
namespace VSMCrypt {

// Base64 text of the AES-256 encryption of the text (see the data forms).
std::optional<std::string> AES256EncryptWithKey(const std::string& text, std::string_view key);

// Decodes the base64 text, decrypts it and reads it as UTF-8; nullopt when
// decryption fails or the result is not valid UTF-8.
std::optional<std::string> AES256DecryptWithKey(const std::string& text, std::string_view key);

// MD5 of the text's UTF-8 bytes up to its first zero byte, 32 lower-case hex
// digits.
std::string md5(const std::string& text);

// Base64 text of the triple-DES (ECB, PKCS7) encryption of the text with the
// first 24 bytes of the key. A key shorter than 24 bytes is refused (logged,
// nullopt) instead of reading past it. On a cipher error the error word
// ("PARAM ERROR", "BUFFER TOO SMALL", "MEMORY FAILURE", "ALIGNMENT",
// "DECODE ERROR", "UNIMPLEMENTED").
std::optional<std::string> doCipherEncryptWithKey(const std::string& text, std::string_view key);

} // namespace VSMCrypt
