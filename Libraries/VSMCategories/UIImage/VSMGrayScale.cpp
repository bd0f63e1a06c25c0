/*
 * Shrinks or redraws an image to one pixel per point before turning it grey, either directly or on
 * the VSMImageWork queue.
 */
#include "Libraries/VSMCategories/UIImage/VSMGrayScale.h"

#include "Libraries/VSMCategories/UIImage/VSMImageWork.h"
#include "platform/gfx/ImageEffects.h"

namespace VSMGrayScale {

gfx::ImageRef vsm_convertImageToGrayScale(const gfx::ImageRef& image)
{
    if (!image)
        return nullptr;
    const gfx::Size points = image->size();
    auto source = image->scaledToPixelSize(static_cast<int>(points.width), static_cast<int>(points.height), 1.0);
    // A failed scaling gives null rather than a dereference of an empty reference.
    return source ? gfx::greyscaleImage(*source) : nullptr;
}

void vsm_convertImageToGrayScale(const gfx::ImageRef& image, std::function<void(gfx::ImageRef)> completion)
{
    // The captured copy of the reference keeps the image alive until the worker has used it.
    VSMImageWork::runInBackground([image] { return vsm_convertImageToGrayScale(image); }, std::move(completion));
}

} // namespace VSMGrayScale
