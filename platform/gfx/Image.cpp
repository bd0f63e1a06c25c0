/*
 * Loads, caches, resamples and writes images held as cairo ARGB32 surfaces. Encoded bytes are
 * recognised by content, decoded and passed to adoptSurface, the gate that new surfaces go through
 * before they become an Image. Lookups by name turn the name into candidate files according to the
 * device and screen settings, then remember the result under both the request and the file. Those
 * settings and the two caches are shared by the whole process, so the settings are atomic and the
 * caches sit behind one mutex.
 */
#include "platform/gfx/Image.h"

#include "platform/base/Paths.h"
#include "platform/gfx/ImageCodec.h"

#include <atomic>
#include <cmath>
#include <cairo.h>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace gfx {
namespace {

// Both settings are read anew at every lookup and form part of the cache key, so a change takes
// effect without clearing the cache.
std::atomic<bool> preferIpad{false};
std::atomic<double> screenScale{1.0};

// Guards both maps. It is not held while a file is read and decoded, so a slow load does not block
// other lookups.
std::mutex namedMutex;
// By the name asked for (with the screen it was asked for), and by file, so
// "ball" and "ball.png" are one image.
std::map<std::string, ImageRef> namedCache;
std::map<std::filesystem::path, ImageRef> fileCache;

std::vector<std::uint8_t> readFile(const std::filesystem::path& path)
{
    // An unreadable file and an empty one both give no bytes, which contentsOfFile reports as no
    // image.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file names to try for a resource name, best first.
std::vector<std::string> candidateNames(std::string_view name)
{
    std::string stem(name), extension = ".png";
    const size_t slash = stem.find_last_of('/');
    const size_t dot = stem.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/ball" has no extension and gets
    // ".png".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        extension = stem.substr(dot);
        stem.resize(dot);
    }
    // A name that already says its scale or device is taken as it stands.
    if (Image::scaleFromFileName(name) != 1.0 || stem.find('~') != std::string::npos)
        return {stem + extension};

    std::vector<std::string> names;
    const bool retina = screenScale.load() > 1.0;
    if (preferIpad.load()) {
        if (retina)
            names.push_back(stem + "@2x~ipad" + extension);
        names.push_back(stem + "~ipad" + extension);
        if (!retina)
            names.push_back(stem + "@2x~ipad" + extension);
    }
    // A tablet's layouts draw the phone's art at up to twice its size, which
    // its 2x rendering holds the pixels for.
    if (retina || preferIpad.load()) {
        names.push_back(stem + "@2x" + extension);
        names.push_back(stem + extension);
    } else {
        names.push_back(stem + extension);
        names.push_back(stem + "@2x" + extension);
    }
    return names;
}

} // namespace

// Takes over the caller's reference to the surface, which the destructor gives back. The surface
// must be a valid image surface; a scale that is not positive becomes 1.
Image::Image(cairo_surface_t* surface, double scale, EdgeInsets capInsets)
    : surface_(surface), scale_(scale > 0 ? scale : 1.0), pixelWidth_(cairo_image_surface_get_width(surface)),
      pixelHeight_(cairo_image_surface_get_height(surface)), capInsets_(capInsets)
{
}

Image::~Image() { cairo_surface_destroy(surface_); }

ImageRef Image::adoptSurface(cairo_surface_t* surface, double scale)
{
    if (!surface)
        return nullptr;
    // Ownership passes in even on failure, so a refused surface is destroyed here and callers must
    // not touch it again. ARGB32 is required because argbAt reads pixels as 32-bit words.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    return ImageRef(new Image(surface, scale, {}));
}

ImageRef Image::blank(int pixelWidth, int pixelHeight, double scale)
{
    if (pixelWidth < 0 || pixelHeight < 0)
        return nullptr;
    // If cairo cannot create the surface it returns one in an error state, which adoptSurface
    // turns into null.
    return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight), scale);
}

ImageRef Image::decode(std::span<const std::uint8_t> bytes, double scale)
{
    // Stays null when neither format is recognised, and adoptSurface passes that on.
    cairo_surface_t* surface = nullptr;
    if (codec::looksLikePng(bytes))
        surface = codec::decodePng(bytes, kMaxPixelDimension);
    else if (codec::looksLikeJpeg(bytes))
        surface = codec::decodeJpeg(bytes, kMaxPixelDimension);
    return adoptSurface(surface, scale);
}

ImageRef Image::decode(std::string_view bytes, double scale)
{
    return decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), scale);
}

ImageRef Image::contentsOfFile(const std::filesystem::path& path)
{
    const std::vector<std::uint8_t> bytes = readFile(path);
    if (bytes.empty())
        return nullptr;
    return decode(bytes, scaleFromFileName(path.filename().string()));
}

