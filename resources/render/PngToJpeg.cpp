// kolvane-png-to-jpeg IN.png OUT.jpg [QUALITY]: the picture step renders SVG
// to PNG; a picture the program asks for as ".jpg" is flattened onto white
// (JPEG has no transparency) and written as baseline JPEG.

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: kolvane-png-to-jpeg IN.png OUT.jpg [QUALITY]\n");
        return 2;
    }
    // libjpeg clamps the quality to 1..100, so text that atoi turns into 0 is written at quality
    // 1.
    const int quality = argc == 4 ? std::atoi(argv[3]) : 90;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "kolvane-png-to-jpeg: %s: %s\n", argv[1], image.message);
        return 1;
    }
    // Set before the size is taken: RGB is 3 bytes a pixel, so a 320 x 50 picture needs 48000.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    png_color background{255, 255, 255};
    // A row stride of 0 means rows packed without gaps, which the stride used for writing below
    // relies on.
    if (!png_image_finish_read(&image, &background, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "kolvane-png-to-jpeg: %s: %s\n", argv[1], image.message);
        return 1;
    }

    const std::string temporary = std::string(argv[2]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        std::perror(temporary.c_str());
        return 1;
    }
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    // The standard handler exits the process on a fatal error, so the calls below have no result
    // to test.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, out);
    jpeg.image_width = image.width;
    jpeg.image_height = image.height;
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // Needs in_color_space already set, and would overwrite a quality set before it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    const size_t stride = size_t(image.width) * 3;
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = pixels.data() + jpeg.next_scanline * stride;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // fclose writes out what is still buffered, so its result is checked before the file takes its
    // final name.
    if (std::fclose(out) != 0 || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
