/*
 * Builds new images out of existing ones. Apart from the greyscale conversion, which computes
 * pixels itself, each effect draws into a temporary BitmapContext and returns what makeImage
 * gives. The order of clipping and drawing decides the result, since a clip affects just the
 * drawing that follows it.
 */
#include "platform/gfx/ImageEffects.h"

#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/CairoHelpers.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace gfx {

ImageRef maskImage(const Image& image, const Image& mask, MaskMode mode)
{
    BitmapContext context(image.pixelWidth(), image.pixelHeight(), image.scale());
    context.save();
    context.clipToMask(mask, context.bounds(), mode);
    context.drawImage(image, context.bounds());
    context.restore();
    return context.makeImage();
}

ImageRef tintImage(const Image& image, const Color& color)
{
    BitmapContext context(image.pixelWidth(), image.pixelHeight(), image.scale());
    context.save();
    context.clipToMask(image, context.bounds(), MaskMode::Alpha);
    context.fillRect(context.bounds(), color);
    // The clip has to go before the image is drawn: kept, it would apply the image's own alpha to
    // it a second time. Multiplying leaves black parts black and lets white parts take on the
    // colour.
    context.restore();
    context.drawImage(image, context.bounds(), BlendMode::Multiply);
    return context.makeImage();
}

ImageRef greyscaleImage(const Image& image)
{
    ImageRef copy = Image::blank(image.pixelWidth(), image.pixelHeight(), image.scale());
    if (!copy)
        return nullptr;
    // The pixels are written in place before the image is handed out, so callers see it only
    // finished.
    cairo_surface_t* surface = copy->surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.pixelHeight(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < image.pixelWidth(); ++x) {
            // Premultiplied channels are the colour over black already.
            const std::uint32_t p = image.argbAt(x, y);
            const double luma = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
            // Pure red gives 0.299 * 255 = 76.2, so 76 and the pixel 0xFF4C4C4C. The limit keeps
            // the level within its eight bits.
            const auto level = static_cast<std::uint32_t>(std::min(255L, std::lround(luma)));
            row[x] = 0xFF000000u | (level << 16) | (level << 8) | level;
        }
    }
    cairo_surface_mark_dirty(surface);
    return copy;
}

ImageRef stackImages(const std::vector<ImageRef>& images, Size size, double scale, ContentMode mode)
{
    BitmapContext context(size, scale);
    for (const ImageRef& image : images) {
        // Null entries are skipped, so callers may pass on images that failed to load.
        if (image)
            context.drawImage(*image, context.bounds(), mode);
    }
    return context.makeImage();
}

// Width, height and scale are each maximised on their own: 10x20 points at scale 1 with 30x5 at
// scale 2 gives 30x20 points at scale 2. The scale never falls below 1.
ImageRef stackImages(const std::vector<ImageRef>& images, ContentMode mode)
{
    Size size;
    double scale = 1;
    for (const ImageRef& image : images) {
        if (!image)
            continue;
        size.width = std::max(size.width, image->size().width);
        size.height = std::max(size.height, image->size().height);
        scale = std::max(scale, image->scale());
    }
    return stackImages(images, size, scale, mode);
}

ImageRef roundCorners(const Image& image, double radius)
{
    BitmapContext context(image.pixelWidth(), image.pixelHeight(), image.scale());
    context.clipToRoundedRect(context.bounds(), radius);
    context.drawImage(image, context.bounds());
    return context.makeImage();
}

} // namespace gfx
