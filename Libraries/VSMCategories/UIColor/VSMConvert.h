#pragma once

#include "platform/gfx/Color.h"

#include <string_view>

// Colours from 0-255 components, from packed 0xRRGGBB integers and from texts
// of a hash sign and six hexadecimal digits. Opaque unless an alpha is given.
namespace VSMConvert {

gfx::Color vsm_colorWithRed(double red, double green, double blue);
// Red from bits 16-23, green 8-15, blue 0-7; higher bits are ignored.
gfx::Color vsm_colorWithHex(unsigned hex);
gfx::Color vsm_colorWithHex(unsigned hex, double alpha);
// The first character is skipped whatever it is ("#"); the rest is read as
// a hexadecimal number up to the first non-hex character (no digits: black).
// A text with bytes outside ASCII reads as black.
gfx::Color vsm_colorWithHexString(std::string_view text);
gfx::Color vsm_colorWithHexString(std::string_view text, double alpha);

// The number vsm_colorWithHexString reads from the text.
unsigned vsm_hexValueOfString(std::string_view text);

} // namespace VSMConvert
