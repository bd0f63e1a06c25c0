#include "platform/shell/FrameRenderer.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/Image.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>

namespace shell {
namespace {

int pixelsFor(double points, double scale)
{
    const double pixels = std::lround(points * scale);
    return std::isfinite(pixels) ? int(std::clamp(pixels, 0.0, double(gfx::Image::kMaxPixelDimension))) : 0;
}

} // namespace

FrameRenderer::~FrameRenderer()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

// A surface Cairo marked failed (a drawing operation that failed inside it
// leaves its error on the surface, not only on the context) gives every
// context made on it that error: nothing would ever be drawn in it again.
// It is made anew, and the whole frame drawn into it.
bool FrameRenderer::ensureSurface(int width, int height)
{
    if (surface_ && width == width_ && height == height_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS)
        return true;
    if (surface_)
        cairo_surface_destroy(surface_);
    tracker_.invalidate();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool FrameRenderer::render(ui::Window& window, double scale, double now)
{
    if (!(scale > 0))
        scale = 1;
    window.layoutIfNeeded();
    const gfx::Size size = window.bounds().size;
    const int width = pixelsFor(size.width, scale), height = pixelsFor(size.height, scale);
    if (width == 0 || height == 0 || !ensureSurface(width, height))
        return false;
    scale_ = scale;

    const ui::DamageRegion& damage = tracker_.update(*window.layer(), scale, now, {double(width), double(height)});
    window.markDisplayed();
    if (damage.isEmpty())
        return true;
    cairo_t* cr = cairo_create(surface_);
    for (const gfx::Rect& r : damage.rects())
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, scale, scale);
    {
        gfx::Canvas canvas(cr);
        ui::LayerRenderer::drawLayer(*window.layer(), canvas, scale, now, tracker_);
    }
    noteHowTheFrameEnded(cairo_status(cr));
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
    return true;
}

// A context that failed draws nothing more: the layers after the failure
// are missing from the frame though the tracker takes them as drawn, and
// later frames draw only what changes. Said once, and the whole frame is
// drawn again by the next render.
void FrameRenderer::noteHowTheFrameEnded(int status)
{
    cutShort_ = status != CAIRO_STATUS_SUCCESS;
    if (!cutShort_) {
        lastFailure_ = CAIRO_STATUS_SUCCESS;
        return;
    }
    if (status != lastFailure_)
        std::fprintf(stderr, "[Shell] a frame was cut short (%s): it is drawn whole again\n",
                     cairo_status_to_string(cairo_status_t(status)));
    lastFailure_ = status;
    tracker_.redrawAll();
}

const std::uint8_t* FrameRenderer::pixels() const
{
    return surface_ ? cairo_image_surface_get_data(surface_) : nullptr;
}

int FrameRenderer::stride() const
{
    return surface_ ? cairo_image_surface_get_stride(surface_) : 0;
}

gfx::ImageRef FrameRenderer::snapshot() const
{
    if (!surface_)
        return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return gfx::Image::adoptSurface(copy, scale_);
}

} // namespace shell
