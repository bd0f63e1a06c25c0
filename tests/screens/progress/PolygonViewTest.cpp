/*
 * Draws the reputation pentagon from made-up fractions and checks its corner points, its shape
 * layer and its animation timetable. The data travels through the shared ReputationManager: a test
 * fills it, then showPolygonView turns the fractions into corners at once. What follows depends on
 * time, so the tests step the clock with advance: 1 s of outline, five dots 0.1 s apart, then a
 * deeper fill. Device and screen are global settings and have to be chosen before the chart is
 * drawn.
 */
#include "screens/progress/PolygonView.h"

#include "Managers/ReputationManager.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corners = std::array<gfx::Point, 5>;

class PolygonViewTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        // After the base set-up the phone is put back, so a tablet chosen by an earlier test does
        // not carry over.
        MainLoopTest::SetUp();
        usePhone();
    }

    static void usePhone()
    {
        // Idiom and main screen are switched as a pair; changing one alone would mix a phone's
        // offsets with a tablet's screen.
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "Linux", "8.0", "phone"));
        device::Screen::setMain(device::Screen::phone());
    }
    static void useTablet()
    {
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
        device::Screen::setMain(device::Screen::pad());
    }

    // The pentagon drawn from a reputation answer with these fractions by
    // part key (a part left out is not held).
    static std::shared_ptr<PolygonView> drawn(const Json& fractions, gfx::Size size = {182, 170})
    {
        Json parts = Json::object();
        // Value and range are fixed fillers. The fraction goes in as given, even when it is
        // negative or above 1.
        for (const auto& [key, fraction] : fractions.items())
            parts[key] = {{"porcentaje", fraction}, {"valor", 100}, {"rango", 1}};
        // The view is handed no figures, so the shared manager must be filled before
        // showPolygonView runs. An empty object leaves the five corners at the centre.
        ReputationManager::sharedManager().fillReputationDataWithDictionary({{"user_reputacion", parts}});
        auto polygon = std::make_shared<PolygonView>(gfx::Rect{0, 0, size.width, size.height});
        polygon->showPolygonView();
        return polygon;
    }

    // Gives the five parts of the chart one common fraction: 1.0 yields kFull, 0.0 yields kCentre
    // five times.
    static Json allParts(double fraction)
    {
        return {{"nivel", fraction},
                {"torneos", fraction},
                {"ligas", fraction},
                {"jugadores", fraction},
                {"cash_shields", fraction}};
    }

    static void expectCorners(const PolygonView& polygon, const Corners& expected)
    {
        // The tolerance leaves room for rounding in centre + fraction * (full corner - centre).
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(polygon.arrayPoints()[i].x, expected[i].x, 1e-4);
            EXPECT_NEAR(polygon.arrayPoints()[i].y, expected[i].y, 1e-4);
        }
        // A sixth point repeats the first to close the outline. The fifth dot's animation also
        // needs it, as its next corner.
        EXPECT_EQ(polygon.arrayPoints()[5], polygon.arrayPoints()[0]);
    }

    static gfx::Point centreOf(const ui::View& view)
    {
        // Worked back from the frame: an 8 x 8 dot with its origin at (87, 90) is centred on (91,
        // 94).
        const gfx::Rect f = view.frame();
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }

    static const gfx::Point kCentre;
    // The order is that of the parts: nivel, torneos, ligas, jugadores, cash_shields. Expected
    // corners in the tests must keep it.
    static const Corners kFull;
};

// The phone chart of 182 x 170 points: corners (0, h/2 - 20), (w/2, 0),
// (w, h/2 - 20), (147, h), (35, h); their mean is the centre.
const gfx::Point PolygonViewTest::kCentre{91, 94};
const Corners PolygonViewTest::kFull{gfx::Point{0, 65}, gfx::Point{91, 0}, gfx::Point{182, 65}, gfx::Point{147, 170},
                                     gfx::Point{35, 170}};

