/*
 * Checks encoding, decoding and resizing of images, using files built in memory or in the
 * temporary folder. Sound PNG bytes come from encoding a small painted picture, and sound JPEG
 * bytes come from libjpeg directly. The refusal tests then cut or alter copies of those bytes and
 * expect a null image. The last tests cover the scale read from a file name and the difference
 * between sizes in points and in pixels.
 */
#include "platform/gfx/Image.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

gfx::ImageRef sample()
{
    // Opaque, half transparent and clear pixels in distinct colours.
    return gfxtest::painted(5, 3, [](int x, int y) {
        if (x == 4)
            return gfx::Color::clear();
        // For x up to 3 and y up to 2 each component stays within 0 to 255. Pixel (1, 1) becomes
        // 60, 100, 215 at half alpha, the value the round trip test looks for.
        return gfx::Color::rgb255(x * 60, y * 100, 255 - x * 40, y == 1 ? 0.5 : 1.0);
    });
}

void expectSamePixels(const gfx::Image& a, const gfx::Image& b)
{
    // A failed ASSERT returns from this helper only, which keeps the loop below from reading
    // outside the smaller image; the calling test carries on.
    ASSERT_EQ(a.pixelWidth(), b.pixelWidth());
    ASSERT_EQ(a.pixelHeight(), b.pixelHeight());
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            EXPECT_EQ(a.argbAt(x, y), b.argbAt(x, y)) << x << "," << y;
}

// Rewrites the IHDR size of a PNG and fixes its checksum, so only the size lies.
Bytes withPngSize(Bytes png, std::uint32_t width, std::uint32_t height)
{
    // PNG stores integers with the highest byte first: 9000 is 0x2328 and is written as 00 00 23
    // 28.
    auto put = [&](size_t at, std::uint32_t v) {
        png[at] = v >> 24;
        png[at + 1] = (v >> 16) & 0xFF;
        png[at + 2] = (v >> 8) & 0xFF;
        png[at + 3] = v & 0xFF;
    };
    // Signature (8), length (4), "IHDR" (4), then width and height; CRC over type + 13 data bytes.
    put(16, width);
    put(20, height);
    // The checksum must be computed after both sizes are in place. It covers bytes 12 to 28, so it
    // is stored at 29.
    put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
    return png;
}

// A small JPEG made with libjpeg: left half red, right half blue.
Bytes makeJpeg(int width, int height, bool grey = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager has to be set before jpeg_create_compress, which already reports its
    // failures through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and leaves it to the caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so the colour space is set first; the quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            if (grey) {
                row[x] = 200;
                continue;
            }
            const bool left = x < width / 2;
            row[x * 3] = left ? 255 : 0;
            row[x * 3 + 1] = 0;
            row[x * 3 + 2] = left ? 0 : 255;
        }
        JSAMPROW pointer = row.data();
        // Each call moves next_scanline on by the row written, which is what ends the loop.
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer pointer and size are final only after jpeg_finish_compress, and the bytes are
    // copied out before the buffer is freed.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixel)
{
    const gfx::ImageRef original = sample();
    const Bytes png = original->encodePNG();
    ASSERT_FALSE(png.empty());
    const gfx::ImageRef decoded = gfx::Image::decode(png);
    ASSERT_TRUE(decoded);
    expectSamePixels(*original, *decoded);
    EXPECT_TRUE(gfxtest::near(decoded->pixelAt(1, 1), gfx::Color::rgb255(60, 100, 215, 0.5)));
    EXPECT_EQ(decoded->pixelAt(4, 0), gfx::Color::clear());
}

TEST(ImageCodecTest, WritePngLeavesACompleteFile)
{
    const std::string path = ::testing::TempDir() + "gfx-write-test.png";
    ASSERT_TRUE(sample()->writePNG(path));
    const gfx::ImageRef read = gfx::Image::contentsOfFile(path);
    ASSERT_TRUE(read);
    // sample() paints the same picture on each call, so a fresh one can stand for what was
    // written.
    expectSamePixels(*sample(), *read);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    std::filesystem::remove(path);
    EXPECT_FALSE(sample()->writePNG("/nonexistent-folder/x.png"));
}

TEST(ImageCodecTest, DecodesAJpeg)
{
    const gfx::ImageRef image = gfx::Image::decode(makeJpeg(16, 8));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 16);
    EXPECT_EQ(image->pixelHeight(), 8);
    EXPECT_EQ(image->size(), (gfx::Size{16, 8}));
    // The colours meet at x = 8, so columns 2 and 13 lie well inside each half. JPEG is lossy,
    // hence a tolerance wider than the default.
    EXPECT_TRUE(gfxtest::near(image->pixelAt(2, 4), gfx::Color::red(), 0.05));
    EXPECT_TRUE(gfxtest::near(image->pixelAt(13, 4), gfx::Color::blue(), 0.05));

    const gfx::ImageRef grey = gfx::Image::decode(makeJpeg(8, 8, true));
    ASSERT_TRUE(grey);
    EXPECT_TRUE(gfxtest::near(grey->pixelAt(3, 3), gfx::Color::white(200 / 255.0), 0.02));
}

