#pragma once

#include "platform/gfx/BlendMode.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/MaskMode.h"

#include <cairo.h>

// Small bridges between our types and Cairo, shared by the drawing classes.
namespace gfx {

class Image;

namespace cairo {

cairo_operator_t toOperator(BlendMode mode);
cairo_matrix_t toMatrix(const AffineTransform& t);
AffineTransform fromMatrix(const cairo_matrix_t& m);
void setSourceColor(cairo_t* cr, const Color& c);
// Whether `pattern` can be sampled where the context's transform carries it
// onto the target. The image rasteriser takes a picture's transform in 16.16
// fixed point: a picture shrunk more than 32767 times (its pixels squeezed
// into a sliver of one pixel, as a view growing from nothing is for a frame)
// is refused, and Cairo then marks the target surface failed for good, so
// nothing is drawn into it again. Such a picture covers less than a pixel:
// leaving it out loses nothing that shows.
bool canSample(cairo_t* cr, cairo_pattern_t* pattern);
// The same for the context's current source; false in a failed context
// (which draws nothing, and whose source Cairo would make anew to answer).
bool canSampleSource(cairo_t* cr);
// A rectangle path with corners of `radius` (clamped to half the shorter side).
void roundedRectPath(cairo_t* cr, const Rect& r, double radius);
// A new surface whose alpha is how much of a drawing `mask` lets through in
// `mode`; the caller destroys it.
cairo_surface_t* maskSurface(const Image& mask, MaskMode mode);
// Masks the current source with a surface made by maskSurface, stretched over `rect`.
void maskWithSurface(cairo_t* cr, cairo_surface_t* alpha, int pixelWidth, int pixelHeight, const Rect& rect);
// Masks the current source with `mask` stretched over `rect`.
void maskWithImage(cairo_t* cr, const Image& mask, const Rect& rect, MaskMode mode);

} // namespace cairo
} // namespace gfx
