#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

#include <vector>

// UIImage(KLImages): the game's name for flattening stacked images (the
// footballer cards).
namespace KLImages {

// The same as VSMCompose::vsm_imageFromImages.
gfx::ImageRef imageFromImages(const std::vector<gfx::ImageRef>& images, gfx::Size size);

} // namespace KLImages
