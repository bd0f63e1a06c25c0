/*
 * Turns the JSON values of interface files into geometry, colours, fonts, images and flags. Each
 * reader checks the shape of its value before taking anything out of it and hands a mismatch to
 * bad, which throws and never returns. Readers of fixed-length number lists go through numbers, so
 * they can index the result directly. They share the signature (value, property) that nib::setter
 * and nib::field expect, and the property name serves only for the error message. Nothing is
 * remembered between calls except constant name tables.
 */
#include "platform/ui/NibValues.h"

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

#include <stdexcept>
#include <utility>

namespace ui::nib {
namespace {

// The noreturn attribute lets readers such as color and contentMode end in a call to bad with no
// return value after it. If this ever returned, they would run off their end.
[[noreturn]] void bad(const std::string& property, const Json& value, const char* expected)
{
    throw std::logic_error("Interface file: property \"" + property + "\" has " + base::dumpJsonLossy(value) +
                           ", expected " + expected);
}

// The length must match exactly, so a rect with three or five numbers is refused instead of being
// padded or cut. Callers rely on this when they read n[0] up to n[count - 1] without a check.
std::vector<double> numbers(const Json& value, const std::string& property, size_t count, const char* expected)
{
    if (!value.is_array() || value.size() != count)
        bad(property, value, expected);
    std::vector<double> out;
    for (const auto& v : value) {
        // One wrong item rejects the whole list, and the message shows the whole list rather than
        // the item.
        if (!v.is_number())
            bad(property, value, expected);
        out.push_back(v.get<double>());
    }
    return out;
}

} // namespace

gfx::Rect rect(const Json& value, const std::string& property)
{
    auto n = numbers(value, property, 4, "[x, y, width, height]");
    return {n[0], n[1], n[2], n[3]};
}

gfx::Point point(const Json& value, const std::string& property)
{
    auto n = numbers(value, property, 2, "[x, y]");
    return {n[0], n[1]};
}

gfx::EdgeInsets insets(const Json& value, const std::string& property)
{
    auto n = numbers(value, property, 4, "[top, left, bottom, right]");
    return {n[0], n[1], n[2], n[3]};
}

gfx::Color color(const Json& value, const std::string& property)
{
    if (value.is_string()) {
        // A string that does not parse as a colour throws here and is not tried as another form.
        if (auto c = gfx::Color::fromHex(value.get<std::string>()))
            return *c;
        bad(property, value, "a colour \"#rrggbb\"");
    }
    // The length is tested here so that a list of two or five items gets the last message, which
    // names both accepted forms. numbers then receives the list's own size and has only the item
    // types left to check.
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        auto n = numbers(value, property, value.size(), "[r, g, b, a]");
        // Channels are cut to whole numbers while alpha keeps its fraction: [255, 127.9, 0] gives
        // 255, 127, 0 with alpha 1.0, and a fourth item of 0.5 is passed on as 0.5.
        return gfx::Color::rgb255(int(n[0]), int(n[1]), int(n[2]), n.size() == 4 ? n[3] : 1.0);
    }
    bad(property, value, "a colour \"#rrggbb\" or [r, g, b, a]");
}

double number(const Json& value, const std::string& property)
{
    // Whole and fractional numbers both pass and come back as double; a caller that needs an int
    // converts it itself.
    if (!value.is_number())
        bad(property, value, "a number");
    return value.get<double>();
}

bool boolean(const Json& value, const std::string& property)
{
    // Only JSON true and false pass; 0, 1 and "true" are errors.
    if (!value.is_boolean())
        bad(property, value, "true or false");
    return value.get<bool>();
}

std::string string(const Json& value, const std::string& property)
{
    if (!value.is_string())
        bad(property, value, "a string");
    return value.get<std::string>();
}

ContentMode contentMode(const Json& value, const std::string& property)
{
    static const std::pair<const char*, ContentMode> names[] = {
        {"scaleToFill", ContentMode::ScaleToFill},   {"scaleAspectFit", ContentMode::ScaleAspectFit},
        {"scaleAspectFill", ContentMode::ScaleAspectFill}, {"redraw", ContentMode::Redraw},
        {"center", ContentMode::Center},             {"top", ContentMode::Top},
        {"bottom", ContentMode::Bottom},             {"left", ContentMode::Left},
        {"right", ContentMode::Right},               {"topLeft", ContentMode::TopLeft},
        {"topRight", ContentMode::TopRight},         {"bottomLeft", ContentMode::BottomLeft},
        {"bottomRight", ContentMode::BottomRight},
    };
    // string throws for a value that is not text, so the search below only deals with unknown
    // names. The comparison is exact, including upper and lower case.
    const std::string text = string(value, property);
    for (const auto& [name, mode] : names)
        if (text == name)
            return mode;
    bad(property, value, "a content mode such as \"scaleAspectFit\"");
}

gfx::TextAlignment textAlignment(const Json& value, const std::string& property)
{
    const std::string text = string(value, property);
    if (text == "left")
        return gfx::TextAlignment::Left;
    if (text == "center")
        return gfx::TextAlignment::Center;
    if (text == "right")
        return gfx::TextAlignment::Right;
    bad(property, value, "\"left\", \"center\" or \"right\"");
}

gfx::Font font(const Json& value, const std::string& property)
{
    // The order of the tests matters: the size is known to be 2 before value[0] and value[1] are
    // touched, because indexing a constant list past its end is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_number())
        bad(property, value, "[font name, size]");
    return gfx::Font::named(value[0].get<std::string>(), value[1].get<double>());
}

NamedImage image(const Json& value, const std::string& property)
{
    NamedImage result;
    // Only a value that is not a string throws here. An unknown image name is no error, and the
    // name is kept beside the null image.
    result.name = string(value, property);
    result.image = gfx::Image::named(result.name);
    return result;
}

unsigned autoresizingMask(const Json& value, const std::string& property)
{
    // A plain number is taken as ready-made bits without checking them against the names. A
    // negative or fractional number does not count as unsigned and ends in the list error below.
    if (value.is_number_unsigned())
        return value.get<unsigned>();
    static const std::pair<const char*, unsigned> names[] = {
        {"flexibleLeftMargin", FlexibleLeftMargin}, {"flexibleWidth", FlexibleWidth},
        {"flexibleRightMargin", FlexibleRightMargin}, {"flexibleTopMargin", FlexibleTopMargin},
        {"flexibleHeight", FlexibleHeight},         {"flexibleBottomMargin", FlexibleBottomMargin},
    };
    if (!value.is_array())
        bad(property, value, "a list such as [\"flexibleWidth\", \"flexibleHeight\"]");
    // An empty list yields 0, and a name given twice changes nothing because the bits are or-ed
    // together.
    unsigned mask = 0;
    for (const auto& item : value) {
        bool known = false;
        // is_string comes first because get<std::string> on another type would throw the JSON
        // library's own exception, without the property name.
        for (const auto& [name, bit] : names)
            if (item.is_string() && item.get<std::string>() == name) {
                mask |= bit;
                known = true;
            }
        if (!known)
            bad(property, value, "names of flexible margins and sizes");
    }
    return mask;
}

} // namespace ui::nib
