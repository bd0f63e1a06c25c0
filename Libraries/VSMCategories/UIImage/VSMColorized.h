#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <functional>

// UIImage(VSMColorized): an image's shape and shading in another colour.
namespace VSMColorized {

// The tinted image at scale 1, one pixel per point of the source; null for
// a null image.
gfx::ImageRef vsm_colorizedImage(const gfx::ImageRef& image, const gfx::Color& color);

// The same, drawn on a low-priority worker; `completion` (may be empty) gets
// the result on the main thread.
void vsm_colorizedImage(const gfx::ImageRef& image, const gfx::Color& color,
                        std::function<void(gfx::ImageRef)> completion);

} // namespace VSMColorized