TEST_F(PolygonViewTest, EachCornerLiesOnItsSpokeAtItsPartsFractionWithoutClamping)
{
    const gfx::Point c = kCentre;
    struct Case {
        const char* name;
        Json fractions;
        Corners corners;
    };
    // With the level at 0.5 the first corner is halfway from (91, 94) to (0, 65), which is (45.5,
    // 79.5). At -1.0 it lands as far beyond the centre, at (182, 123). Tournaments at 2.5 reach y
    // = 94 - 235 = -141, above the view.
    const std::vector<Case> table = {
        {"all full", allParts(1.0), kFull},
        {"all zero", allParts(0.0), {c, c, c, c, c}},
        {"nothing held", Json::object(), {c, c, c, c, c}},
        {"level half, leagues full, tournaments a fifth",
         {{"nivel", 0.5}, {"ligas", 1.0}, {"torneos", 0.2}},
         {gfx::Point{45.5, 79.5}, gfx::Point{91, 94 - 0.2 * 94}, gfx::Point{182, 65}, c, c}},
        {"beyond the chart and past the centre",
         {{"torneos", 2.5}, {"nivel", -1.0}, {"jugadores", 0.5}, {"cash_shields", 0.25}, {"ligas", 0.0}},
         {gfx::Point{182, 123}, gfx::Point{91, 94 - 2.5 * 94}, c, gfx::Point{119, 132},
          gfx::Point{91 - 0.25 * 56, 94 + 0.25 * 76}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        auto polygon = drawn(row.fractions);
        EXPECT_EQ(polygon->centerPentagonFull(), kCentre);
        EXPECT_EQ(polygon->fullCorners(), kFull);
        expectCorners(*polygon, row.corners);
        // No time has passed since the drawing: the corners are final, but no dot has been placed.
        EXPECT_EQ(polygon->pointCount(), 0);
    }
}

TEST_F(PolygonViewTest, TheTabletChartDoublesTheOffsets)
{
    // Has to come before the drawing, which picks its offsets by device.
    useTablet();
    auto polygon = drawn(allParts(1.0), {364, 340});
    // The side corners sit at 340 / 2 - 40 = 130, and the feet 70 points in from the edges, at x =
    // 70 and 364 - 70 = 294.
    expectCorners(*polygon, {gfx::Point{0, 130}, gfx::Point{182, 0}, gfx::Point{364, 130}, gfx::Point{294, 340},
                             gfx::Point{70, 340}});
    EXPECT_EQ(polygon->centerPentagonFull(), (gfx::Point{182, 188}));
}

TEST_F(PolygonViewTest, TheOutlineGrowsThenBlinksThenADotPopsOnEachCornerInTurnThenTheFillDeepens)
{
    auto polygon = drawn({{"nivel", 0.62}, {"torneos", 0.45}, {"ligas", 0.8}, {"jugadores", 0.7}, {"cash_shields", 0.35}});
    // Holds six points, so corners[i + 1] below stays in range when i is 4.
    const auto& corners = polygon->arrayPoints();
    auto shape = polygon->bezier();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->superlayer(), polygon->layer());
    EXPECT_EQ(shape->path(), polygon->bezierPath());
    EXPECT_EQ(shape->strokeColor(), gfx::Color::rgb255(0xeb, 0x61, 0x40));
    EXPECT_EQ(shape->fillColor(), gfx::Color::rgb255(0xeb, 0x61, 0x40, 0.3));
    EXPECT_EQ(shape->lineWidth(), 1);
    // The layer already has its final path and full stroke; the animations play towards that
    // state, so nothing jumps back when they end.
    EXPECT_EQ(shape->strokeEnd(), 1);

    auto grow = std::dynamic_pointer_cast<ui::BasicAnimation>(shape->animationForKey(PolygonView::kPathAnimationKey));
    auto stroke =
        std::dynamic_pointer_cast<ui::BasicAnimation>(shape->animationForKey(PolygonView::kStrokeEndAnimationKey));
    ASSERT_TRUE(grow && stroke);
    EXPECT_EQ(grow->keyPath(), "path");
    EXPECT_EQ(grow->duration(), 1.0);
    EXPECT_EQ(std::get<gfx::Path>(grow->fromValue()), polygon->getZeroPath());
    EXPECT_EQ(std::get<gfx::Path>(grow->toValue()), polygon->bezierPath());
    // The outline's animation carries the first corner, where the first dot appears once it ends.
    // From there each dot hands on the next corner, which makes the steps a chain.
    EXPECT_EQ(grow->valueForKey("point"), Json::array({corners[0].x, corners[0].y}));
    EXPECT_EQ(stroke->duration(), 1.0);
    EXPECT_EQ(std::get<double>(stroke->fromValue()), 0.0);
    EXPECT_EQ(std::get<double>(stroke->toValue()), 1.0);

    // One hundredth of a second before the outline ends, neither a dot nor the blink may have
    // started.
    advance(0.99);
    EXPECT_TRUE(polygon->subviews().empty());
    EXPECT_EQ(shape->animationForKey(PolygonView::kBlinkAnimationKey), nullptr);

    // One dot every 0.1 s from the outline's end, each at its corner in turn,
    // each carrying the next corner.
    advance(0.01);
    auto blink = std::dynamic_pointer_cast<ui::BasicAnimation>(shape->animationForKey(PolygonView::kBlinkAnimationKey));
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->keyPath(), "opacity");
    EXPECT_EQ(blink->duration(), 0.1);
    EXPECT_TRUE(blink->autoreverses());
    EXPECT_EQ(blink->repeatCount(), 2);
    // Dot i appears at 1.0 + 0.1 * i seconds, so the fifth comes at 1.4 s and ends at 1.5 s.
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(polygon->subviews().size(), i + 1);
        EXPECT_EQ(polygon->pointCount(), static_cast<int>(i + 1));
        const auto& dot = polygon->subviews().back();
        EXPECT_NEAR(centreOf(*dot).x, corners[i].x, 1e-9);
        EXPECT_NEAR(centreOf(*dot).y, corners[i].y, 1e-9);
        EXPECT_EQ(dot->frame().size, (gfx::Size{8, 8}));
        auto pop = dot->layer()->animationForKey(PolygonView::kScaleAnimationKey);
        ASSERT_NE(pop, nullptr);
        // For the last dot this is corners[5], the repeated first corner.
        EXPECT_EQ(pop->valueForKey("point"), Json::array({corners[i + 1].x, corners[i + 1].y}));
        // The fill must wait for the fifth dot, so it is still missing at each step of the loop.
        EXPECT_EQ(shape->animationForKey(PolygonView::kFillAnimationKey), nullptr);
        advance(0.1);
    }

    // The fifth dot's end deepens the fill, and it stays deep.
    EXPECT_EQ(polygon->subviews().size(), 5u);
    auto deepen = std::dynamic_pointer_cast<ui::BasicAnimation>(shape->animationForKey(PolygonView::kFillAnimationKey));
    ASSERT_NE(deepen, nullptr);
    EXPECT_EQ(deepen->duration(), 0.2);
    EXPECT_EQ(std::get<gfx::Color>(deepen->fromValue()), gfx::Color::rgb255(0xeb, 0x61, 0x40, 0.3));
    EXPECT_EQ(std::get<gfx::Color>(deepen->toValue()), gfx::Color::rgb255(0xeb, 0x61, 0x40, 0.75));
    // Far past the 0.2 s of deepening: the animation is still attached, and the layer's own colour
    // agrees with the one shown.
    advance(10.0);
    EXPECT_EQ(polygon->subviews().size(), 5u);
    EXPECT_NE(shape->animationForKey(PolygonView::kFillAnimationKey), nullptr);
    EXPECT_NEAR(std::get<gfx::Color>(shape->presentationValue("fillColor")).a, 0.75, 1e-9);
    EXPECT_NEAR(shape->fillColor().a, 0.75, 1e-9);
    EXPECT_NEAR(std::get<double>(shape->presentationValue("opacity")), 1.0, 1e-9);
}

