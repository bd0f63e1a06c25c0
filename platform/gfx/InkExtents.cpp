/*
 * Runs the caller's drawing against a Cairo recording surface and asks Cairo which area was
 * marked.
 */
#include "platform/gfx/InkExtents.h"

#include "platform/gfx/Canvas.h"

#include <cairo.h>

namespace gfx {

Rect inkExtents(const std::function<void(Canvas&)>& draw)
{
    // Unbounded: ink left or above of the origin counts too.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    {
        // The inner scope ends the canvas before cairo_destroy drops the context it draws through.
        Canvas canvas(cr);
        draw(canvas);
    }
    cairo_destroy(cr);
    double x = 0, y = 0, width = 0, height = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
    cairo_surface_destroy(recording);
    if (width <= 0 || height <= 0)
        return {};
    return {x, y, width, height};
}

} // namespace gfx
