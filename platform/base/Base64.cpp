/*
 * Converts bytes to Base64 text and back. Encoding turns three bytes at a time into four
 * characters and can break the text into lines. Decoding looks each character up in a table built
 * at compile time, collects sextets and hands every full group to flushGroup. Both decoding modes
 * share one loop and differ in how they treat foreign characters, "=" and an unfinished last
 * group.
 */
#include "platform/base/Base64.h"

#include <array>
#include <cstdint>

namespace base {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeDecodeTable()
{
    std::array<int8_t, 256> table {};
    // Bytes outside the alphabet keep -1, which tells them apart from "A", whose value is 0.
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr auto kDecode = makeDecodeTable();

bool isSkippableSpace(char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

// Appends the bytes of 2 to 4 collected sextets (a group of 2 gives one byte,
// 3 give two, 4 give three).
void flushGroup(const uint32_t (&sextets)[4], int count, std::string& out)
{
    // Absent sextets count as zero bits, so the shifts stay the same for every group size: "TQ" is
    // 19 and 16, bits 0x4D0000, and gives the one byte 0x4D ("M").
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits = (bits << 6) | (i < count ? sextets[i] : 0);
    out.push_back(static_cast<char>((bits >> 16) & 0xFF));
    if (count > 2)
        out.push_back(static_cast<char>((bits >> 8) & 0xFF));
    if (count > 3)
        out.push_back(static_cast<char>(bits & 0xFF));
}

} // namespace

std::string base64Encode(std::string_view bytes, const Base64Lines& lines)
{
    std::string out;
    // Rounds up, as a partial group still takes four characters: 4 bytes make (4 + 2) / 3 = 2
    // groups.
    size_t groups = (bytes.size() + 2) / 3;
    out.reserve(groups * 4 + (lines.length ? (groups * 4 / lines.length + 1) * lines.lineBreak.size() : 0));
    size_t onLine = 0;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        uint32_t bits = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            bits |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            bits |= static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[(bits >> 18) & 63]);
        out.push_back(kAlphabet[(bits >> 12) & 63]);
        out.push_back(left > 1 ? kAlphabet[(bits >> 6) & 63] : '=');
        out.push_back(left > 2 ? kAlphabet[bits & 63] : '=');
        onLine += 4;
        bool last = left <= 3;
        if (lines.length && onLine >= lines.length && (!last || lines.breakAfterLastLine)) {
            out.append(lines.lineBreak);
            onLine = 0;
        }
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text, Base64Decoding mode)
{
    const bool strict = mode == Base64Decoding::Strict;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t sextets[4] = {};
    int count = 0;
    size_t padding = 0;

    for (char c : text) {
        if (c == '=') {
            if (!strict)
                break;
            ++padding;
            continue;
        }
        int8_t value = kDecode[static_cast<unsigned char>(c)];
        if (value < 0) {
            if (strict && !isSkippableSpace(c))
                return std::nullopt;
            continue;
        }
        // Only strict mode gets here with padding counted; the other mode has left the loop at the
        // first "=".
        if (padding > 0)
            return std::nullopt; // data after the padding
        sextets[count++] = static_cast<uint32_t>(value);
        if (count == 4) {
            flushGroup(sextets, 4, out);
            count = 0;
        }
    }

    // Padding may be left out altogether, but not in part: "TQ" and "TQ==" pass, "TQ=" has 2 + 1
    // characters and is refused.
    if (strict) {
        // A group of one character cannot hold a byte; padding, when present,
        // must complete the last group exactly.
        if (count == 1 || (padding > 0 && (count == 0 || count + padding != 4)))
            return std::nullopt;
    }
    if (count >= 2)
        flushGroup(sextets, count, out);
    return out;
}

} // namespace base
