#include "Libraries/VSMCategories/UIImage/VSMCompose.h"

#include "platform/device/Screen.h"
#include "platform/gfx/ImageEffects.h"

namespace VSMCompose {

gfx::ImageRef vsm_imageFromImages(const std::vector<gfx::ImageRef>& images, gfx::Size size)
{
    const double scale = device::Screen::main().scale() > 1.0 ? 2.0 : 1.0;
    std::vector<gfx::ImageRef> present;
    for (const auto& image : images)
        if (image)
            present.push_back(image);
    // Image views of the full size show their images stretched to fill it.
    return gfx::stackImages(present, size, scale, gfx::ContentMode::ScaleToFill);
}

} // namespace VSMCompose
