/*
 * Draws shapes, images, paths, text and gradients through one Cairo context, and keeps that
 * context usable when a transform or picture cannot be drawn. save() pushes a Cairo state and an
 * entry in states_ together, and restore() takes both off again, first compositing the mask groups
 * that clipToMask opened in that entry. Transform changes go through placeOrSqueeze, which empties
 * the clip instead of handing Cairo a matrix it would refuse. The drawing methods wrap their own
 * state changes in a private cairo_save/cairo_restore pair that states_ does not see. Groups share
 * Cairo's stack with saves, so the two must nest properly.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/CairoHelpers.h"
#include "platform/gfx/Gradient.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gfx {

Canvas::Canvas(cairo_t* cr) : cr_(cairo_reference(cr)) {}

Canvas::~Canvas()
{
    // Mask groups still open are composited here, while the context is still held; dropping the
    // reference first would leave nothing to draw them with.
    restoreAll();
    cairo_destroy(cr_);
}

void Canvas::save()
{
    cairo_save(cr_);
    // One entry for each cairo_save above, so the size of states_ tells how many restores Cairo
    // can still take.
    states_.emplace_back();
}

void Canvas::restore()
{
    if (states_.empty())
        return; // an unbalanced restore would put Cairo into a lasting error state
    // The masks are moved out first because pop_back() destroys the entry that holds them.
    std::vector<MaskClip> masks = std::move(states_.back().masks);
    states_.pop_back();
    // Groups nest, so the last mask opened is the first one closed. Popping a group brings back
    // the state from before its push, so the rectangle is read in the transform that held when
    // clipToMask was called, whatever was set since.
    for (auto it = masks.rbegin(); it != masks.rend(); ++it) {
        cairo_pop_group_to_source(cr_);
        cairo::maskWithSurface(cr_, it->alpha, it->pixelWidth, it->pixelHeight, it->rect);
        cairo_surface_destroy(it->alpha);
    }
    // Pairs with the cairo_save in save(), so it comes only after every group opened above that
    // save is popped; Cairo reports an error for a restore that would cross an open group.
    cairo_restore(cr_);
}

void Canvas::restoreAll()
{
    while (!states_.empty())
        restore();
}

namespace {

// Whether a transform keeps some area: one that squeezes the plane onto a
// line or a point (a scale of 0, a view popping from nothing) or holds a
// number that is not finite places nothing that covers a pixel.
bool keepsArea(const cairo_matrix_t& m)
{
    // A factor that is infinite or NaN makes the determinant infinite or NaN too, so one test
    // covers all four. The offsets take no part in it and are tested separately. For example,
    // scale(0, 1) gives 0 * 1 - 0 * 0 = 0 and is rejected.
    const double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && det != 0 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

} // namespace

// Cairo refuses such a transform by failing the whole context, which then
// draws nothing more: the rest of a frame (every layer above) would be lost.
// Here only what is drawn in that space until the matching restore() is
// lost, as it covers nothing: the clip is emptied instead.
void Canvas::placeOrSqueeze(const cairo_matrix_t& next)
{
    if (keepsArea(next)) {
        cairo_set_matrix(cr_, &next);
        return;
    }
    // The matrix stays as it was, so transform() still reports the earlier one and later calls
    // build on that. Clips only ever shrink, so the empty one holds until a restore, even if a
    // usable transform is set meanwhile. Any path left over is dropped first, or it would become
    // part of the clip.
    cairo_new_path(cr_);
    cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
}

void Canvas::setTransform(const AffineTransform& t) { placeOrSqueeze(cairo::toMatrix(t)); }

void Canvas::concatTransform(const AffineTransform& t)
{
    const cairo_matrix_t m = cairo::toMatrix(t);
    cairo_matrix_t now, next;
    cairo_get_matrix(cr_, &now);
    // The new transform applies to points first, then the current one. After translate(10, 0),
    // scale(2, 2) takes the point (1, 0) to (2, 0) and then to (12, 0).
    cairo_matrix_multiply(&next, &m, &now);
    placeOrSqueeze(next);
}

void Canvas::translate(double x, double y) { concatTransform(AffineTransform::translation(x, y)); }
void Canvas::scale(double sx, double sy) { concatTransform(AffineTransform::scale(sx, sy)); }
void Canvas::rotate(double radians) { concatTransform(AffineTransform::rotation(radians)); }

AffineTransform Canvas::transform() const
{
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return cairo::fromMatrix(m);
}

void Canvas::clipToRect(const Rect& rect)
{
    cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr_);
}

void Canvas::clipToRoundedRect(const Rect& rect, double radius)
{
    cairo::roundedRectPath(cr_, rect, radius);
    cairo_clip(cr_);
}

void Canvas::clipToMask(const Image& mask, const Rect& rect, MaskMode mode)
{
    // With no save() open, one is made to hold the mask; restoreAll() closes it at the latest.
    if (states_.empty())
        save();
    // The alpha surface, pixel size and rectangle are stored now, so restore() does not go back to
    // the Image. The entry owns the surface until restore() destroys it.
    states_.back().masks.push_back({cairo::maskSurface(mask, mode), mask.pixelWidth(), mask.pixelHeight(), rect});
    // The group inherits the operator; drawing inside it starts as usual.
    cairo_push_group(cr_);
}

namespace {

void setSourcePaint(cairo_t* cr, const Paint& paint)
{
    // A pattern without pixels has nothing to repeat, so the plain colour is used instead.
    if (!paint.pattern || paint.pattern->pixelWidth() == 0 || paint.pattern->pixelHeight() == 0) {
        cairo::setSourceColor(cr, paint.color);
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(paint.pattern->surface());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t m;
    // One tile is the image's size in points, from the origin of this space.
    cairo_matrix_init_scale(&m, paint.pattern->scale(), paint.pattern->scale());
    // A pattern matrix maps user space to pattern pixels, the reverse of a drawing transform. With
    // an image scale of 2, one point covers 2 pixels, so a tile 100 pixels wide repeats every 50
    // points.
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the source, so the one from creation is given up
    // here.
    cairo_pattern_destroy(pattern);
}

} // namespace

void Canvas::fillRect(const Rect& rect, const Paint& paint) { fillRoundedRect(rect, 0, paint); }

void Canvas::fillRoundedRect(const Rect& rect, double radius, const Paint& paint)
{
    if (paint.isClear() || rect.isEmpty())
        return;
    cairo_save(cr_);
    setSourcePaint(cr_, paint);
    cairo::roundedRectPath(cr_, rect, radius);
    if (cairo::canSampleSource(cr_))
        cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::clearRect(const Rect& rect)
{
    cairo_save(cr_);
    // CLEAR makes the covered pixels transparent whatever the source is; the restore below puts
    // the former operator back.
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::strokeRect(const Rect& rect, double width, const Color& color) { strokeRoundedRect(rect, 0, width, color); }

void Canvas::strokeRoundedRect(const Rect& rect, double radius, double width, const Color& color)
{
    if (width <= 0 || color.isClear() || rect.isEmpty())
        return;
    cairo_save(cr_);
    cairo::setSourceColor(cr_, color);
    cairo_set_line_width(cr_, width);
    // Cairo centres a stroke on its path, so the path moves in by half the width and the outer
    // edge lands on the rectangle. For width 2 and radius 8 the path is inset by 1 with radius 7,
    // which gives the outer edge its radius of 8.
    const double half = width / 2;
    cairo::roundedRectPath(cr_, rect.insetBy(half, half), std::max(0.0, radius - half));
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Canvas::drawImage(const Image& image, const Rect& rect, BlendMode mode, double alpha)
{
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0 || rect.isEmpty() || alpha <= 0)
        return;
    cairo_save(cr_);
    cairo_set_operator(cr_, cairo::toOperator(mode));
    const bool fade = alpha < 1.0;
    // Slices (and the blend) composite once, faded as a whole.
    if (fade)
        cairo_push_group(cr_);
    if (image.isResizable())
        drawNineSlice(image, rect);
    else
        drawStretched(image, rect);
    if (fade) {
        // Popping brings back the state from before the push, including the operator set above, so
        // the blend mode applies to this one faded paint.
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_restore(cr_);
}

void Canvas::drawImage(const Image& image, const Rect& bounds, ContentMode mode, double alpha)
{
    drawImage(image, contentRect(mode, image.size(), bounds), BlendMode::Normal, alpha);
}

void Canvas::drawStretched(const Image& image, const Rect& rect)
{
    // A failed context draws nothing, and asking it for its source would
    // make a pattern for every call that nobody frees.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_save(cr_);
    cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr_);
    translate(rect.x(), rect.y());
    // Makes one unit one image pixel: 100 pixels across 50 points give a scale of 0.5. Going
    // through scale() means a vanishing size empties the clip rather than failing the context.
    scale(rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
    cairo_set_source_surface(cr_, image.surface(), 0, 0);
    // PAD: edges stay solid when enlarged instead of fading out.
    cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    if (cairo::canSampleSource(cr_))
        cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::drawNineSlice(const Image& image, const Rect& rect)
{
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        return; // as drawStretched

    const EdgeInsets& caps = image.capInsets();
    const double s = image.scale();
    // Source columns and rows in pixels, clamped inside the image.
    const double pw = image.pixelWidth(), ph = image.pixelHeight();
    // The left and top caps are clamped first, and the opposite ones get at most what remains, so
    // the cuts never cross. With 50 pixels and caps of 20 and 40, the second becomes 30 and the
    // middle column is empty.
    const double sl = std::clamp(caps.left * s, 0.0, pw), sr = std::clamp(caps.right * s, 0.0, pw - sl);
    const double st = std::clamp(caps.top * s, 0.0, ph), sb = std::clamp(caps.bottom * s, 0.0, ph - st);
    const double srcX[4] = {0, sl, pw - sr, pw};
    const double srcY[4] = {0, st, ph - sb, ph};

    // Destination caps in points, shrunk together when the rectangle is
    // smaller than the caps.
    double dl = sl / s, dr = sr / s, dt = st / s, db = sb / s;
    const double w = std::fabs(rect.width()), h = std::fabs(rect.height());
    // Both caps shrink by the same factor, keeping their proportion. Two caps of 10 points in a
    // width of 10 give k = 0.5, so each takes 5 and nothing is left for the middle.
    if (dl + dr > w) {
        const double k = w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > h) {
        const double k = h / (dt + db);
        dt *= k;
        db *= k;
    }
    const double x = rect.minX(), y = rect.minY();
    const double dstX[4] = {x, x + dl, x + w - dr, x + w};
    const double dstY[4] = {y, y + dt, y + h - db, y + h};

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const double dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
            // Empty cells are skipped, which also keeps the divisions below away from zero.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            cairo_save(cr_);
            cairo_rectangle(cr_, dstX[col], dstY[row], dw, dh);
            cairo_clip(cr_);
            translate(dstX[col], dstY[row]);
            scale(dw / sw, dh / sh);
            // The whole image is shifted so that this cell's first pixel lies at the local origin;
            // the clip hides the neighbouring cells.
            cairo_set_source_surface(cr_, image.surface(), -srcX[col], -srcY[row]);
            cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
            if (cairo::canSampleSource(cr_))
                cairo_paint(cr_);
            cairo_restore(cr_);
        }
    }
}

namespace {

// A premultiplied pixel of `surface` sampled between pixel centres; clear
// outside it.
std::uint32_t sampleBilinear(const std::uint8_t* data, int stride, int width, int height, double x, double y)
{
    // Whole coordinates are pixel centres here. The fractions weigh the four nearest pixels: tx =
    // 0.25 and ty = 0.5 give 0.375, 0.125, 0.375 and 0.125, which add up to 1. Neighbours outside
    // the image count as clear, so its edges fade out softly.
    const double fx = std::floor(x), fy = std::floor(y);
    const int x0 = int(fx), y0 = int(fy);
    const double tx = x - fx, ty = y - fy;
    auto at = [&](int px, int py) -> std::uint32_t {
        if (px < 0 || py < 0 || px >= width || py >= height)
            return 0;
        return reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(py) * stride)[px];
    };
    const std::uint32_t p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
    const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    std::uint32_t out = 0;
    // The four channels are blended alike, so their order in the word does not matter. Colour is
    // already multiplied by alpha, so clear neighbours add no colour of their own.
    for (int shift = 0; shift < 32; shift += 8) {
        double channel = 0;
        for (int k = 0; k < 4; ++k)
            channel += w[k] * double((p[k] >> shift) & 0xFF);
        out |= std::uint32_t(std::clamp(std::lround(channel), 0L, 255L)) << shift;
    }
    return out;
}

} // namespace

void Canvas::drawImageProjected(const Image& image, const Rect& rect, const Homography& toUser, double alpha)
{
    if (image.pixelWidth() == 0 || image.pixelHeight() == 0 || rect.isEmpty() || alpha <= 0)
        return;
    // The picture's corners where they land; a corner behind the eye means
    // the picture is turned away: nothing to see.
    const Point corners[4] = {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.minX(), rect.maxY()},
                              {rect.maxX(), rect.maxY()}};
    // The box around the four landed corners sets the size of the target. It holds the whole
    // picture only when every corner is in front of the eye.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const Point& corner : corners) {
        auto p = toUser.apply(corner);
        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
            return;
        minX = std::min(minX, p->x);
        minY = std::min(minY, p->y);
        maxX = std::max(maxX, p->x);
        maxY = std::max(maxY, p->y);
    }
    auto back = toUser.inverted();
    if (!back)
        return;
    // Pixels per user point here, so the result is as sharp as the canvas.
    const AffineTransform ctm = transform();
    // The square root of the area scale: a canvas scaled by 2 both ways has determinant 4 and
    // density 2. The lower bound keeps the divisions by density finite.
    const double density = std::max(1e-3, std::sqrt(std::fabs(ctm.a * ctm.d - ctm.b * ctm.c)));
    const int width = int(std::ceil((maxX - minX) * density)), height = int(std::ceil((maxY - minY) * density));
    if (width <= 0 || height <= 0 || width > Image::kMaxPixelDimension || height > Image::kMaxPixelDimension)
        return;

    cairo_surface_t* source = image.surface();
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(source);
    const std::uint8_t* sourceData = cairo_image_surface_get_data(source);
    const int sourceStride = cairo_image_surface_get_stride(source);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (!sourceData || cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(target);
        return;
    }
    cairo_surface_flush(target);
    std::uint8_t* targetData = cairo_image_surface_get_data(target);
    const int targetStride = cairo_image_surface_get_stride(target);
    const double toPixelX = image.pixelWidth() / rect.width(), toPixelY = image.pixelHeight() / rect.height();
    for (int py = 0; py < height; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(targetData + std::ptrdiff_t(py) * targetStride);
        for (int px = 0; px < width; ++px) {
            // Works backwards from each target pixel's centre to the picture, so every target
            // pixel gets a value and no holes appear where the picture is enlarged.
            const Point user{minX + (px + 0.5) / density, minY + (py + 0.5) / density};
            auto inImage = back->apply(user);
            if (!inImage) {
                row[px] = 0;
                continue;
            }
            // The half pixel turns an edge-based position into the centre-based one the sampler
            // expects. With 100 pixels over 50 points, a position 10.25 points in gives 10.25 * 2
            // - 0.5 = 20, exactly pixel 20.
            row[px] = sampleBilinear(sourceData, sourceStride, image.pixelWidth(), image.pixelHeight(),
                                     (inImage->x - rect.x()) * toPixelX - 0.5, (inImage->y - rect.y()) * toPixelY - 0.5);
        }
    }
    // Tells Cairo the pixels changed behind its back, so it does not use an older cached copy.
    cairo_surface_mark_dirty(target);

    cairo_save(cr_);
    translate(minX, minY);
    // Undoes the density, so the target's pixels cover the box measured in user points.
    scale(1 / density, 1 / density);
    cairo_set_source_surface(cr_, target, 0, 0);
    cairo_rectangle(cr_, 0, 0, width, height);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, std::min(alpha, 1.0));
    cairo_restore(cr_);
    cairo_surface_destroy(target);
}

namespace {

void addPath(cairo_t* cr, const Path& path)
{
    cairo_new_path(cr);
    bool open = false;
    for (const auto& e : path.elements()) {
        switch (e.op) {
        case Path::Op::Move:
            cairo_move_to(cr, e.point.x, e.point.y);
            open = true;
            break;
        case Path::Op::Line:
            if (open)
                cairo_line_to(cr, e.point.x, e.point.y);
            else
                cairo_move_to(cr, e.point.x, e.point.y);
            // Stays set after a Close too: Cairo then continues from the start of the closed
            // outline, so a following Line joins there.
            open = true;
            break;
        case Path::Op::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

} // namespace

void Canvas::fillPath(const Path& path, const Paint& paint)
{
    if (paint.isClear() || path.isEmpty() || !path.isFinite())
        return;
    cairo_save(cr_);
    setSourcePaint(cr_, paint);
    addPath(cr_, path);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    if (cairo::canSampleSource(cr_))
        cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::strokePath(const Path& path, double width, const Color& color)
{
    // Written as !(width > 0) so that NaN is turned away as well.
    if (!(width > 0) || !std::isfinite(width) || color.isClear() || path.isEmpty() || !path.isFinite())
        return;
    cairo_save(cr_);
    cairo::setSourceColor(cr_, color);
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    addPath(cr_, path);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

void Canvas::drawText(std::string_view text, const Rect& rect, const TextStyle& style)
{
    // The qualifier is needed because this method's name hides the free function.
    gfx::drawText(cr_, text, rect, style);
}

void Canvas::drawGradient(const Gradient& gradient, const Rect& rect)
{
    if (gradient.stops.empty() || rect.isEmpty())
        return;
    // Gradient points are fractions of the rectangle: 0.5 across one that starts at 10 and is 200
    // wide gives 110. Past either end, Cairo continues the end colours.
    const Point start{rect.x() + gradient.startPoint.x * rect.width(), rect.y() + gradient.startPoint.y * rect.height()};
    const Point end{rect.x() + gradient.endPoint.x * rect.width(), rect.y() + gradient.endPoint.y * rect.height()};
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    for (const GradientStop& stop : gradient.stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.location, stop.color.r, stop.color.g, stop.color.b, stop.color.a);
    cairo_save(cr_);
    cairo_set_source(cr_, pattern);
    cairo_rectangle(cr_, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
    cairo_pattern_destroy(pattern);
}

void Canvas::pushGroup() { cairo_push_group(cr_); }

void Canvas::popGroup(double opacity, BlendMode mode)
{
    // Popped before the save, since Cairo does not let a group be popped across a newer save.
    cairo_pop_group_to_source(cr_);
    cairo_save(cr_);
    cairo_set_operator(cr_, cairo::toOperator(mode));
    cairo_paint_with_alpha(cr_, std::clamp(opacity, 0.0, 1.0));
    cairo_restore(cr_);
}

void Canvas::popGroupMasked(const Image& mask, const Rect& rect, MaskMode mode, double opacity)
{
    if (opacity >= 1.0) {
        cairo_pop_group_to_source(cr_);
        cairo::maskWithImage(cr_, mask, rect, mode);
        return;
    }
    // Mask first, then fade the masked result as one.
    cairo_pop_group_to_source(cr_);
    // The new group inherits the source just popped, so the masked picture lands in it and
    // popGroup() can fade it.
    cairo_push_group(cr_);
    cairo::maskWithImage(cr_, mask, rect, mode);
    popGroup(opacity);
}

} // namespace gfx
