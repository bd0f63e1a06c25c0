/*
 * Loads the numbered pictures of a frame animation, keeping one entry per number in ascending
 * order.
 */
#include "screens/framework/FrameImages.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace FrameImages {

std::vector<gfx::ImageRef> named(const char* format, int first, int last, gfx::Size size)
{
    std::vector<gfx::ImageRef> frames;
    int missing = 0;
    for (int number = first; number <= last; ++number) {
        char name[64];
        std::snprintf(name, sizeof name, format, number);
        if (auto image = gfx::Image::named(name)) {
            frames.push_back(std::move(image));
            continue;
        }
        ++missing;
        // Rounded to the nearest whole number and never below 1: a size of 0.4 by 20.5 gives a
        // frame of 1 by 21.
        frames.push_back(gfx::Image::blank(std::max(1, int(std::lround(size.width))),
                                           std::max(1, int(std::lround(size.height)))));
    }
    if (missing > 0)
        std::clog << "[FrameImages] " << missing << " pictures of " << format << " missing: clear frames take their place\n";
    return frames;
}

} // namespace FrameImages
