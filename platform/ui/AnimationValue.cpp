/*
 * Blends, extrapolates and checks the variant values that layer animations carry. interpolate
 * picks the arithmetic by the kind of value held and works number by number; affine transforms are
 * first taken apart, blended as angle, scale and shear, and put together again. accumulate reuses
 * interpolate with a factor that may exceed 1 and adds the resulting change to another value. The
 * functions keep no state, so they can be called in any order.
 */
#include "platform/ui/AnimationValue.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {

// t is not clamped: from 10 to 20, t = 1.5 gives 25. Overshooting curves and accumulate depend on
// this.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// The order of the fields matters, because interpolateTransform fills them by position. The angle
// is in radians.
struct Decomposed {
    double tx, ty, sx, sy, angle, shear;
};

// Translation, then rotation, scale and shear of a 2D affine transform
// (a QR-style split: M = Rotation * [sx shear; 0 sy]).
Decomposed decompose(const gfx::AffineTransform& m)
{
    Decomposed d{};
    d.tx = m.tx;
    d.ty = m.ty;
    // The length of the first column is never negative, so a mirror image shows in the sign of sy.
    // For (a b c d) = (-1 0 0 1), sx is 1, the angle is pi and sy becomes -1.
    d.sx = std::hypot(m.a, m.b);
    // A zero first column has no direction. With the angle at 0, c and d pass unchanged into shear
    // and sy.
    d.angle = d.sx == 0 ? 0 : std::atan2(m.b, m.a);
    const double cs = std::cos(d.angle), sn = std::sin(d.angle);
    // Undo the rotation on the second column.
    const double c2 = cs * m.c + sn * m.d;
    // For a quarter turn (0 1 -1 0), cs is 0 and sn is 1, which gives a shear of 0 and sy = 1: a
    // pure rotation.
    const double d2 = -sn * m.c + cs * m.d;
    d.sy = d2;
    d.shear = c2;
    return d;
}

// The inverse of decompose, up to rounding, so a blend at t = 0 gives back the first matrix.
gfx::AffineTransform recompose(const Decomposed& d)
{
    const double cs = std::cos(d.angle), sn = std::sin(d.angle);
    // Rotation * [sx shear; 0 sy] in our (a b c d) layout: columns (a,b), (c,d).
    return {cs * d.sx, sn * d.sx, cs * d.shear - sn * d.sy, sn * d.shear + cs * d.sy, d.tx, d.ty};
}

gfx::Transform3D interpolateTransform(const gfx::Transform3D& a, const gfx::Transform3D& b, double t)
{
    // Both sides must be affine; a single 3D matrix sends the pair to the element-wise blend
    // below.
    if (a.isAffine() && b.isAffine()) {
        Decomposed da = decompose(a.affine()), db = decompose(b.affine());
        // Brings the difference into -pi..pi. From 170 to -170 degrees it is -340, which becomes
        // +20, so half-way stands at 180 instead of swinging back through 0.
        double delta = std::remainder(db.angle - da.angle, 2 * std::numbers::pi);
        // The angle adds the wrapped delta instead of using lerp on db.angle, which would undo the
        // shortest way. It may leave the -pi..pi range, which does no harm as only its sine and
        // cosine are used.
        Decomposed r{lerp(da.tx, db.tx, t), lerp(da.ty, db.ty, t),   lerp(da.sx, db.sx, t),
                     lerp(da.sy, db.sy, t), da.angle + delta * t,     lerp(da.shear, db.shear, t)};
        return gfx::Transform3D::fromAffine(recompose(r));
    }
    // 3D turns are animated through their key paths ("transform.rotation.x");
    // a whole 3D matrix is blended element by element.
    gfx::Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = lerp(a.m[i][j], b.m[i][j], t);
    return r;
}

} // namespace

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t)
{
    // Besides making the jump (t = 0.5 already gives `to`), this check guarantees that std::get
    // below finds the same kind and cannot throw.
    if (from.index() != to.index())
        return t < 0.5 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            const T& b = std::get<T>(to);
            // The branches must be if constexpr, since each uses members that only its own kind
            // has. The last else takes whatever kind is left, at present the transform, so a kind
            // added to the variant needs its own branch before it.
            if constexpr (std::is_same_v<T, std::monostate>)
                return a;
            else if constexpr (std::is_same_v<T, double>)
                return lerp(a, b, t);
            else if constexpr (std::is_same_v<T, gfx::Point>)
                return gfx::Point{lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
            else if constexpr (std::is_same_v<T, gfx::Size>)
                return gfx::Size{lerp(a.width, b.width, t), lerp(a.height, b.height, t)};
            else if constexpr (std::is_same_v<T, gfx::Rect>)
                return gfx::Rect{lerp(a.x(), b.x(), t), lerp(a.y(), b.y(), t), lerp(a.width(), b.width(), t),
                                 lerp(a.height(), b.height(), t)};
            else if constexpr (std::is_same_v<T, gfx::Color>)
                return gfx::Color{lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
            else if constexpr (std::is_same_v<T, gfx::Path>)
                return gfx::Path::interpolate(a, b, t).value_or(b);
            else
                return interpolateTransform(a, b, t);
        },
        from);
}

AnimationValue accumulate(const AnimationValue& value, const AnimationValue& start, const AnimationValue& end,
                          double times)
{
    // All three kinds must agree for the std::get calls below.
    if (times == 0 || value.index() != start.index() || value.index() != end.index())
        return value;
    // start + times * (end - start) is interpolation past 1; what it adds to
    // start is what the passes add to value.
    const AnimationValue reached = interpolate(start, end, times);
    // With value 3, start 0, end 10 and times 2, reached is 20 and the result 23. Rectangles,
    // colours, transforms and paths fall to the last branch and come back unchanged.
    return std::visit(
        [&](const auto& v) -> AnimationValue {
            using T = std::decay_t<decltype(v)>;
            const T& s = std::get<T>(start);
            const T& r = std::get<T>(reached);
            if constexpr (std::is_same_v<T, double>)
                return v + (r - s);
            else if constexpr (std::is_same_v<T, gfx::Point>)
                return gfx::Point{v.x + r.x - s.x, v.y + r.y - s.y};
            else if constexpr (std::is_same_v<T, gfx::Size>)
                return gfx::Size{v.width + r.width - s.width, v.height + r.height - s.height};
            else
                return v;
        },
        value);
}

bool isFinite(const AnimationValue& v)
{
    return std::visit(
        [](const auto& a) -> bool {
            using T = std::decay_t<decltype(a)>;
            // An empty value counts as finite, so passing this check does not mean that there is a
            // value; hasValue tells that.
            if constexpr (std::is_same_v<T, std::monostate>)
                return true;
            else if constexpr (std::is_same_v<T, double>)
                return std::isfinite(a);
            else if constexpr (std::is_same_v<T, gfx::Point>)
                return std::isfinite(a.x) && std::isfinite(a.y);
            else if constexpr (std::is_same_v<T, gfx::Size>)
                return std::isfinite(a.width) && std::isfinite(a.height);
            else if constexpr (std::is_same_v<T, gfx::Rect>)
                return std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(a.width()) &&
                       std::isfinite(a.height());
            else if constexpr (std::is_same_v<T, gfx::Color>)
                return std::isfinite(a.r) && std::isfinite(a.g) && std::isfinite(a.b) && std::isfinite(a.a);
            else if constexpr (std::is_same_v<T, gfx::Path>)
                return a.isFinite();
            else {
                for (const auto& row : a.m)
                    for (double x : row)
                        if (!std::isfinite(x))
                            return false;
                return true;
            }
        },
        v);
}
} // namespace ui
