#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

#include <vector>

namespace FrameImages {

// The resource pictures of a frame animation, `format` (one "%d" or "%02d")
// filled with the numbers first to last. A missing picture becomes a clear
// frame of `size` points, so the animation keeps its length and its pace.
std::vector<gfx::ImageRef> named(const char* format, int first, int last, gfx::Size size);

} // namespace FrameImages
