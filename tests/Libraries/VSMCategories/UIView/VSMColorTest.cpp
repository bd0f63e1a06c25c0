/*
 * Exercises the view colouring helpers on views built in memory and reads the result back from the
 * view or its layers. One helper puts a gradient beneath the existing sublayers and sets the
 * view's alpha. Another builds a separate flat-coloured view whose mask is a snapshot of the
 * source.
 */
#include "Libraries/VSMCategories/UIView/VSMColor.h"

#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using namespace VSMColor;

class VSMColorTest : public MainLoopTest {};

TEST_F(VSMColorTest, GradientIsTheLowestSublayer)
{
    auto view = ui::View::make({10, 10, 120, 80});
    // A subview goes in first, so there is already a sublayer for the gradient to be placed below.
    view->addSubview(ui::View::make({0, 0, 5, 5}));
    vsm_gradientWithColor(*view, gfx::Color::red(), 0.6);
    ASSERT_FALSE(view->layer()->sublayers().empty());
    auto gradient = std::dynamic_pointer_cast<ui::GradientLayer>(view->layer()->sublayers().front());
    ASSERT_TRUE(gradient);
    // The gradient covers the view in its own coordinates, so the origin is 0,0 although the view
    // sits at 10,10.
    EXPECT_EQ(gradient->frame(), gfx::Rect(0, 0, 120, 80));
    EXPECT_EQ(gradient->colors(), (std::vector<gfx::Color>{gfx::Color::clear(), gfx::Color::red()}));
    EXPECT_DOUBLE_EQ(view->alpha(), 0.6);
}

TEST_F(VSMColorTest, NegativeAlphaLeavesTheViewTransparent)
{
    auto view = ui::View::make({0, 0, 10, 10});
    vsm_gradientWithColor(*view, gfx::Color::blue(), -0.5);
    EXPECT_EQ(view->alpha(), 0);
}

TEST_F(VSMColorTest, SilhouetteHasTheFixedColourAndAMaskOfTheSnapshot)
{
    auto view = ui::View::make({7, 8, 60, 30});
    auto label = ui::Label::make({0, 0, 60, 30});
    label->setText("12");
    view->addSubview(label);

    auto silhouette = vsm_colorizedViewWithoutMultiplyWithColor(*view, gfx::Color::blue());
    ASSERT_TRUE(silhouette);
    EXPECT_EQ(silhouette->frame(), view->frame());
    EXPECT_TRUE(silhouette->clipsToBounds());
    // Blue was passed in, yet the background is this fixed colour: the argument does not decide
    // it.
    EXPECT_EQ(silhouette->backgroundColor(), gfx::Color::rgb255(42, 162, 104));
    auto mask = silhouette->layer()->mask();
    ASSERT_TRUE(mask);
    ASSERT_TRUE(mask->contents());
    EXPECT_EQ(mask->contents()->size(), gfx::Size({60, 30}));
    EXPECT_EQ(mask->frame(), gfx::Rect(0, 0, 60, 30));

    auto snapshot = vsm_contentsForTransparentView(*view);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->size(), gfx::Size({60, 30}));
}

} // namespace
