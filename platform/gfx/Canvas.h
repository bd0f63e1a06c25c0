#pragma once

#include "platform/gfx/BlendMode.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/MaskMode.h"
#include "platform/gfx/Paint.h"

#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_matrix cairo_matrix_t;
typedef struct _cairo_surface cairo_surface_t;

namespace gfx {

class Image;
class Path;
struct Gradient;
struct TextStyle;

// Drawing in points on a Cairo context, top-left origin, y down: what the
// layer renderer and the image operations draw with.
class Canvas {
public:
    // Keeps its own reference to `cr`.
    explicit Canvas(cairo_t* cr);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cairo() const { return cr_; }

    // Graphics state: transform, clip (also a mask clip), blend mode.
    void save();
    void restore();

    // A transform that squeezes space to nothing (a scale of 0) or is not
    // finite leaves the canvas whole: what is drawn in it until the matching
    // restore() covers no pixel and is not drawn.
    void concatTransform(const AffineTransform& t);
    // Replaces the transform: user space straight to the device's pixels.
    void setTransform(const AffineTransform& t);
    void translate(double x, double y);
    void scale(double sx, double sy);
    void rotate(double radians);
    AffineTransform transform() const;

    void clipToRect(const Rect& rect);
    void clipToRoundedRect(const Rect& rect, double radius);
    // Everything drawn until the matching restore() shows through `mask`
    // stretched over `rect`. Without an enclosing save() the mask holds until
    // the canvas ends (or BitmapContext::makeImage).
    void clipToMask(const Image& mask, const Rect& rect, MaskMode mode = MaskMode::Alpha);

    void fillRect(const Rect& rect, const Paint& paint);
    void fillRoundedRect(const Rect& rect, double radius, const Paint& paint);
    void clearRect(const Rect& rect);
    // A border drawn inside the rectangle, as a layer's border is.
    void strokeRect(const Rect& rect, double width, const Color& color);
    void strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color);

    // Stretched over `rect`; resizable images keep their caps.
    void drawImage(const Image& image, const Rect& rect, BlendMode mode = BlendMode::Normal, double alpha = 1.0);
    // Placed within `bounds` as `mode` says (not clipped to the bounds).
    void drawImage(const Image& image, const Rect& bounds, ContentMode mode, double alpha = 1.0);
    // `image` stretched over `rect`, then carried into this canvas's space by
    // `toUser` (a perspective fold or flip); resampled at the canvas's own
    // resolution. Parts that fall behind the eye are not drawn.
    void drawImageProjected(const Image& image, const Rect& rect, const Homography& toUser, double alpha = 1.0);
    void drawText(std::string_view text, const Rect& rect, const TextStyle& style);

    // An outline filled by the non-zero rule, or stroked with flat ends and
    // mitred corners.
    void fillPath(const Path& path, const Paint& paint);
    void strokePath(const Path& path, double width, const Color& color);
    void drawGradient(const Gradient& gradient, const Rect& rect);

    // Drawing between push and pop goes into an offscreen group that is then
    // composited once, with the opacity (so overlapping children of a
    // half-transparent layer do not show through each other).
    void pushGroup();
    void popGroup(double opacity = 1.0, BlendMode mode = BlendMode::Normal);
    // The same, let through by `mask` stretched over `rect`.
    void popGroupMasked(const Image& mask, const Rect& rect, MaskMode mode = MaskMode::Alpha, double opacity = 1.0);

private:
    // A mask clip is an open group, masked and composited on restore().
    struct MaskClip {
        cairo_surface_t* alpha; // owned reference
        int pixelWidth, pixelHeight;
        Rect rect;
    };
    struct SavedState {
        std::vector<MaskClip> masks;
    };

    void placeOrSqueeze(const cairo_matrix_t& next);
    void drawStretched(const Image& image, const Rect& rect);
    void drawNineSlice(const Image& image, const Rect& rect);

protected:
    // Closes every open save() (mask clips included).
    void restoreAll();

private:
    cairo_t* cr_;
    std::vector<SavedState> states_;
};

} // namespace gfx
