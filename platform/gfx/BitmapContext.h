#pragma once

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"

namespace gfx {

// A canvas on a new transparent bitmap. Drawing is in points (the context is
// scaled by `scale`), top-left origin; makeImage() snapshots the pixels.
class BitmapContext : public Canvas {
public:
    BitmapContext(int pixelWidth, int pixelHeight, double scale = 1.0);
    // A bitmap of `points` times `scale` pixels (rounded).
    BitmapContext(Size points, double scale);
    ~BitmapContext() override;

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    double scale() const { return scale_; }
    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    Rect bounds() const { return {{0, 0}, size()}; }

    // A copy of the pixels so far; drawing may go on. Closes any open save()
    // first, so pending mask clips are applied.
    ImageRef makeImage();

private:
    BitmapContext(cairo_surface_t* surface, double scale);

    cairo_surface_t* surface_;
    int pixelWidth_;
    int pixelHeight_;
    double scale_;
};

} // namespace gfx
