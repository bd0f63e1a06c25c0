/*
 * Rectangle arithmetic and the transforms that place flat content: 2D affine, 4x4 and the 3x3
 * projective map. Points are row vectors multiplied on the left, so translations sit in the last
 * row and concat applies the left operand first. An affine transform can be lifted into the 4x4
 * form, and a Homography keeps just what that form does to the z = 0 plane. Nothing here holds
 * shared state; each operation returns a new value.
 */
#include "platform/gfx/Geometry.h"

#include <algorithm>

namespace gfx {

Rect Rect::intersection(const Rect& o) const
{
    // minX and its companions sort the edges, so rectangles with negative sizes work and the
    // result never has one.
    const double x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
    const double x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
    // Touching edges do not overlap: (0,0,10,10) and (10,0,5,5) give x0 = x1 = 10, hence the zero
    // rectangle.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& o) const
{
    // An empty side is skipped, or its origin would stretch the union. Empty means a size of
    // exactly zero; a negative size still counts and is normalised below.
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    const double x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
    const double x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverted() const
{
    const double det = a * d - b * c;
    // A singular matrix has no inverse and comes back unchanged, so callers get no signal of it.
    if (det == 0)
        return *this;
    // With a = d = 2 and tx = 10, det is 4, giving scale 0.5 and tx -5: x = 3 goes to 16 and back
    // to 3.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since under rotation or shear any of them may hold an extreme.
    const Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                        apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Transform3D Transform3D::fromAffine(const AffineTransform& t)
{
    Transform3D r;
    r.m[0][0] = t.a;
    r.m[0][1] = t.b;
    r.m[1][0] = t.c;
    r.m[1][1] = t.d;
    r.m[3][0] = t.tx;
    r.m[3][1] = t.ty;
    return r;
}

Transform3D Transform3D::translation(double x, double y, double z)
{
    Transform3D r;
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Transform3D Transform3D::scale(double sx, double sy, double sz)
{
    Transform3D r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Transform3D Transform3D::rotation(double radians, double x, double y, double z)
{
    const double len = std::sqrt(x * x + y * y + z * z);
    // A zero axis gives the identity. Other axes are brought to unit length, without which the
    // matrix would also scale.
    if (len == 0)
        return {};
    x /= len;
    y /= len;
    z /= len;
    const double c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    Transform3D r;
    // About (0,0,1) this leaves c, s, -s, c in the upper left, the same as
    // AffineTransform::rotation.
    r.m[0][0] = t * x * x + c;
    r.m[0][1] = t * x * y + s * z;
    r.m[0][2] = t * x * z - s * y;
    r.m[1][0] = t * x * y - s * z;
    r.m[1][1] = t * y * y + c;
    r.m[1][2] = t * y * z + s * x;
    r.m[2][0] = t * x * z + s * y;
    r.m[2][1] = t * y * z - s * x;
    r.m[2][2] = t * z * z + c;
    return r;
}

bool Transform3D::isAffine() const
{
    // Exact comparison of every entry that affine() drops, so true means the conversion loses
    // nothing.
    return m[0][2] == 0 && m[0][3] == 0 && m[1][2] == 0 && m[1][3] == 0 && m[2][0] == 0 && m[2][1] == 0 &&
           m[2][2] == 1 && m[2][3] == 0 && m[3][2] == 0 && m[3][3] == 1;
}

Transform3D Transform3D::concat(const Transform3D& o) const
{
    Transform3D r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            // The order matters: a translation by 10 followed by a scale of 2 puts 20 in m[3][0],
            // the reverse order 10.
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

Point Transform3D::apply(Point p) const
{
    const double x = p.x * m[0][0] + p.y * m[1][0] + m[3][0];
    const double y = p.x * m[0][1] + p.y * m[1][1] + m[3][1];
    const double w = p.x * m[0][3] + p.y * m[1][3] + m[3][3];
    // At w = 0 the undivided coordinates are returned. A negative w is still divided by, where
    // Homography::apply returns nothing.
    if (w == 0)
        return {x, y};
    return {x / w, y / w};
}

Homography Homography::fromAffine(const AffineTransform& t) { return fromTransform3D(Transform3D::fromAffine(t)); }

Homography Homography::fromTransform3D(const Transform3D& t)
{
    // Rows and columns x, y and w; z is 0 on the plane and its output unused.
    constexpr int kept[3] = {0, 1, 3};
    Homography h;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            h.m[i][j] = t.m[kept[i]][kept[j]];
    return h;
}

Homography Homography::concat(const Homography& o) const
{
    Homography r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

std::optional<Point> Homography::apply(Point p) const
{
    const double w = p.x * m[0][2] + p.y * m[1][2] + m[2][2];
    // Written as a negated comparison so that a NaN is refused too.
    if (!(w > 1e-9))
        return std::nullopt;
    return Point{(p.x * m[0][0] + p.y * m[1][0] + m[2][0]) / w, (p.x * m[0][1] + p.y * m[1][1] + m[2][1]) / w};
}

std::optional<Homography> Homography::inverted() const
{
    const auto& a = m;
    // Cofactors of the first row serve twice: for the determinant and as the first column of the
    // inverse.
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // The limit is absolute: scaling both axes by 1e-7 gives a determinant of 1e-14 and so no
    // inverse.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12)
        return std::nullopt;
    Homography r;
    r.m[0][0] = c00 / det;
    r.m[1][0] = c01 / det;
    r.m[2][0] = c02 / det;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    return r;
}

} // namespace gfx
