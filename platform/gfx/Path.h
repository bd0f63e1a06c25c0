#pragma once

#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace gfx {

// A polygonal outline: subpaths of straight lines, each started by a move and
// optionally closed back to its start. What shape layers draw and animate.
class Path {
public:
    enum class Op { Move, Line, Close };
    struct Element {
        Op op;
        Point point; // unused by Close
        friend bool operator==(const Element&, const Element&) = default;
    };

    void moveTo(Point p) { elements_.push_back({Op::Move, p}); }
    // Without a current subpath the line starts one at `p`.
    void lineTo(Point p);
    void close();

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    // The points of the moves and lines.
    std::size_t pointCount() const;
    bool isFinite() const;
    Rect boundingBox() const;
    // Sum of the segment lengths, closing segments included.
    double length() const;

    // The first `fraction` (0..1) of the outline's length, as open lines.
    Path leadingPart(double fraction) const;

    // Point by point `t` of the way from `from` to `to`; empty when the two do
    // not have the same elements in the same order.
    static std::optional<Path> interpolate(const Path& from, const Path& to, double t);

    friend bool operator==(const Path&, const Path&) = default;

private:
    std::vector<Element> elements_;
};

} // namespace gfx
