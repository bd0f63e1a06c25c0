/*
 * Checks path geometry, drawing of paths on a bitmap, and the projection of pictures through a
 * homography. Path lengths, parts and blends are compared with values worked out by hand, while
 * drawing is judged from single pixels of a small canvas. The projection tests build a perspective
 * from a rotation and one matrix entry, then check both the mapped points and the drawn shape.
 */
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Path.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using gfx::Color;
using gfx::Path;
using gfx::Point;
using gfxtest::near;

// A 10x10 square from (0, 0), closed.
Path square()
{
    Path p;
    p.moveTo({0, 0});
    p.lineTo({10, 0});
    p.lineTo({10, 10});
    p.lineTo({0, 10});
    p.close();
    return p;
}

TEST(PathTest, LengthCountsTheClosingSideAndTheLeadingPartStopsPartWay)
{
    const Path p = square();
    // Closing the path adds the fourth side to the length but no further point.
    EXPECT_EQ(p.pointCount(), 4u);
    EXPECT_DOUBLE_EQ(p.length(), 40);
    EXPECT_EQ(p.boundingBox(), (gfx::Rect{0, 0, 10, 10}));

    const Path part = p.leadingPart(0.375); // 15 of 40: the top side and half the right
    // The three elements are the move to (0, 0), the line to (10, 0) and a shortened line to (10,
    // 5), so the lengths 10 + 5 make the 15 asked for.
    ASSERT_EQ(part.elements().size(), 3u);
    EXPECT_EQ(part.elements()[2].point, (Point{10, 5}));
    EXPECT_DOUBLE_EQ(part.length(), 15);
    EXPECT_TRUE(p.leadingPart(0).isEmpty());
    EXPECT_DOUBLE_EQ(p.leadingPart(1).length(), 40);
}

TEST(PathTest, InterpolatesPointByPointOnlyBetweenPathsOfTheSameElements)
{
    Path from, to;
    for (Point q : {Point{0, 0}, Point{0, 0}, Point{0, 0}})
        from.lineTo(q);
    to.moveTo({10, 20});
    to.lineTo({30, 40});
    to.lineTo({-10, 0});
    // Three lines are matched against a move and two lines: the counts agree, but the first kinds
    // differ, so there is no result.
    EXPECT_FALSE(Path::interpolate(from, to, 0.5)) << "a line where a move stands";

    Path zero;
    zero.moveTo({0, 0});
    zero.lineTo({0, 0});
    zero.lineTo({0, 0});
    auto half = Path::interpolate(zero, to, 0.5);
    ASSERT_TRUE(half);
    // Starting from zero, half way is half the target: (30, 40) gives (15, 20).
    EXPECT_EQ(half->elements()[1].point, (Point{15, 20}));
    EXPECT_EQ(half->elements()[2].point, (Point{-5, 0}));

    Path shorter;
    shorter.moveTo({1, 1});
    EXPECT_FALSE(Path::interpolate(shorter, to, 0.5));
}

TEST(PathTest, CanvasFillsAndStrokesAnOutline)
{
    gfx::BitmapContext context(30, 30);
    Path triangle;
    triangle.moveTo({5, 5});
    triangle.lineTo({25, 5});
    triangle.lineTo({5, 25});
    triangle.close();
    context.fillPath(triangle, Color::red());
    Path line;
    line.moveTo({0, 28});
    line.lineTo({30, 28});
    context.strokePath(line, 2, Color::blue());
    auto image = context.makeImage();
    EXPECT_TRUE(near(image->pixelAt(8, 8), Color::red()));
    // This point is inside the triangle's bounding box but beyond its slanted side, where x + y =
    // 30.
    EXPECT_TRUE(near(image->pixelAt(22, 22), Color::clear()));
    // A stroke 2 wide centred on y = 28 covers rows 27 and 28, so row 25 below must stay clear.
    EXPECT_TRUE(near(image->pixelAt(15, 28), Color::blue()));
    EXPECT_TRUE(near(image->pixelAt(15, 25), Color::clear()));
}

