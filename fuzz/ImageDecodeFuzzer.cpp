// Images from the content network and the disk cache: any bytes give an
// image within the size limit or nothing, every pixel of it can be read, and
// a small one survives being written as PNG and read again.
#include "fuzz/FuzzSupport.h"
#include "platform/gfx/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    gfx::ImageRef image = gfx::Image::decode(std::span(data, size), 2.0);
    if (!image)
        return 0;
    const int width = image->pixelWidth();
    const int height = image->pixelHeight();
    FUZZ_CHECK(width > 0 && width <= gfx::Image::kMaxPixelDimension);
    FUZZ_CHECK(height > 0 && height <= gfx::Image::kMaxPixelDimension);
    FUZZ_CHECK(image->scale() == 2.0);

    // The corners and centre touch the first and last rows of the surface.
    (void)image->argbAt(0, 0);
    (void)image->argbAt(width - 1, height - 1);
    (void)image->pixelAt(width / 2, height / 2);
    FUZZ_CHECK(image->argbAt(width, height) == 0);

    // Encoding is slow on large images and tells nothing more about decoding.
    if (width * height > 256 * 256)
        return 0;
    std::vector<std::uint8_t> png = image->encodePNG();
    FUZZ_CHECK(!png.empty());
    gfx::ImageRef reread = gfx::Image::decode(std::span<const std::uint8_t>(png), 1.0);
    FUZZ_CHECK(reread);
    FUZZ_CHECK(reread->pixelWidth() == width && reread->pixelHeight() == height);
    return 0;
}