ImageRef Image::named(std::string_view name)
{
    if (name.empty())
        return nullptr;
    const std::filesystem::path folder = base::resourcesDirectory() / "images";
    // The key carries the folder and both settings, so one name can hold a different variant for
    // each combination.
    const std::string key = folder.string() + '\n' + std::string(name) + (preferIpad.load() ? "~ipad" : "") +
                            (screenScale.load() > 1.0 ? "@2x" : "");
    {
        std::lock_guard lock(namedMutex);
        if (auto it = namedCache.find(key); it != namedCache.end())
            return it->second;
    }
    for (const std::string& candidate : candidateNames(name)) {
        const std::filesystem::path path = folder / candidate;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        {
            // Another name may already have led to this file; its image is then reused and
            // recorded under this key too.
            std::lock_guard lock(namedMutex);
            if (auto it = fileCache.find(path); it != fileCache.end())
                return namedCache.emplace(key, it->second).first->second;
        }
        ImageRef image = contentsOfFile(path);
        // A file that does not decode is passed over for the next candidate. Failures are not
        // remembered, so a later call tries again.
        if (!image)
            continue;
        std::lock_guard lock(namedMutex);
        // Another thread may have loaded it meanwhile: keep the first.
        ImageRef& cached = fileCache.emplace(path, std::move(image)).first->second;
        return namedCache.emplace(key, cached).first->second;
    }
    return nullptr;
}

void Image::setPreferIpadVariants(bool prefer) { preferIpad = prefer; }
void Image::setScreenScale(double scale) { screenScale = scale; }

void Image::clearNamedCache()
{
    // Both maps are emptied under one lock: a leftover entry in either would keep serving the old
    // image.
    std::lock_guard lock(namedMutex);
    namedCache.clear();
    fileCache.clear();
}

double Image::scaleFromFileName(std::string_view fileName)
{
    const size_t slash = fileName.find_last_of('/');
    if (slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    const size_t at = fileName.rfind('@');
    if (at == std::string_view::npos || at + 2 >= fileName.size() || fileName[at + 2] != 'x')
        return 1.0;
    const char digit = fileName[at + 1];
    return digit >= '2' && digit <= '3' ? digit - '0' : 1.0;
}

ImageRef Image::resizableImage(const EdgeInsets& capInsets) const
{
    // The pixels are shared, not copied: the new image takes its own cairo reference, so either
    // one can be destroyed first.
    return ImageRef(new Image(cairo_surface_reference(surface_), scale_, capInsets));
}

ImageRef Image::withScale(double scale) const
{
    return ImageRef(new Image(cairo_surface_reference(surface_), scale, capInsets_));
}

std::uint32_t Image::argbAt(int x, int y) const
{
    // Outside the image reads as 0, which pixelAt turns into the clear colour.
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_)
        return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The stride is in bytes and may exceed the row's pixels, so the row is found in bytes before
    // x is counted in 32-bit pixels.
    return reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride)[x];
}

Color Image::pixelAt(int x, int y) const
{
    const std::uint32_t p = argbAt(x, y);
    const double a = (p >> 24) / 255.0;
    if (a == 0)
        return Color::clear();
    // cairo stores colour premultiplied by alpha, so it is divided out: 0x80400000 has alpha 128
    // and red 64, which gives a red of 0.5.
    auto channel = [&](int shift) { return ((p >> shift) & 0xFF) / 255.0 / a; };
    return {channel(16), channel(8), channel(0), a};
}

std::vector<std::uint8_t> Image::encodePNG() const { return codec::encodePng(surface_); }

bool Image::writePNG(const std::filesystem::path& path) const
{
    const std::vector<std::uint8_t> bytes = encodePNG();
    if (bytes.empty())
        return false;
    std::filesystem::path temporary = path;
    // Written beside the target and renamed over it, so a failed write leaves an existing file
    // untouched. The same folder keeps the rename within one file system.
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename. A failed open or write also shows
        // in the flush check.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "[Image] Could not write %s\n", temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Reported before the cleanup, which reuses ec and would overwrite the reason.
        std::fprintf(stderr, "[Image] Could not write %s: %s\n", path.c_str(), ec.message().c_str());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

ImageRef Image::scaledToSize(Size points) const
{
    // Points become whole pixels at this image's scale: 10.3 points at scale 2 are 20.6, rounded
    // to 21.
    return scaledToPixelSize(static_cast<int>(std::lround(points.width * scale_)),
                             static_cast<int>(std::lround(points.height * scale_)), scale_);
}

ImageRef Image::scaledToPixelSize(int pixelWidth, int pixelHeight, double scale) const
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > kMaxPixelDimension || pixelHeight > kMaxPixelDimension)
        return nullptr;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(target);
    if (pixelWidth_ > 0 && pixelHeight_ > 0) {
        // Maps source pixels onto the target, so 100 pixels drawn into 50 use a factor of 0.5. A
        // source without pixels skips this and leaves the target transparent.
        cairo_scale(cr, static_cast<double>(pixelWidth) / pixelWidth_, static_cast<double>(pixelHeight) / pixelHeight_);
        cairo_set_source_surface(cr, surface_, 0, 0);
        // PAD keeps the edge pixels from fading into transparency when enlarged.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // SOURCE copies colour and alpha as they are instead of blending them over the target.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    // The drawing context is released before the surface is handed on, where a failed allocation
    // ends as null.
    cairo_destroy(cr);
    return adoptSurface(target, scale);
}

} // namespace gfx
