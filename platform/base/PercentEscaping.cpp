/*
 * Converts text to and from percent escapes one byte at a time in a single pass, with no shared
 * state, so multi-byte UTF-8 characters become several escapes.
 */
#include "platform/base/PercentEscaping.h"

#include "platform/base/Hex.h"

namespace base {
namespace {

bool isAsciiAlnum(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

std::string percentEscape(std::string_view text, std::string_view keep)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index kHex out of
        // bounds.
        auto byte = static_cast<unsigned char>(c);
        // Non-ASCII bytes are escaped even if `keep` contains them.
        if (isAsciiAlnum(byte) || (byte < 0x80 && keep.find(c) != std::string_view::npos)) {
            out.push_back(c);
            continue;
        }
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    return out;
}

std::string percentDecode(std::string_view text, bool plusAsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+' && plusAsSpace) {
            out.push_back(' ');
            continue;
        }
        // Both digits must exist: "%41" passes (2 < 3), while a trailing "%4" is copied literally.
        if (c == '%' && i + 2 < text.size()) {
            int high = base::hexDigitValue(text[i + 1]);
            int low = base::hexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Decoded output is never rescanned, so "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace base
