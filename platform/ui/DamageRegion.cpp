/*
 * Keeps a short list of whole-pixel rectangles covering what was added. An added rectangle is
 * rounded outwards, dropped if one in the list already contains it, and otherwise merged with
 * those it overlaps; past the limit the cheapest pairs are joined. Each add leaves the list free
 * of overlaps, which lets area sum it without counting a pixel twice.
 */
#include "platform/ui/DamageRegion.h"

#include <cmath>
#include <limits>

namespace ui {
namespace {

// A pixel touched in part counts whole: a span from 1.2 to 3.5 becomes 1 to 4.
gfx::Rect roundedOut(const gfx::Rect& r)
{
    const double x0 = std::floor(r.minX()), y0 = std::floor(r.minY());
    const double x1 = std::ceil(r.maxX()), y1 = std::ceil(r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

double areaOf(const gfx::Rect& r) { return r.width() * r.height(); }

bool isFinite(const gfx::Rect& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace

void DamageRegion::add(const gfx::Rect& rect)
{
    if (rect.isEmpty() || !isFinite(rect))
        return;
    const gfx::Rect r = roundedOut(rect);
    for (const auto& existing : rects_)
        if (existing.intersection(r) == r)
            return;
    rects_.push_back(r);
    mergeOverlaps(rects_.size() - 1);
    while (rects_.size() > kMaxRects)
        mergeCheapestPair();
}

// Unions the rectangle at `index` with every one it overlaps, until none
// overlaps it.
void DamageRegion::mergeOverlaps(std::size_t index)
{
    bool merged = true;
    while (merged) {
        merged = false;
        // The scan starts again after each merge, because the grown rectangle may now reach ones
        // already passed over. Each merge removes a rectangle, so this ends.
        for (std::size_t k = 0; k < rects_.size(); ++k) {
            if (k == index || !rects_[k].intersects(rects_[index]))
                continue;
            rects_[index] = rects_[index].unionWith(rects_[k]);
            rects_.erase(rects_.begin() + std::ptrdiff_t(k));
            // Erasing an earlier element moves the grown rectangle down one place, and the index
            // must follow it.
            if (k < index)
                --index;
            merged = true;
            break;
        }
    }
}

void DamageRegion::mergeCheapestPair()
{
    std::size_t best0 = 0, best1 = 1;
    double bestWaste = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            // Waste is the area the union covers beyond the two: 10 by 10 squares with a gap of 10
            // between them give 300 - 200 = 100.
            const double waste = areaOf(rects_[i].unionWith(rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
            if (waste < bestWaste) {
                bestWaste = waste;
                best0 = i;
                best1 = j;
            }
        }
    }
    rects_[best0] = rects_[best0].unionWith(rects_[best1]);
    // best1 comes after best0, so erasing it leaves best0 valid for the merge that follows.
    rects_.erase(rects_.begin() + std::ptrdiff_t(best1));
    mergeOverlaps(best0);
}

void DamageRegion::clipTo(const gfx::Rect& bounds)
{
    std::vector<gfx::Rect> kept;
    // Clipping can only shrink the rectangles, so they still do not overlap.
    for (const auto& r : rects_)
        if (const gfx::Rect inside = r.intersection(roundedOut(bounds)); !inside.isEmpty())
            kept.push_back(inside);
    rects_ = std::move(kept);
}

gfx::Rect DamageRegion::bounds() const
{
    gfx::Rect all;
    for (const auto& r : rects_)
        all = all.unionWith(r);
    return all;
}

double DamageRegion::area() const
{
    double sum = 0;
    for (const auto& r : rects_)
        sum += areaOf(r);
    return sum;
}

bool DamageRegion::intersects(const gfx::Rect& rect) const
{
    for (const auto& r : rects_)
        if (r.intersects(rect))
            return true;
    return false;
}

} // namespace ui
