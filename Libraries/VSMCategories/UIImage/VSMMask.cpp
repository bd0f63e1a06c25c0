/*
 * Cuts an image with a mask by inverse luminance, so dark mask areas keep the image, and sets the
 * result's scale to 1.
 */
#include "Libraries/VSMCategories/UIImage/VSMMask.h"

#include "platform/gfx/ImageEffects.h"

namespace VSMMask {

gfx::ImageRef vsm_maskImage(const gfx::ImageRef& image, const gfx::ImageRef& mask)
{
    if (!image || !mask)
        return nullptr;
    auto masked = gfx::maskImage(*image, *mask, gfx::MaskMode::InverseLuminance);
    return masked ? masked->withScale(1.0) : nullptr;
}

} // namespace VSMMask
