/*
 * Redraws an image at one pixel per point, then tints that bitmap; the overload with a completion
 * runs the same function on the VSMImageWork queue.
 */
#include "Libraries/VSMCategories/UIImage/VSMColorized.h"

#include "Libraries/VSMCategories/UIImage/VSMImageWork.h"
#include "platform/gfx/ImageEffects.h"

namespace VSMColorized {

gfx::ImageRef vsm_colorizedImage(const gfx::ImageRef& image, const gfx::Color& color)
{
    if (!image)
        return nullptr;
    // Drawn into a bitmap of the image's size in points at scale 1.
    const gfx::Size points = image->size();
    // The casts drop fractions: a width of 20.7 points becomes 20 pixels.
    auto source = image->scaledToPixelSize(static_cast<int>(points.width), static_cast<int>(points.height), 1.0);
    return source ? gfx::tintImage(*source, color) : nullptr;
}

void vsm_colorizedImage(const gfx::ImageRef& image, const gfx::Color& color,
                        std::function<void(gfx::ImageRef)> completion)
{
    // Image and colour are captured by value, since the caller's references may be gone when the
    // worker runs.
    VSMImageWork::runInBackground([image, color] { return vsm_colorizedImage(image, color); }, std::move(completion));
}

} // namespace VSMColorized
