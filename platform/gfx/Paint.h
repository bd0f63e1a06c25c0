#pragma once

#include "platform/gfx/Color.h"

#include <memory>

namespace gfx {

class Image;
using ImageRef = std::shared_ptr<const Image>;

// What a fill uses: a plain colour, or an image tiled from the origin of the
// space it is drawn in (a "colour from a pattern image").
struct Paint {
    Color color;
    ImageRef pattern;

    Paint() = default;
    Paint(Color c) : color(c) {} // NOLINT: a colour is a paint
    static Paint patternImage(ImageRef image)
    {
        Paint p;
        p.color = Color::whiteColor();
        p.pattern = std::move(image);
        return p;
    }

    bool isClear() const { return !pattern && color.isClear(); }
    friend bool operator==(const Paint&, const Paint&) = default;
};

} // namespace gfx
