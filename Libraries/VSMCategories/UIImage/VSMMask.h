#pragma once

#include "platform/gfx/Image.h"

// UIImage(VSMMask): cutting an image to the shape of a mask (round profile
// pictures).
namespace VSMMask {

// `image` cut by `mask`, a grey picture used as an image mask: black lets the
// image through, white hides it (the mask is stretched over the image). The
// result keeps the image's pixels at scale 1; null when either is missing.
gfx::ImageRef vsm_maskImage(const gfx::ImageRef& image, const gfx::ImageRef& mask);

} // namespace VSMMask
