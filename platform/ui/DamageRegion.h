#pragma once

#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <vector>

namespace ui {

// The part of a frame to draw again, in whole device pixels: a few
// rectangles that do not overlap. A rectangle added over others merges with
// them; past kMaxRects the two whose union wastes least merge, so a frame of
// many small changes is still drawn in a few clipped passes.
class DamageRegion {
public:
    static constexpr std::size_t kMaxRects = 8;

    // Rounded out to whole pixels; an empty rectangle adds nothing.
    void add(const gfx::Rect& rect);
    // Everything outside `bounds` is dropped.
    void clipTo(const gfx::Rect& bounds);
    void clear() { rects_.clear(); }

    bool isEmpty() const { return rects_.empty(); }
    const std::vector<gfx::Rect>& rects() const { return rects_; }
    gfx::Rect bounds() const;
    // Pixels covered.
    double area() const;
    bool intersects(const gfx::Rect& rect) const;

private:
    void mergeOverlaps(std::size_t index);
    void mergeCheapestPair();

    std::vector<gfx::Rect> rects_;
};

} // namespace ui
