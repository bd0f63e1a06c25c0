/*
 * Converts between compressed image bytes and Cairo ARGB32 surfaces. Both decoders check the size
 * in the header before allocating any pixels, then make a surface, fill it row by row with
 * premultiplied values and hand it to the caller. PNG goes through libpng in a single function,
 * while JPEG is split in two: decodeJpeg owns the job and does all the releasing, and runJpeg does
 * the work that an error may cut short at any libjpeg call. Encoding lets Cairo write the PNG and
 * collects its output in a vector.
 */
#include "platform/gfx/ImageCodec.h"

#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace gfx::codec {
namespace {

// Cairo wants each channel already scaled by alpha. Adding 127 before the division rounds to the
// nearest value instead of down: 201 at alpha 128 is 25728 / 255 = 100.89, which becomes 101
// rather than 100.
std::uint32_t premultipliedArgb(unsigned r, unsigned g, unsigned b, unsigned a)
{
    // At alpha 255 the formula returns the channel unchanged, so opaque pixels skip the divisions.
    if (a != 255) {
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// A new surface, or null when Cairo cannot make one (out of memory).
cairo_surface_t* newSurface(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be asked.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

std::uint32_t* rowOf(cairo_surface_t* surface, int y)
{
    // The stride is in bytes and may exceed four times the width, so the offset is added to the
    // byte pointer before the cast.
    unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * cairo_image_surface_get_stride(surface));
}

// --- JPEG -------------------------------------------------------------------
//
// libjpeg reports errors by calling error_exit, which must not return; we
// longjmp back to runJpeg. Everything that needs freeing lives in JpegJob (in
// the caller's frame), and runJpeg holds no object with a destructor, so the
// jump skips no destructor and no local is read after it.

struct JpegErrorManager {
    // Must stay the first member: libjpeg only knows this part, and jpegErrorExit casts its
    // address back to the whole JpegErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

struct JpegJob {
    jpeg_decompress_struct info;
    JpegErrorManager error;
    // Set once jpeg_create_decompress has returned; decodeJpeg destroys the decompressor only
    // then.
    bool created = false;
    cairo_surface_t* surface = nullptr;
    std::vector<JSAMPLE> row;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

// Negative levels are warnings, the others trace messages. Warnings apart from the early end are
// ignored, so decoding carries on after them.
void jpegEmitMessage(j_common_ptr info, int level)
{
    // A file cut short makes libjpeg invent an end and fill the rest with
    // grey; we would rather show no image than half a grey one.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jpegErrorExit(info);
}

// Replaces the default handler, which prints to stderr.
void jpegOutputMessage(j_common_ptr) {}

// Expects job.row to hold one scanline, three samples a pixel for RGB or four for CMYK. JPEG has
// no alpha, so each pixel is stored opaque.
void storeJpegRow(JpegJob& job, int y)
{
    const j_decompress_ptr info = &job.info;
    std::uint32_t* out = rowOf(job.surface, y);
    const JSAMPLE* in = job.row.data();
    const bool cmyk = info->out_color_space == JCS_CMYK;
    // Adobe writes CMYK inverted, which is what nearly every CMYK JPEG is.
    const bool inverted = cmyk && info->saw_Adobe_marker;
    for (JDIMENSION x = 0; x < info->output_width; ++x) {
        if (cmyk) {
            unsigned c = in[0], m = in[1], yy = in[2], k = in[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yy = 255 - yy;
                k = 255 - k;
            }
            // Here 255 means no ink, so a colour is its own value dimmed by the black one.
            // Uninverted paper white (0, 0, 0, 0) was flipped to 255s above and gives 255 * 255 /
            // 255 = 255 in each channel; full black ink has k = 0 and gives 0.
            out[x] = premultipliedArgb(c * k / 255, m * k / 255, yy * k / 255, 255);
            in += 4;
        } else {
            out[x] = premultipliedArgb(in[0], in[1], in[2], 255);
            in += 3;
        }
    }
}

bool runJpeg(JpegJob& job, std::span<const std::uint8_t> bytes, int maxDimension)
{
    // jpeg_std_error fills in every handler, so the replacements come after it. They and the jump
    // target must be in place before jpeg_create_decompress, which can already report an error.
    job.info.err = jpeg_std_error(&job.error.base);
    job.error.base.error_exit = jpegErrorExit;
    job.error.base.emit_message = jpegEmitMessage;
    job.error.base.output_message = jpegOutputMessage;
    if (setjmp(job.error.jump))
        return false;

    jpeg_create_decompress(&job.info);
    job.created = true;
    // libjpeg reads straight from `bytes` without copying, so the span must stay valid until
    // decoding ends.
    jpeg_mem_src(&job.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&job.info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked before jpeg_start_decompress and newSurface, whose allocations grow with these
    // dimensions.
    if (job.info.image_width == 0 || job.info.image_height == 0 ||
        job.info.image_width > static_cast<JDIMENSION>(maxDimension) ||
        job.info.image_height > static_cast<JDIMENSION>(maxDimension))
        return false;
    // libjpeg turns YCCK into CMYK but offers no conversion from there to RGB; storeJpegRow does
    // that last step.
    const bool cmyk = job.info.jpeg_color_space == JCS_CMYK || job.info.jpeg_color_space == JCS_YCCK;
    job.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&job.info);

    // Kept in the job rather than in a local, so that decodeJpeg can still release it when a later
    // row fails.
    job.surface = newSurface(static_cast<int>(job.info.output_width), static_cast<int>(job.info.output_height));
    if (!job.surface)
        return false;
    // output_components is known only after jpeg_start_decompress: a 100 pixel wide row takes 300
    // bytes as RGB and 400 as CMYK.
    job.row.resize(static_cast<size_t>(job.info.output_width) * static_cast<size_t>(job.info.output_components));
    while (job.info.output_scanline < job.info.output_height) {
        // Read before jpeg_read_scanlines, which advances output_scanline past the row it
        // delivers.
        const int y = static_cast<int>(job.info.output_scanline);
        JSAMPROW rowPointer = job.row.data();
        if (jpeg_read_scanlines(&job.info, &rowPointer, 1) != 1)
            return false;
        storeJpegRow(job, y);
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

// Cairo calls this repeatedly with consecutive pieces of the file, so each one is appended.
cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool looksLikePng(std::span<const std::uint8_t> bytes)
{
    // The length test comes first because png_sig_cmp reads all eight signature bytes.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool looksLikeJpeg(std::span<const std::uint8_t> bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

cairo_surface_t* decodePng(std::span<const std::uint8_t> bytes, int maxDimension)
{
    // libpng's simplified interface keeps its setjmp inside libpng and reports
    // every failure (bad CRC, truncated data) as a zero return.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxDimension) ||
        image.height > static_cast<png_uint_32>(maxDimension)) {
        // libpng keeps its read state after a successful begin, so leaving before the finish has
        // to free it.
        png_image_free(&image);
        return nullptr;
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA with straight alpha. It must be
    // set before PNG_IMAGE_SIZE, which depends on it: 100 by 50 pixels need 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface)
        return nullptr;
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    const png_byte* in = rgba.data();
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = rowOf(surface, y);
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = premultipliedArgb(in[0], in[1], in[2], in[3]);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* decodeJpeg(std::span<const std::uint8_t> bytes, int maxDimension)
{
    auto job = std::make_unique<JpegJob>();
    const bool ok = runJpeg(*job, bytes, maxDimension);
    // Needed after success and failure alike: it frees whatever libjpeg allocated, including when
    // runJpeg was left by a jump.
    if (job->created)
        jpeg_destroy_decompress(&job->info);
    if (!ok) {
        if (job->surface)
            cairo_surface_destroy(job->surface);
        return nullptr;
    }
    cairo_surface_mark_dirty(job->surface);
    return job->surface;
}

std::vector<std::uint8_t> encodePng(cairo_surface_t* surface)
{
    std::vector<std::uint8_t> out;
    // A failure part way leaves some bytes in `out`; they are dropped, so the caller gets a whole
    // file or nothing.
    if (!surface || cairo_surface_write_to_png_stream(surface, appendToVector, &out) != CAIRO_STATUS_SUCCESS)
        return {};
    return out;
}

} // namespace gfx::codec
