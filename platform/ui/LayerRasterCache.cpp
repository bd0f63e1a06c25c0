/*
 * Draws a layer's delegate through a per-layer bitmap. It splits the device placement into whole
 * pixels and a remainder, draws the delegate offscreen with the remainder when the stored raster
 * no longer matches, then paints the raster at the whole-pixel offset. Empty ink draws nothing,
 * and sizes that cannot be kept go straight to the canvas.
 */
#include "platform/ui/LayerRasterCache.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/Layer.h"

#include <cairo.h>
#include <cmath>

namespace ui {
namespace {

// A raster larger than this (pixels) is not kept: drawn straight.
constexpr double kLargestRaster = 2048.0 * 2048.0;

} // namespace

LayerRasterCache::~LayerRasterCache() = default;
LayerRasterCache::LayerRasterCache(LayerRasterCache&&) noexcept = default;
LayerRasterCache& LayerRasterCache::operator=(LayerRasterCache&&) noexcept = default;

void LayerRasterCache::draw(const Layer& layer, LayerDelegate& delegate, gfx::Canvas& canvas,
                            const gfx::AffineTransform& toDevice, const gfx::Rect& ink)
{
    if (ink.isEmpty())
        return;
    // A tx of 10.25 splits into 10 and 0.25. Moving the layer to 13.25 leaves 0.25 again, so the
    // raster is reused; 13.5 leaves 0.5 and forces a new one.
    const double wholeX = std::floor(toDevice.tx), wholeY = std::floor(toDevice.ty);
    gfx::AffineTransform placement = toDevice;
    placement.tx -= wholeX;
    placement.ty -= wholeY;
    // One pixel around the ink: antialiasing reaches into it.
    const gfx::Rect box = placement.apply(ink).insetBy(-1, -1);
    const double x0 = std::floor(box.minX()), y0 = std::floor(box.minY());
    const double width = std::ceil(box.maxX()) - x0, height = std::ceil(box.maxY()) - y0;
    // The negated comparison also sends a NaN size down the direct path, before the casts to int
    // below.
    if (!(width * height <= kLargestRaster) || width < 1 || height < 1) {
        delegate.drawLayer(const_cast<Layer&>(layer), canvas);
        return;
    }

    Raster& raster = rasters_[layer.id()];
    const gfx::Size size = layer.bounds().size;
    if (!raster.surface || raster.stamp != layer.contentStamp() || raster.size != size ||
        !(raster.placement == placement)) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
        // A raster Cairo cannot make (too wide a strip) would fail the
        // frame it is painted into: drawn straight instead.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            // The lookup above may have just created this entry, so it is removed rather than left
            // without a surface.
            rasters_.erase(layer.id());
            delegate.drawLayer(const_cast<Layer&>(layer), canvas);
            return;
        }
        cairo_t* cr = cairo_create(surface);
        {
            gfx::Canvas offscreen(cr);
            offscreen.setTransform(placement.concat(gfx::AffineTransform::translation(-x0, -y0)));
            delegate.drawLayer(const_cast<Layer&>(layer), offscreen);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        raster = {layer.contentStamp(), size, placement, int(x0), int(y0),
                  std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy)};
        ++rasterisations_;
    }

    cairo_t* cr = canvas.cairo();
    cairo_save(cr);
    // The raster already holds the transform, so it is painted in device pixels; the canvas's clip
    // still applies.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, raster.surface.get(), wholeX + raster.x, wholeY + raster.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace ui
