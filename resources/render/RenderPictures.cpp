// kolvane-render-pictures BATCH: renders the pictures a batch file lists, one
// a line: "<svg>\t<output .png or .jpg>\t<pixel width>\t<pixel height>". The
// build gives it one batch per manifest family, so a family costs one process
// (librsvg's start-up is most of the work for our small drawings). A line
// that draws the same SVG at the same size as the line before it (the content
// network's device prefixes) copies that picture instead of drawing it again.
// Outputs are written to a temporary file and renamed; JPEG, which has no
// transparency, is flattened onto white.

#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path)
{
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, out);
    jpeg.image_width = width;
    jpeg.image_height = height;
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, 90, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    while (jpeg.next_scanline < jpeg.image_height) {
        // Premultiplied ARGB over white: white * (1 - alpha) + colour.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + size_t(jpeg.next_scanline) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            const unsigned alpha = p >> 24;
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + c] = static_cast<unsigned char>(((p >> (16 - 8 * c)) & 0xff) + 255 - alpha);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(out) == 0;
}

// The file written, through a temporary one, as a drawing is.
bool copyPicture(const std::string& from, const std::string& output)
{
    const std::string temporary = output + ".tmp";
    {
        std::ifstream in(from, std::ios::binary);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        if (!in || !out.flush()) {
            std::fprintf(stderr, "kolvane-render-pictures: could not copy %s to %s\n", from.c_str(), output.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), output.c_str()) == 0;
}

bool render(const std::string& svg, const std::string& output, int width, int height)
{
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (!handle) {
        std::fprintf(stderr, "kolvane-render-pictures: %s: %s\n", svg.c_str(), error ? error->message : "unreadable");
        g_clear_error(&error);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (!ok)
        std::fprintf(stderr, "kolvane-render-pictures: %s: %s\n", svg.c_str(), error ? error->message : "cannot draw");
    g_clear_error(&error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const std::string temporary = output + ".tmp";
    if (ok)
        ok = endsWith(output, ".jpg") ? writeJpeg(surface, temporary)
                                      : cairo_surface_write_to_png(surface, temporary.c_str()) == CAIRO_STATUS_SUCCESS;
    if (ok)
        ok = std::rename(temporary.c_str(), output.c_str()) == 0;
    else
        std::fprintf(stderr, "kolvane-render-pictures: could not write %s\n", output.c_str());
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kolvane-render-pictures BATCH\n");
        return 2;
    }
    std::ifstream batch(argv[1]);
    if (!batch) {
        std::fprintf(stderr, "kolvane-render-pictures: cannot read %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    std::string drawnSvg, drawnOutput, drawnSize; // the last picture drawn
    for (std::string line; std::getline(batch, line);) {
        std::istringstream fields(line);
        std::string svg, output, width, height;
        if (!std::getline(fields, svg, '\t') || !std::getline(fields, output, '\t') || !std::getline(fields, width, '\t') ||
            !std::getline(fields, height, '\t')) {
            std::fprintf(stderr, "kolvane-render-pictures: bad line in %s: %s\n", argv[1], line.c_str());
            ++failures;
            continue;
        }
        const std::string size = width + "x" + height;
        const bool same = svg == drawnSvg && size == drawnSize && endsWith(output, ".jpg") == endsWith(drawnOutput, ".jpg");
        if (same ? copyPicture(drawnOutput, output) : render(svg, output, std::stoi(width), std::stoi(height))) {
            drawnSvg = svg;
            drawnSize = size;
            drawnOutput = output;
        } else {
            ++failures;
            drawnSvg.clear();
        }
    }
    return failures == 0 ? 0 : 1;
}
