/*
 * Holds a colour as a plain value with helpers to build and compare it. Components are stored as
 * given, without clamping.
 */
#pragma once

#include <optional>
#include <string_view>

namespace gfx {

// Straight (not premultiplied) RGBA, each component 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 0;

    static Color rgba(double r, double g, double b, double a = 1.0) { return {r, g, b, a}; }
    // Components 0..255, alpha 0..1.
    static Color rgb255(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    // A grey level: white(0.5) is mid grey, and only white(1) matches whiteColor().
    static Color white(double w, double a = 1.0) { return {w, w, w, a}; }
    // "#rrggbb", "rrggbb", "#rrggbbaa"; nullopt when malformed.
    static std::optional<Color> fromHex(std::string_view text);

    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color whiteColor() { return {1, 1, 1, 1}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // Looks at alpha alone, so a colour with alpha 0 counts as clear whatever its red, green and
    // blue.
    bool isClear() const { return a <= 0; }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace gfx