TEST(ImageCodecTest, RefusesWhatIsNotAWholeSaneImage)
{
    const Bytes png = sample()->encodePNG();
    const Bytes jpeg = makeJpeg(16, 16);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The three cases with a false size carry a correct checksum, so the size itself has to be the
    // ground for refusal. The first 20 bytes of a PNG end right after the width, and cutting 30
    // from the end takes the 12-byte closing chunk and 18 bytes before it.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut in its header", Bytes(png.begin(), png.begin() + 20)},
        {"png cut in its data", Bytes(png.begin(), png.end() - 30)},
        {"png 100000 x 100000", withPngSize(png, 100000, 100000)},
        {"png 9000 x 1", withPngSize(png, 9000, 1)},
        {"png 0 x 0", withPngSize(png, 0, 0)},
        {"jpeg markers only", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}},
        {"jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gfx::Image::decode(c.bytes), nullptr);
    }
}

TEST(ImageCodecTest, RefusesAJpegClaimingAnAbsurdSize)
{
    Bytes jpeg = makeJpeg(16, 16);
    // The frame header (SOF0, FF C0) holds the height then the width.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        // After the two marker bytes come the length (2) and the precision (1), which puts the
        // height at i + 5 and the width at i + 7.
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Both sides become 0xFFF0, that is 65520 pixels.
            jpeg[i + 5] = 0xFF;
            jpeg[i + 6] = 0xF0;
            jpeg[i + 7] = 0xFF;
            jpeg[i + 8] = 0xF0;
            break;
        }
    }
    EXPECT_EQ(gfx::Image::decode(jpeg), nullptr);
}

TEST(ImageCodecTest, SurvivesEveryTruncationAndBitFlip)
{
    // Cheap stand-in for the fuzzer: any prefix and any single flipped byte
    // must give an image or null, never a crash (ASan watches).
    const Bytes png = sample()->encodePNG();
    const Bytes jpeg = makeJpeg(8, 8);
    for (const Bytes* file : {&png, &jpeg}) {
        for (size_t n = 0; n < file->size(); ++n)
            gfx::Image::decode(std::span(file->data(), n));
        for (size_t i = 0; i < file->size(); ++i) {
            Bytes flipped = *file;
            // XOR with a nonzero value changes the byte whatever it held. Each round starts from a
            // new copy, so exactly one byte differs from the sound file.
            flipped[i] ^= 0x5A;
            gfx::Image::decode(flipped);
        }
    }
}

TEST(ImageCodecTest, ScaleComesFromTheFileName)
{
    EXPECT_EQ(gfx::Image::scaleFromFileName("ball@2x.png"), 2.0);
    EXPECT_EQ(gfx::Image::scaleFromFileName("dir/ball@2x~ipad.png"), 2.0);
    EXPECT_EQ(gfx::Image::scaleFromFileName("ball@3x.png"), 3.0);
    EXPECT_EQ(gfx::Image::scaleFromFileName("ball.png"), 1.0);
    // An @ without a scale, a 2 without its x, or a marker in a folder name all leave the scale at
    // 1.
    EXPECT_EQ(gfx::Image::scaleFromFileName("me@home.png"), 1.0);
    EXPECT_EQ(gfx::Image::scaleFromFileName("x@2"), 1.0);
    EXPECT_EQ(gfx::Image::scaleFromFileName("a@2x/b.png"), 1.0);
}

TEST(ImageCodecTest, ScalingChangesPixelsNotPoints)
{
    const gfx::ImageRef retina = gfxtest::solid(8, 6, gfx::Color::green(), 2.0);
    EXPECT_EQ(retina->size(), (gfx::Size{4, 3}));
    // The size is given in points and the scale of 2 is kept, so 10 x 5 points become 20 x 10
    // pixels.
    const gfx::ImageRef bigger = retina->scaledToSize({10, 5});
    ASSERT_TRUE(bigger);
    EXPECT_EQ(bigger->scale(), 2.0);
    EXPECT_EQ(bigger->pixelWidth(), 20);
    EXPECT_EQ(bigger->pixelHeight(), 10);
    // Enlarging keeps the edges solid.
    EXPECT_TRUE(gfxtest::near(bigger->pixelAt(0, 0), gfx::Color::green()));
    EXPECT_TRUE(gfxtest::near(bigger->pixelAt(19, 9), gfx::Color::green()));

    // Here the size is in pixels and the result has scale 1, so points and pixels are equal.
    const gfx::ImageRef small = retina->scaledToPixelSize(3, 2);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->scale(), 1.0);
    EXPECT_EQ(small->size(), (gfx::Size{3, 2}));
    EXPECT_EQ(retina->scaledToPixelSize(0, 5), nullptr);
    EXPECT_EQ(retina->scaledToPixelSize(100000, 5), nullptr);
}

} // namespace
