#pragma once

#include <cmath>
#include <optional>

namespace gfx {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return std::fmin(origin.x, origin.x + size.width); }
    double minY() const { return std::fmin(origin.y, origin.y + size.height); }
    double maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    double maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }

    // Half-open on the far edges, as hit-testing expects.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& o) const
    {
        return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
    }
    Rect intersection(const Rect& o) const;
    Rect unionWith(const Rect& o) const;
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    Rect insetBy(double dx, double dy) const
    {
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect inset(const EdgeInsets& i) const
    {
        return {origin.x + i.left, origin.y + i.top, size.width - i.left - i.right, size.height - i.top - i.bottom};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform rotation(double radians)
    {
        const double c = std::cos(radians), s = std::sin(radians);
        return {c, s, -s, c, 0, 0};
    }

    bool isIdentity() const { return *this == AffineTransform{}; }
    // this applied first, then other.
    AffineTransform concat(const AffineTransform& o) const
    {
        return {a * o.a + b * o.c,           a * o.b + b * o.d,
                c * o.a + d * o.c,           c * o.b + d * o.d,
                tx * o.a + ty * o.c + o.tx,  tx * o.b + ty * o.d + o.ty};
    }
    AffineTransform translated(double x, double y) const { return translation(x, y).concat(*this); }
    AffineTransform scaled(double sx, double sy) const { return scale(sx, sy).concat(*this); }
    AffineTransform inverted() const;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const; // bounding box of the transformed corners

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

// A 4x4 layer transform (row vectors, as Core Animation). Layers use it for
// rotations about x (folds, flips) with an optional perspective term m34.
struct Transform3D {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Transform3D identity() { return {}; }
    static Transform3D fromAffine(const AffineTransform& t);
    static Transform3D translation(double x, double y, double z);
    static Transform3D scale(double sx, double sy, double sz);
    static Transform3D rotation(double radians, double x, double y, double z);

    bool isIdentity() const { return *this == Transform3D{}; }
    bool isAffine() const;
    AffineTransform affine() const { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }
    // this applied first, then other.
    Transform3D concat(const Transform3D& o) const;
    // Projects a point of the z=0 plane, dividing by w (perspective).
    Point apply(Point p) const;

    friend bool operator==(const Transform3D&, const Transform3D&) = default;
};

// A projective map of the plane (row vectors): (x, y, 1) times m, divided by
// the third coordinate. What a layer transform with perspective does to the
// layer's flat content.
struct Homography {
    double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Homography fromAffine(const AffineTransform& t);
    // The z = 0 plane carried through `t`.
    static Homography fromTransform3D(const Transform3D& t);

    // No division needed: straight lines keep their proportions.
    bool isAffine() const { return m[0][2] == 0 && m[1][2] == 0 && m[2][2] == 1; }
    // this applied first, then other.
    Homography concat(const Homography& o) const;
    // Empty when the point lands at or behind the eye (third coordinate not
    // positive).
    std::optional<Point> apply(Point p) const;
    std::optional<Homography> inverted() const;

    friend bool operator==(const Homography&, const Homography&) = default;
};

} // namespace gfx
