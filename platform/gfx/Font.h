#pragma once

#include <string>
#include <string_view>

namespace gfx {

// A font by the name the screens use ("HelveticaNeue-Bold") and a size in
// points. The name is mapped onto an installed family when text is laid out
// (see FontMap): Helvetica Neue becomes Liberation Sans, its condensed bold
// Liberation Sans Narrow Bold or DejaVu Sans Condensed Bold.
struct Font {
    std::string name = "HelveticaNeue";
    double size = 17;

    static Font named(std::string_view name, double size) { return {std::string(name), size}; }
    static Font systemFont(double size) { return {"HelveticaNeue", size}; }
    static Font boldSystemFont(double size) { return {"HelveticaNeue-Bold", size}; }

    Font withSize(double newSize) const { return {name, newSize}; }
    // Height of one line of text, ascent to descent (points).
    double lineHeight() const;

    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace gfx
