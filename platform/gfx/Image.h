#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

class Image;
using ImageRef = std::shared_ptr<const Image>;

// An immutable bitmap: a Cairo ARGB32 (premultiplied) surface plus the scale
// that turns its pixels into points (2 for "@2x" files). Shared freely, also
// between threads, once made. Resizable copies share the pixels.
class Image {
public:
    // Larger images are refused when decoding: a hostile header must not make
    // us allocate gigabytes.
    static constexpr int kMaxPixelDimension = 8192;

    // Takes over one reference to `surface`; null when it is not a healthy
    // ARGB32 image surface (the reference is still released).
    static ImageRef adoptSurface(cairo_surface_t* surface, double scale = 1.0);
    // A fully transparent image.
    static ImageRef blank(int pixelWidth, int pixelHeight, double scale = 1.0);
    // PNG or JPEG; null on anything else, a truncated file or one too large.
    static ImageRef decode(std::span<const std::uint8_t> bytes, double scale = 1.0);
    static ImageRef decode(std::string_view bytes, double scale = 1.0);
    // Reads a file; the scale comes from an "@2x" in its name.
    static ImageRef contentsOfFile(const std::filesystem::path& path);

    // A resource image from <resources>/images, cached by name. A name without
    // an extension gets ".png". Tried in order: on a tablet (see
    // setPreferIpadVariants) "<name>~ipad", then with a screen scale above 1
    // or on a tablet "<name>@2x" before "<name>" (the other way round on a
    // phone at scale 1).
    static ImageRef named(std::string_view name);
    static void setPreferIpadVariants(bool prefer);
    static void setScreenScale(double scale);
    static void clearNamedCache();
    // 2 for "x@2x.png", 3 for "x@3x.png", else 1.
    static double scaleFromFileName(std::string_view fileName);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // For drawing with Cairo as a source only: never draw into it.
    cairo_surface_t* surface() const { return surface_; }

    // Stretchable images: the caps (points) keep their size when drawn into a
    // larger rectangle, the middle stretches.
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool isResizable() const { return capInsets_ != EdgeInsets{}; }
    ImageRef resizableImage(const EdgeInsets& capInsets) const;

    // Straight (unpremultiplied) colour of a pixel; clear outside the image.
    Color pixelAt(int x, int y) const;
    // The raw premultiplied 0xAARRGGBB value; 0 outside the image.
    std::uint32_t argbAt(int x, int y) const;

    std::vector<std::uint8_t> encodePNG() const;
    // Written to a temporary file and renamed, so a reader never sees half a file.
    bool writePNG(const std::filesystem::path& path) const;

    // Same scale, new size in points.
    ImageRef scaledToSize(Size points) const;
    // Exactly this many pixels, at the given scale.
    ImageRef scaledToPixelSize(int pixelWidth, int pixelHeight, double scale = 1.0) const;
    // The same pixels read at another scale.
    ImageRef withScale(double scale) const;

private:
    Image(cairo_surface_t* surface, double scale, EdgeInsets capInsets);

    cairo_surface_t* surface_;
    double scale_;
    int pixelWidth_;
    int pixelHeight_;
    EdgeInsets capInsets_;
};

} // namespace gfx
