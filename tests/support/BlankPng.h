#pragma once

#include "platform/gfx/Image.h"

#include <string>

// The bytes of a blank square PNG of `size` pixels: a picture the stand-in
// server serves where a test needs one that decodes.
inline std::string pngOf(int size)
{
    auto bytes = gfx::Image::blank(size, size)->encodePNG();
    return std::string(bytes.begin(), bytes.end());
}
