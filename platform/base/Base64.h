#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet of RFC 4648 and "=" padding.
namespace base {

struct Base64Lines {
    // Characters per line; 0 writes one line. A break follows a group of four
    // characters once the line reaches this length, so every full line holds
    // a multiple of four (64 and 76 are the usual choices).
    size_t length = 0;
    std::string_view lineBreak = "\r\n";
    // Whether a last line that reached the length is followed by a break too.
    bool breakAfterLastLine = false;
};

std::string base64Encode(std::string_view bytes, const Base64Lines& lines = {});

enum class Base64Decoding {
    // Line breaks, spaces and tabs are skipped; any other character outside
    // the alphabet, misplaced padding or a dangling character gives nullopt.
    Strict,
    // Every character outside the alphabet is skipped; decoding stops at the
    // first "=", and a last group too short to hold a byte is dropped.
    IgnoreUnknown,
};

std::optional<std::string> base64Decode(std::string_view text, Base64Decoding mode = Base64Decoding::Strict);

} // namespace base
