/*
 * Stores an outline as a flat list of move, line and close elements and measures, cuts and blends
 * it. Length and partial outlines both go through walk, which turns the list into explicit
 * segments, so they agree on what a close or a line without a move means. The bounding box and
 * interpolation read the elements directly.
 */
#include "platform/gfx/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gfx {
namespace {

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Calls `segment(a, b)` for every straight piece, closing ones included, and
// `start(p)` where a subpath begins.
template <typename Start, typename Segment>
void walk(const std::vector<Path::Element>& elements, Start start, Segment segment)
{
    std::optional<Point> current, subpathStart;
    for (const auto& e : elements) {
        switch (e.op) {
        case Path::Op::Move:
            current = subpathStart = e.point;
            start(e.point);
            break;
        case Path::Op::Line:
            if (current)
                segment(*current, e.point);
            else {
                subpathStart = e.point;
                start(e.point);
            }
            current = e.point;
            break;
        case Path::Op::Close:
            if (current && subpathStart)
                segment(*current, *subpathStart);
            // Closing puts the pen back at the subpath's start, so a line that follows without a
            // move continues from there.
            current = subpathStart;
            break;
        }
    }
}

} // namespace

void Path::lineTo(Point p) { elements_.push_back({Op::Line, p}); }

void Path::close()
{
    // Closing an empty path or closing twice in a row adds nothing.
    if (!elements_.empty() && elements_.back().op != Op::Close)
        elements_.push_back({Op::Close, {}});
}

std::size_t Path::pointCount() const
{
    return std::size_t(std::count_if(elements_.begin(), elements_.end(), [](const Element& e) { return e.op != Op::Close; }));
}

bool Path::isFinite() const
{
    return std::all_of(elements_.begin(), elements_.end(),
                       [](const Element& e) { return std::isfinite(e.point.x) && std::isfinite(e.point.y); });
}

Rect Path::boundingBox() const
{
    // The limits start inside out, so the first point replaces them all; they stay that way only
    // when no point was seen, which the test below turns into an empty rectangle.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    for (const auto& e : elements_) {
        if (e.op == Op::Close)
            continue;
        minX = std::min(minX, e.point.x);
        minY = std::min(minY, e.point.y);
        maxX = std::max(maxX, e.point.x);
        maxY = std::max(maxY, e.point.y);
    }
    if (minX > maxX)
        return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

double Path::length() const
{
    double total = 0;
    walk(elements_, [](Point) {}, [&](Point a, Point b) { total += distance(a, b); });
    return total;
}

// Copies whole segments while the remaining length lasts, then cuts the next one. For (0,0),
// (10,0), (10,10) at 0.75 the length is 20 and `left` 15: the first segment uses 10, the second is
// cut at 5 / 10 and ends at (10,5).
Path Path::leadingPart(double fraction) const
{
    Path part;
    // Written as a negation so that NaN gives an empty path too.
    if (!(fraction > 0))
        return part;
    if (fraction >= 1)
        fraction = 1;
    double left = length() * fraction;
    bool done = false;
    walk(
        elements_, [&](Point p) { if (!done) part.moveTo(p); },
        [&](Point a, Point b) {
            if (done)
                return;
            const double d = distance(a, b);
            if (d <= left) {
                part.lineTo(b);
                left -= d;
                return;
            }
            part.lineTo(lerp(a, b, d > 0 ? left / d : 0));
            done = true;
        });
    return part;
}

// `t` is not clamped: values outside 0 to 1 extrapolate beyond the two paths.
std::optional<Path> Path::interpolate(const Path& from, const Path& to, double t)
{
    if (from.elements_.size() != to.elements_.size())
        return std::nullopt;
    Path result;
    result.elements_.reserve(to.elements_.size());
    for (std::size_t i = 0; i < to.elements_.size(); ++i) {
        const Element& a = from.elements_[i];
        const Element& b = to.elements_[i];
        if (a.op != b.op)
            return std::nullopt;
        result.elements_.push_back({b.op, b.op == Op::Close ? Point{} : lerp(a.point, b.point, t)});
    }
    return result;
}

} // namespace gfx
