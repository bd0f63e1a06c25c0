/*
 * Checks the arithmetic of points, rects, affine and 3D transforms, and the placing of content in
 * its bounds, against values worked out by hand. The tests share one convention: y grows
 * downwards, and a.concat(b) applies a first and then b. Results that pass through sines or
 * divisions are compared with a small tolerance, and simpler ones exactly.
 */
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Allows 1e-9 on each axis, enough for the rounding of sines and cosines but not for a wrong order
// of transforms.
void expectNear(gfx::Point actual, gfx::Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(GeometryTest, ConcatAppliesThisFirstThenOther)
{
    const auto scale = gfx::AffineTransform::scale(2, 3);
    const auto move = gfx::AffineTransform::translation(10, 20);
    // (1, 1) is scaled to (2, 3) and then moved to (12, 23). The other way round it is moved to
    // (11, 21) first and scaled to (22, 63).
    expectNear(scale.concat(move).apply(gfx::Point{1, 1}), {12, 23});
    expectNear(move.concat(scale).apply(gfx::Point{1, 1}), {22, 63});
    // translated() prepends, as CGAffineTransformTranslate does.
    expectNear(scale.translated(10, 20).apply(gfx::Point{0, 0}), {20, 60});
}

TEST(GeometryTest, InvertUndoesATransform)
{
    const auto t = gfx::AffineTransform::rotation(0.7).concat(gfx::AffineTransform::scale(2, 0.5)).translated(5, -3);
    const gfx::Point p{3.5, -8};
    expectNear(t.inverted().apply(t.apply(p)), p);
    expectNear(t.concat(t.inverted()).apply(gfx::Point{1, 2}), {1, 2});
    // A singular transform has no inverse and is handed back unchanged.
    const auto flat = gfx::AffineTransform::scale(0, 1);
    EXPECT_EQ(flat.inverted(), flat);
}

TEST(GeometryTest, RotationTurnsClockwiseOnScreen)
{
    // y grows downwards: a quarter turn takes +x to +y.
    expectNear(gfx::AffineTransform::rotation(M_PI / 2).apply(gfx::Point{1, 0}), {0, 1});
    // The result is the upright box around the turned corners: (0, 20) goes to (-20, 0) and (10,
    // 0) to (0, 10), so it spans -20..0 by 0..10 and the sides swap.
    const gfx::Rect box = gfx::AffineTransform::rotation(M_PI / 2).apply(gfx::Rect(0, 0, 10, 20));
    EXPECT_NEAR(box.x(), -20, 1e-9);
    EXPECT_NEAR(box.width(), 20, 1e-9);
    EXPECT_NEAR(box.height(), 10, 1e-9);
}

TEST(GeometryTest, ContainmentIsHalfOpen)
{
    // The left and top edges belong to the rect, the right and bottom ones at 10 + 20 = 30 do not,
    // so a point on a shared edge falls in one neighbour only.
    const gfx::Rect r(10, 10, 20, 20);
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_TRUE(r.contains({29.99, 29.99}));
    EXPECT_FALSE(r.contains({30, 15}));
    EXPECT_FALSE(r.contains({15, 30}));
    EXPECT_FALSE(r.contains({9.99, 15}));
    EXPECT_FALSE(gfx::Rect(0, 0, 0, 0).contains({0, 0}));
}

TEST(GeometryTest, IntersectionOfTouchingAndOverlappingRects)
{
    const gfx::Rect a(0, 0, 10, 10);
    EXPECT_EQ(a.intersection({5, 5, 10, 10}), gfx::Rect(5, 5, 5, 5));
    EXPECT_EQ(a.intersection({2, 2, 3, 3}), gfx::Rect(2, 2, 3, 3));
    // Sharing only an edge is no overlap.
    EXPECT_TRUE(a.intersection({10, 0, 5, 5}).isEmpty());
    EXPECT_FALSE(a.intersects({10, 0, 5, 5}));
    EXPECT_TRUE(a.intersects({9.5, 9.5, 5, 5}));
    // Negative sizes are normalised.
    EXPECT_EQ(gfx::Rect(10, 10, -10, -10).intersection(a), a);
    // The union spans the gap between the two rects as well; an empty rect adds nothing to it.
    EXPECT_EQ(a.unionWith({20, 20, 5, 5}), gfx::Rect(0, 0, 25, 25));
    EXPECT_EQ(gfx::Rect().unionWith(a), a);
}

TEST(GeometryTest, RotationAboutXFoldsTheYAxis)
{
    // Seen from the front without perspective, a turn about x shortens heights
    // by cos(angle) and leaves x alone.
    const auto fold = gfx::Transform3D::rotation(M_PI / 3, 1, 0, 0);
    expectNear(fold.apply(gfx::Point{7, 10}), {7, 10 * std::cos(M_PI / 3)});
    // A quarter turn puts the plane edge-on, so every height becomes 0.
    expectNear(gfx::Transform3D::rotation(M_PI / 2, 1, 0, 0).apply(gfx::Point{3, 10}), {3, 0});
    EXPECT_FALSE(fold.isAffine());

    // With perspective (m34 = -1/d) a point tipped towards the viewer (z > 0)
    // is divided by w = 1 - z/d and grows; one tipped away shrinks.
    const double d = 500, angle = M_PI / 4;
    gfx::Transform3D perspective;
    perspective.m[2][3] = -1.0 / d;
    const auto seen = gfx::Transform3D::rotation(angle, 1, 0, 0).concat(perspective);
    for (double y : {-100.0, 100.0}) {
        // For y = 100 the depth is 70.7 and w = 1 - 70.7 / 500 = 0.859, so x = 100 is seen at
        // about 116.5. For y = -100, w is 1.141 and x is about 87.6.
        const double w = 1 - y * std::sin(angle) / d;
        expectNear(seen.apply(gfx::Point{100, y}), {100 / w, y * std::cos(angle) / w});
    }
    EXPECT_GT(seen.apply(gfx::Point{100, 100}).x, 100);
    EXPECT_LT(seen.apply(gfx::Point{100, -100}).x, 100);
}

TEST(GeometryTest, AffineSurvivesTheRoundTripThrough3D)
{
    const auto t = gfx::AffineTransform::rotation(0.3).translated(4, 5).scaled(2, 2);
    const auto t3 = gfx::Transform3D::fromAffine(t);
    EXPECT_TRUE(t3.isAffine());
    // Compared exactly: the way through 3D must not change any entry.
    EXPECT_EQ(t3.affine(), t);
    expectNear(t3.apply(gfx::Point{1, 2}), t.apply(gfx::Point{1, 2}));
    const auto other = gfx::AffineTransform::translation(3, 0);
    // Joining in 3D has to follow the same order as joining the affine transforms.
    expectNear(t3.concat(gfx::Transform3D::fromAffine(other)).apply(gfx::Point{1, 2}),
               t.concat(other).apply(gfx::Point{1, 2}));
}

struct ContentCase {
    gfx::ContentMode mode;
    gfx::Rect expected;
};

TEST(GeometryTest, ContentModesPlaceAWideImageInASquare)
{
    const gfx::Rect bounds(0, 0, 100, 100);
    const gfx::Size image{200, 50};
    // Fit takes the smaller factor, min(100 / 200, 100 / 50) = 0.5, giving 100x25 at y = (100 -
    // 25) / 2 = 37.5. Fill takes the larger, 2, giving 400x100 at x = (100 - 400) / 2 = -150. The
    // modes named after a position keep 200x50, and a negative origin means that the image hangs
    // over the bounds.
    const ContentCase cases[] = {
        {gfx::ContentMode::ScaleToFill, {0, 0, 100, 100}},
        {gfx::ContentMode::ScaleAspectFit, {0, 37.5, 100, 25}},
        {gfx::ContentMode::ScaleAspectFill, {-150, 0, 400, 100}},
        {gfx::ContentMode::Center, {-50, 25, 200, 50}},
        {gfx::ContentMode::TopLeft, {0, 0, 200, 50}},
        {gfx::ContentMode::BottomRight, {-100, 50, 200, 50}},
        {gfx::ContentMode::Top, {-50, 0, 200, 50}},
        {gfx::ContentMode::Right, {-100, 25, 200, 50}},
    };
    for (const ContentCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(gfx::contentRect(c.mode, image, bounds), c.expected);
    }
    // An empty image cannot be scaled: it fills the bounds rather than divide by zero.
    EXPECT_EQ(gfx::contentRect(gfx::ContentMode::ScaleAspectFit, {0, 0}, bounds), bounds);
}

} // namespace
