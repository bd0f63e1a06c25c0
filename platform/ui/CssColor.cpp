/*
 * Parses a styling value by trimming and lowercasing it once, then choosing a parser by its first
 * characters: '#' leads to hex digits, "rgb(" and "rgba(" to a component parser, and the rest to a
 * name table. The parsers read views into that one lowered copy, which lives until cssColor
 * returns. A component that fails to parse makes the whole value nullopt rather than a partial
 * colour.
 */
#include "platform/ui/CssColor.h"
#include "platform/base/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

namespace ui {
namespace {

std::optional<gfx::Color> named(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> table{{
        {"black", "000000"},   {"white", "ffffff"},      {"red", "ff0000"},        {"green", "008000"},
        {"blue", "0000ff"},    {"yellow", "ffff00"},     {"gray", "808080"},       {"grey", "808080"},
        {"silver", "c0c0c0"},  {"maroon", "800000"},     {"navy", "000080"},       {"olive", "808000"},
        {"purple", "800080"},  {"teal", "008080"},       {"lime", "00ff00"},       {"aqua", "00ffff"},
        {"fuchsia", "ff00ff"}, {"orange", "ffa500"},     {"whitesmoke", "f5f5f5"}, {"lightgray", "d3d3d3"},
        {"lightgrey", "d3d3d3"}, {"gainsboro", "dcdcdc"}, {"snow", "fffafa"},      {"ivory", "fffff0"},
    }};
    // The match is exact, so the name must arrive trimmed and in lower case, as cssColor passes
    // it.
    for (const auto& [key, hex] : table)
        if (key == name)
            return gfx::Color::fromHex(hex);
    return std::nullopt;
}

// "#rgb" and "#rgba" stand for their digits doubled.
std::optional<gfx::Color> hex(std::string_view digits)
{
    if (digits.size() == 3 || digits.size() == 4) {
        std::string doubled;
        // "f80" becomes "ff8800", and "f808" becomes "ff880088".
        for (char c : digits)
            doubled += {c, c};
        return gfx::Color::fromHex(doubled);
    }
    return gfx::Color::fromHex(digits);
}

// One component of rgb(): 0-255 or a percentage, clamped; the alpha 0-1.
std::optional<double> component(std::string_view text, bool isAlpha)
{
    text = cssTrimmed(text);
    const bool percent = text.ends_with('%');
    if (percent)
        text.remove_suffix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12px" stops early at 'p' and is refused, and so is a
    // lone "%", which is empty by now.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // "50%" gives 0.5, "51" gives 51 / 255 = 0.2, and an alpha of "0.5" stays 0.5; "300" is
    // clamped to 1.
    const double scale = percent ? 100.0 : isAlpha ? 1.0 : 255.0;
    return std::clamp(value / scale, 0.0, 1.0);
}

std::optional<gfx::Color> functional(std::string_view text)
{
    const bool hasAlpha = text.starts_with("rgba(");
    // The caller has already matched one of the two prefixes, so removing 5 or 4 characters stays
    // inside the text.
    text.remove_prefix(hasAlpha ? 5 : 4);
    if (!text.ends_with(')'))
        return std::nullopt;
    text.remove_suffix(1);
    std::vector<std::string_view> parts;
    // The piece after the last comma is kept even when empty, so "1,2," gives three parts and the
    // empty one fails in component.
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (parts.size() != (hasAlpha ? 4u : 3u))
        return std::nullopt;
    double values[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto value = component(parts[i], i == 3);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return gfx::Color::rgba(values[0], values[1], values[2], values[3]);
}

} // namespace

std::optional<gfx::Color> cssColor(std::string_view text)
{
    const std::string value = base::asciiLowered(cssTrimmed(text));
    if (value.starts_with('#'))
        return hex(std::string_view(value).substr(1));
    if (value.starts_with("rgb(") || value.starts_with("rgba("))
        return functional(value);
    return named(value);
}

std::string_view cssTrimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos)
        return {};
    // Some other character exists here, so the backward search finds one too: for " red " first is
    // 1 and last is 3, a length of 3.
    return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

} // namespace ui
