#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>
#include <string_view>

// The game's own character-shift scrambler, shared with the game server: the
// configuration's secret values, restored purchases and the maker-account id
// travel scrambled with the built-in key. Not a cipher: it only keeps the
// values from being read at a glance.
//
// Position i of a text pairs with key character (i mod L) - 1, the last one
// when that is -1: the first character pairs with the key's last letter, the
// second with its first, and so on.
namespace KLScrambler {

// Seven upper-case ASCII letters, the same on the server.
inline constexpr std::string_view kBuiltInKey = "KOLVANE";

// Standard Base64 of the bytes, "=" padded, no line breaks.
std::string base64forData(std::string_view bytes);

// Each character shifted up by its key character, the bytes written as
// Base64. nullopt for anything but a non-empty string, for text that is not
// 7-bit ASCII, and for an empty key.
std::optional<std::string> encriptaTexto(const Json& text, std::string_view key);

// The reverse: Base64 decoded, each byte shifted down by its key character
// modulo 256. The characters come back as UTF-8 (one character per byte, so a
// byte above 127 becomes a two-byte sequence), never as raw invalid UTF-8.
// nullopt for anything but a non-empty string, for text that is not Base64,
// and for an empty key.
std::optional<std::string> desencriptaTexto(const Json& text, std::string_view key);

} // namespace KLScrambler
