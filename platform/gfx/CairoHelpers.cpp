/*
 * Translates the library's blend modes, transforms and colours into Cairo's, builds rounded paths
 * and paints the current source through a mask. A masked draw turns the image into a surface whose
 * alpha is the coverage, maps its pixels onto a user-space rectangle, and paints only if the
 * resulting scale can be sampled. The caller sets the source on the context beforehand, since
 * nothing here chooses one while masking.
 */
#include "platform/gfx/CairoHelpers.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gfx::cairo {

cairo_operator_t toOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Normal: return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen: return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    // Cairo's IN and DEST_IN are unbounded: they also clear what lies outside the drawn shape, up
    // to the clip.
    case BlendMode::SourceIn: return CAIRO_OPERATOR_IN;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::Clear: return CAIRO_OPERATOR_CLEAR;
    }
    return CAIRO_OPERATOR_OVER;
}

cairo_matrix_t toMatrix(const AffineTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return m;
}

// Cairo names its fields by row, so b is yx and c is xy; swapping them would turn rotations the
// other way.
AffineTransform fromMatrix(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

void setSourceColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

bool canSample(cairo_t* cr, cairo_pattern_t* pattern)
{
    if (cairo_pattern_get_type(pattern) != CAIRO_PATTERN_TYPE_SURFACE)
        return true;
    // The largest whole number of the rasteriser's fixed point.
    constexpr double kLargestScale = 32767;
    cairo_matrix_t toUser, toPattern, deviceToPattern;
    cairo_get_matrix(cr, &toUser);
    if (cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_pattern_get_matrix(pattern, &toPattern);
    // Cairo applies the first factor first: device to user, then user to pattern. A 100-pixel mask
    // squeezed into 0.001 units on an unscaled context gives 100 / 0.001 = 100000, which is
    // refused.
    cairo_matrix_multiply(&deviceToPattern, &toUser, &toPattern);
    // The negated comparison also refuses NaN, which a plain >= test would let pass.
    for (double k : {deviceToPattern.xx, deviceToPattern.xy, deviceToPattern.yx, deviceToPattern.yy})
        if (!(std::fabs(k) < kLargestScale))
            return false;
    return true;
}

bool canSampleSource(cairo_t* cr)
{
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS && canSample(cr, cairo_get_source(cr));
}

void roundedRectPath(cairo_t* cr, const Rect& r, double radius)
{
    const double x = r.minX(), y = r.minY(), w = std::fabs(r.width()), h = std::fabs(r.height());
    // Half the shorter side is the limit, so opposite corners never overlap: a 10 by 4 rectangle
    // asked for radius 5 gets 2.
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    if (radius <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, the first arc would be joined by a line to any current point. The
    // straight edges come from cairo_arc itself, which links each arc to the previous one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The caller owns one reference to the result in either mode and must destroy it. Alpha mode
// shares the image's own surface, so its pixels must not be written to.
cairo_surface_t* maskSurface(const Image& mask, MaskMode mode)
{
    if (mode == MaskMode::Alpha)
        return cairo_surface_reference(mask.surface());
    const int w = mask.pixelWidth(), h = mask.pixelHeight();
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS)
        return out;
    cairo_surface_flush(out);
    unsigned char* data = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Premultiplied values: a transparent mask pixel counts as black,
            // as it does in a grey bitmap without alpha.
            const std::uint32_t p = mask.argbAt(x, y);
            const double luma = 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
            const int level = static_cast<int>(std::lround(luma));
            // Opaque red gives 0.299 * 255, rounded to 76, or 179 when inverted. Rows are
            // addressed by stride because Cairo may pad them beyond w bytes.
            data[y * stride + x] = static_cast<unsigned char>(mode == MaskMode::Luminance ? level : 255 - level);
        }
    }
    // Cairo must be told of pixels written directly, or it may go on using stale contents.
    cairo_surface_mark_dirty(out);
    return out;
}

void maskWithSurface(cairo_t* cr, cairo_surface_t* alpha, int pixelWidth, int pixelHeight, const Rect& rect)
{
    if (pixelWidth <= 0 || pixelHeight <= 0 || rect.isEmpty())
        return; // nothing lets the drawing through
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(alpha);
    cairo_matrix_t m;
    // Pattern space is the mask's pixels; user space is the rectangle.
    cairo_matrix_init_translate(&m, rect.x(), rect.y());
    cairo_matrix_scale(&m, rect.width() / pixelWidth, rect.height() / pixelHeight);
    // Cairo wants the user-to-pattern direction. With 200 pixels across a rectangle 100 wide at x
    // = 10, user x 60 becomes (60 - 10) / 0.5 = pixel 100.
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    // PAD and a clip: the mask's edge pixels reach the rectangle's edges
    // instead of fading out over the last half pixel, and nothing outside it shows.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
    if (canSample(cr, pattern))
        cairo_mask(cr, pattern);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

void maskWithImage(cairo_t* cr, const Image& mask, const Rect& rect, MaskMode mode)
{
    cairo_surface_t* alpha = maskSurface(mask, mode);
    maskWithSurface(cr, alpha, mask.pixelWidth(), mask.pixelHeight(), rect);
    cairo_surface_destroy(alpha);
}

} // namespace gfx::cairo
