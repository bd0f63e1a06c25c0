/*
 * Parses hex colour text into a Color, giving nullopt for a wrong length or a bad digit.
 */
#include "platform/gfx/Color.h"

#include "platform/base/Hex.h"

namespace gfx {

std::optional<Color> Color::fromHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = base::hexDigitValue(text[i]), lo = base::hexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    // "#ff800080" gives 255, 128, 0 and alpha 128 / 255, about 0.5.
    return Color::rgb255(bytes[0], bytes[1], bytes[2], bytes[3] / 255.0);
}

} // namespace gfx
