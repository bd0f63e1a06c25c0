/*
 * Passes the images and the size straight on to VSMCompose, which does the flattening.
 */
#include "Libraries/VSMCategories/UIImage/KLImages.h"

#include "Libraries/VSMCategories/UIImage/VSMCompose.h"

namespace KLImages {

gfx::ImageRef imageFromImages(const std::vector<gfx::ImageRef>& images, gfx::Size size)
{
    return VSMCompose::vsm_imageFromImages(images, size);
}

} // namespace KLImages
