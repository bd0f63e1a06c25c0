#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

#include <vector>

// UIImage(VSMCompose): several stacked images flattened into one.
namespace VSMCompose {

// The images drawn in order (later on top), each stretched over `size`
// points, into one image at scale 2 on a screen whose scale is above 1 and at
// scale 1 otherwise. An empty list gives a transparent image of the size.
gfx::ImageRef vsm_imageFromImages(const std::vector<gfx::ImageRef>& images, gfx::Size size);

} // namespace VSMCompose
