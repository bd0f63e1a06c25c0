#pragma once

#include "platform/gfx/Image.h"

#include <functional>

// UIImage(VSMGrayScale): a grey copy of an image.
namespace VSMGrayScale {

// Grey, fully opaque (transparent parts come out black), at scale 1 with one
// pixel per whole point of the source; null for a null image.
gfx::ImageRef vsm_convertImageToGrayScale(const gfx::ImageRef& image);

// The same, drawn on a low-priority worker; `completion` (may be empty) gets
// the result on the main thread.
void vsm_convertImageToGrayScale(const gfx::ImageRef& image, std::function<void(gfx::ImageRef)> completion);

} // namespace VSMGrayScale
