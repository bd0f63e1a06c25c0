/*
 * Turns numbers and hex texts into colours: a text is parsed to an integer, the integer is split
 * into bytes and each byte is divided by 255.
 */
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"

#include "platform/base/Hex.h"

namespace VSMConvert {
namespace {

bool isAscii(std::string_view text)
{
    // Read as unsigned char, because where char is signed, bytes from 0x80 up would be negative
    // and pass the test.
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

gfx::Color vsm_colorWithRed(double red, double green, double blue)
{
    return gfx::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

gfx::Color vsm_colorWithHex(unsigned hex) { return vsm_colorWithHex(hex, 1.0); }

gfx::Color vsm_colorWithHex(unsigned hex, double alpha)
{
    // 0xFF8000 gives red 255 / 255 = 1.0, green 128 / 255 = about 0.502 and blue 0.
    return gfx::Color::rgba(((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha);
}

unsigned vsm_hexValueOfString(std::string_view text)
{
    // The empty check also protects substr(1) below, which throws on an empty text.
    if (text.empty() || !isAscii(text))
        return 0;
    unsigned value = 0;
    // "#1aG" gives 1, then 1 * 16 + 10 = 26, and stops at the "G".
    for (char c : text.substr(1)) {
        const int digit = base::hexDigitValue(c);
        if (digit < 0)
            break;
        // Only the low 24 bits make the colour; longer texts simply wrap.
        value = (value << 4) | unsigned(digit);
    }
    return value;
}

gfx::Color vsm_colorWithHexString(std::string_view text) { return vsm_colorWithHex(vsm_hexValueOfString(text)); }

gfx::Color vsm_colorWithHexString(std::string_view text, double alpha)
{
    return vsm_colorWithHex(vsm_hexValueOfString(text), alpha);
}

} // namespace VSMConvert