TEST(PathTest, OutlinesThatCannotBeDrawnDrawNothing)
{
    gfx::BitmapContext context(10, 10);
    Path single;
    single.moveTo({5, 5});
    context.fillPath(single, Color::red());
    context.strokePath(single, 3, Color::red());
    Path broken = square();
    // One coordinate that is not a number is enough to stop the whole outline, even though the
    // square before it is sound.
    broken.lineTo({std::numeric_limits<double>::quiet_NaN(), 1});
    EXPECT_FALSE(broken.isFinite());
    context.fillPath(broken, Color::red());
    context.strokePath(square(), std::numeric_limits<double>::infinity(), Color::red());
    auto image = context.makeImage();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_TRUE(near(image->pixelAt(x, y), Color::clear())) << x << "," << y;
}

TEST(HomographyTest, InvertsAndRefusesPointsBehindTheEye)
{
    gfx::Transform3D t = gfx::Transform3D::rotation(0.6, 1, 0, 0);
    gfx::Transform3D perspective;
    // This entry makes the divisor of a point at depth z equal to 1 - z / 100. The rotation takes
    // y = 200 to a depth of 200 * sin 0.6, about 113, so the divisor turns negative and apply
    // gives nothing. At y = 40 the depth is about 23 and the point still maps.
    perspective.m[2][3] = -1.0 / 100;
    const auto h = gfx::Homography::fromTransform3D(t.concat(perspective));
    EXPECT_FALSE(h.isAffine());
    auto back = h.inverted();
    ASSERT_TRUE(back);
    for (Point p : {Point{0, 0}, Point{30, -20}, Point{-15, 40}}) {
        auto there = h.apply(p);
        ASSERT_TRUE(there);
        auto again = back->apply(*there);
        ASSERT_TRUE(again);
        EXPECT_NEAR(again->x, p.x, 1e-9);
        EXPECT_NEAR(again->y, p.y, 1e-9);
    }
    // Below the axis the plane comes towards the eye: far enough, behind it.
    EXPECT_FALSE(h.apply({0, 200}));
}

// A rectangle leaning back about its lower edge, seen in perspective: its far
// (upper) edge is narrower than its near one.
TEST(HomographyTest, CanvasDrawsAProjectedPictureAsATrapezoid)
{
    gfx::Transform3D lean = gfx::Transform3D::rotation(1.0, 1, 0, 0);
    gfx::Transform3D perspective;
    // The picture is first moved so that the middle of its lower edge is at the origin, because
    // the rotation turns about the x axis there. The last translation then carries that edge to y
    // = 45, running from x = 5 to 45.
    perspective.m[2][3] = -1.0 / 80;
    // Picture (0,0)-(40,40) hinged at its lower edge, which lands on y = 45.
    const auto toUser = gfx::Homography::fromAffine(gfx::AffineTransform::translation(-20, -40))
                            .concat(gfx::Homography::fromTransform3D(lean.concat(perspective)))
                            .concat(gfx::Homography::fromAffine(gfx::AffineTransform::translation(25, 45)));
    gfx::BitmapContext context(50, 50);
    context.drawImageProjected(*gfxtest::solid(40, 40, Color::red()), {0, 0, 40, 40}, toUser);
    auto image = context.makeImage();

    auto redSpan = [&](int y) {
        int count = 0;
        for (int x = 0; x < 50; ++x)
            count += image->pixelAt(x, y).r > 0.5 && image->pixelAt(x, y).a > 0.5;
        return count;
    };
    const auto top = toUser.apply({20, 0});
    ASSERT_TRUE(top);
    // The upper edge ends at a depth of about -33.7, so it is divided by 1 + 33.7 / 80 = 1.42. It
    // lands near 45 - 21.6 / 1.42 = 29.8 and is about 28 pixels wide. farRow is then 31, just
    // inside the picture, and farRow - 3 is 28, just outside it.
    const int nearRow = 43, farRow = int(std::ceil(top->y)) + 1;
    ASSERT_LT(farRow, nearRow - 5);
    EXPECT_NEAR(redSpan(nearRow), 40, 2);
    EXPECT_LT(redSpan(farRow), redSpan(nearRow) - 4);
    EXPECT_TRUE(near(image->pixelAt(25, farRow - 3), Color::clear())) << "above the far edge";
}

} // namespace
