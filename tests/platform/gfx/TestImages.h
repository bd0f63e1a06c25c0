/*
 * Builds small images for the graphics tests and compares colours with a tolerance. Both builders
 * draw on a bitmap context and return its image, with width and height given in pixels whatever
 * the scale.
 */
#pragma once

#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Small pictures made in code for the graphics tests.
namespace gfxtest {

inline gfx::ImageRef solid(int w, int h, gfx::Color color, double scale = 1.0)
{
    gfx::BitmapContext context(w, h, scale);
    context.fillRect(context.bounds(), color);
    return context.makeImage();
}

// Every pixel painted by `colorAt(x, y)`, exactly.
inline gfx::ImageRef painted(int w, int h, const std::function<gfx::Color(int, int)>& colorAt, double scale = 1.0)
{
    // The context has scale 1 so that a 1 x 1 rectangle covers exactly one pixel. The wanted scale
    // is attached to the finished image, which changes its size in points but not its pixels.
    gfx::BitmapContext context(w, h, 1.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            context.fillRect({double(x), double(y), 1, 1}, colorAt(x, y));
    return context.makeImage()->withScale(scale);
}

// Colour components within `tolerance` (0..1).
inline ::testing::AssertionResult near(const gfx::Color& actual, const gfx::Color& expected, double tolerance = 0.02)
{
    // A component that is not a number fails, since comparing it is false.
    const bool ok = std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
                    std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance;
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << ") expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

} // namespace gfxtest