TEST_F(PolygonViewTest, AllCornersAtTheCentrePileTheFiveDotsThere)
{
    auto polygon = drawn(allParts(0.0));
    // 1 s of outline plus five dots of 0.1 s. Coinciding corners are not merged or skipped.
    advance(1.5);
    ASSERT_EQ(polygon->subviews().size(), 5u);
    for (const auto& dot : polygon->subviews())
        EXPECT_EQ(centreOf(*dot), kCentre);
    EXPECT_NE(polygon->bezier()->animationForKey(PolygonView::kFillAnimationKey), nullptr);
}

TEST_F(PolygonViewTest, DrawingAgainStartsFromScratch)
{
    auto polygon = drawn(allParts(1.0));
    // Dots came at 1.0, 1.1 and 1.2 s; the fourth is due at 1.3 s, so the redraw interrupts a
    // running chain.
    advance(1.25);
    auto first = polygon->bezier();
    ASSERT_EQ(polygon->subviews().size(), 3u);

    ReputationManager::sharedManager().fillReputationDataWithDictionary(
        {{"user_reputacion", {{"nivel", {{"porcentaje", 0.5}}}}}});
    polygon->showPolygonView();
    EXPECT_TRUE(polygon->subviews().empty());
    // The old shape layer is detached and a new one made, otherwise two outlines would lie on top
    // of each other.
    EXPECT_EQ(first->superlayer(), nullptr);
    ASSERT_NE(polygon->bezier(), first);
    EXPECT_EQ(polygon->pointCount(), 0);
    // The earlier drawing's steps do not go on.
    advance(0.9);
    EXPECT_TRUE(polygon->subviews().empty());
    // The new outline's full second is over, counted from the redraw, and the first dot stands at
    // the level's new corner.
    advance(0.1);
    ASSERT_EQ(polygon->subviews().size(), 1u);
    EXPECT_EQ(centreOf(*polygon->subviews().front()), (gfx::Point{45.5, 79.5}));
}

} // namespace
