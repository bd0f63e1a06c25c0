#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/MaskMode.h"

#include <vector>

// Whole-image operations. Each makes a new image of the source's pixel size
// and scale (unless it says otherwise) and leaves the source alone; they draw
// nothing shared, so any thread may call them.
namespace gfx {

// `image` let through by `mask`, which is stretched over the whole image.
// Core Graphics image masks made from a grey bitmap are MaskMode::InverseLuminance.
ImageRef maskImage(const Image& image, const Image& mask, MaskMode mode);

// The image's shape and shading in `color`: the colour fills where the image
// has paint, and the image is multiplied over it.
ImageRef tintImage(const Image& image, const Color& color);

// Luminance (0.299 R + 0.587 G + 0.114 B), fully opaque: transparent parts
// come out black, as in a grey bitmap without alpha.
ImageRef greyscaleImage(const Image& image);

// The images drawn one over the other (later on top) into one image of
// `size` points at `scale`, each placed as `mode` says. An empty list gives a
// transparent image.
ImageRef stackImages(const std::vector<ImageRef>& images, Size size, double scale,
                     ContentMode mode = ContentMode::ScaleToFill);
// The same, sized to the largest image (its scale the largest too).
ImageRef stackImages(const std::vector<ImageRef>& images, ContentMode mode = ContentMode::Center);

// Corners cut round with `radius` points; outside them is transparent.
ImageRef roundCorners(const Image& image, double radius);

} // namespace gfx
