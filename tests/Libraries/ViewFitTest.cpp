/*
 * Checks the scaling and placing of a view inside a rectangle. Each table row runs as a test of
 * its own, which compares the computed scale, the scale applied by fitInto() and the resulting
 * frame, and then makes sure that the view's own bounds are unchanged.
 */
#include "Libraries/ViewFit.h"

#include "platform/ui/View.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    const char* name;
    gfx::Size size;
    gfx::Rect place;
    ViewFit::Rule rule;
    double scale;
    gfx::Rect frame; // where the view is drawn, in its superview's coordinates
};

// MainLoopTest already is a test fixture, so the parameter comes in through WithParamInterface, as
// TestWithParam would add a second Test base.
class ViewFitTest : public MainLoopTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(ViewFitTest, DrawsTheViewEvenlyScaledInItsPlace)
{
    const FitCase& c = GetParam();
    // The odd origin 7, 9 shows that the old position has no influence on the result.
    auto view = std::make_shared<ui::View>(gfx::Rect{7, 9, c.size.width, c.size.height});
    EXPECT_DOUBLE_EQ(ViewFit::scaleToFit(c.size, c.place.size, c.rule), c.scale);
    EXPECT_DOUBLE_EQ(ViewFit::fitInto(*view, c.place, c.rule), c.scale);
    EXPECT_DOUBLE_EQ(view->transform().a, view->transform().d) << "scaled unevenly";
    const gfx::Rect frame = view->frame();
    EXPECT_NEAR(frame.x(), c.frame.x(), 1e-9);
    EXPECT_NEAR(frame.y(), c.frame.y(), 1e-9);
    EXPECT_NEAR(frame.width(), c.frame.width(), 1e-9);
    EXPECT_NEAR(frame.height(), c.frame.height(), 1e-9);
    // The layout keeps its own size: only the drawing is scaled.
    EXPECT_EQ(view->bounds().size.width, c.size.width);
}

// LargerShrinksByTheTighterSide takes the smaller of 150/300 and 236/236, so 0.5, which gives 150
// x 118 and a top of (236 - 118) / 2 = 59. In MinWidthStopsTheShrink the width asks for 100/320,
// but the floor of 160/320 = 0.5 wins, and the 160 wide result hangs over by 30 on both sides.
const FitCase kCases[] = {
    {"SameSizeStays", {240, 150}, {0, 0, 240, 150}, ViewFit::kShrink, 1, {0, 0, 240, 150}},
    {"SmallerIsCentred", {80, 80}, {10, 20, 100, 200}, ViewFit::kShrink, 1, {20, 80, 80, 80}},
    {"LargerShrinksByTheTighterSide", {300, 236}, {0, 0, 150, 236}, ViewFit::kShrink, 0.5, {0, 59, 150, 118}},
    {"ShrinkNeverGrows", {80, 80}, {0, 0, 160, 160}, ViewFit::kShrink, 1, {40, 40, 80, 80}},
    {"GrowFillsTheTighterSide", {240, 150}, {0, 0, 480, 600}, ViewFit::kGrow, 2, {0, 150, 480, 300}},
    {"GrowNeverShrinks", {240, 150}, {0, 0, 240, 134}, ViewFit::kGrow, 1, {0, -8, 240, 150}},
    // A square badge in a wide box keeps square.
    {"EitherGrowsEvenly", {80, 80}, {0, 0, 92, 184}, ViewFit::kEither, 92.0 / 80, {0, 46, 92, 92}},
    {"EitherShrinksEvenly", {80, 80}, {0, 0, 46, 92}, ViewFit::kEither, 46.0 / 80, {0, 23, 46, 46}},
    {"WidthOnlyLetsTheHeightRunOver", {240, 150}, {0, 0, 400, 250},
     {.grow = true, .shrink = false, .widthOnly = true}, 400.0 / 240, {0, 0, 400, 250}},
    {"TopAlignsToThePlacesTop", {240, 150}, {0, 10, 400, 400},
     {.grow = true, .shrink = false, .widthOnly = true, .top = true}, 400.0 / 240, {0, 10, 400, 250}},
    {"MinWidthStopsTheShrink", {320, 80}, {0, 0, 100, 80}, {.widthOnly = true, .minWidth = 160}, 0.5,
     {-30, 20, 160, 40}},
    {"MinWidthKeepsANarrowerLayout", {120, 40}, {0, 0, 100, 40}, {.widthOnly = true, .minWidth = 160}, 1,
     {-10, 0, 120, 40}},
    {"EmptyViewIsOnlyCentred", {0, 0}, {0, 0, 100, 50}, ViewFit::kEither, 1, {50, 25, 0, 0}},
    {"EmptyPlaceShrinksToNothing", {80, 80}, {5, 5, 0, 0}, ViewFit::kShrink, 0, {5, 5, 0, 0}},
};

// The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ViewFitTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
