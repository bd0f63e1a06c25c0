#include "platform/gfx/BitmapContext.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace gfx {
namespace {

// Cairo turns a bad size into an error surface; we clamp instead so a caller's
// absurd size gives an empty bitmap rather than a failing one.
cairo_surface_t* newSurface(int width, int height)
{
    width = std::clamp(width, 0, Image::kMaxPixelDimension);
    height = std::clamp(height, 0, Image::kMaxPixelDimension);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

// A context made before the base class holds it, for the delegating constructor.
cairo_t* contextFor(cairo_surface_t* surface, double scale)
{
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    return cr;
}

int pixels(double points, double scale)
{
    const double p = std::lround(points * scale);
    return p > 0 && std::isfinite(p) ? static_cast<int>(std::min<double>(p, Image::kMaxPixelDimension)) : 0;
}

} // namespace

BitmapContext::BitmapContext(int pixelWidth, int pixelHeight, double scale)
    : BitmapContext(newSurface(pixelWidth, pixelHeight), scale > 0 ? scale : 1.0)
{
}

BitmapContext::BitmapContext(Size points, double scale)
    : BitmapContext(pixels(points.width, scale > 0 ? scale : 1.0), pixels(points.height, scale > 0 ? scale : 1.0),
                    scale)
{
}

BitmapContext::BitmapContext(cairo_surface_t* surface, double scale)
    : Canvas(contextFor(surface, scale)), surface_(surface), pixelWidth_(cairo_image_surface_get_width(surface)),
      pixelHeight_(cairo_image_surface_get_height(surface)), scale_(scale)
{
    // Canvas took its own reference to the context.
    cairo_destroy(cairo());
}

BitmapContext::~BitmapContext()
{
    restoreAll();
    cairo_surface_destroy(surface_);
}

ImageRef BitmapContext::makeImage()
{
    restoreAll();
    cairo_surface_flush(surface_);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth_, pixelHeight_);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return Image::adoptSurface(copy, scale_);
}

} // namespace gfx
