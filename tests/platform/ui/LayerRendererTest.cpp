/*
 * Renders a small window to an image and probes single pixels against expected colours. Tests
 * build views with add(), then call render(), which gives a picture of that moment: after a later
 * change or a step of the clock it has to be called again. Probes sit just inside or outside an
 * edge, so moving a frame means working out its probes anew.
 */
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <numbers>

using namespace ui;

namespace {

::testing::AssertionResult near(const gfx::Color& actual, const gfx::Color& expected, double tolerance = 3 / 255.0)
{
    // Channels run from 0 to 1, so the default tolerance is three levels of 255; alpha is compared
    // too.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got rgba(" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected rgba(" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

const gfx::Color kWhite = gfx::Color::whiteColor();
const gfx::Color kRed = gfx::Color::red();
const gfx::Color kBlue = gfx::Color::blue();

// A 100x100 window, white, at scale 1: one pixel per point.
class LayerRendererTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 100, 100});

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->setBackgroundColor(kWhite);
        window->makeKeyAndVisible();
    }
    // The frame is in the parent's coordinates, the window's when no parent is given. Later views
    // are drawn over earlier siblings.
    std::shared_ptr<View> add(const gfx::Rect& frame, gfx::Color color, std::shared_ptr<View> parent = nullptr)
    {
        auto v = View::make(frame);
        v->setBackgroundColor(color);
        (parent ? parent : window)->addSubview(v);
        return v;
    }
    gfx::ImageRef render() { return LayerRenderer::render(*window, 1); }
};

TEST_F(LayerRendererTest, DrawsViewsWhereTheyAreAndSkipsHiddenOnes)
{
    add({10, 10, 20, 20}, kRed);
    auto hidden = add({50, 50, 20, 20}, kBlue);
    hidden->setHidden(true);
    auto image = render();
    ASSERT_EQ(image->pixelWidth(), 100);
    EXPECT_TRUE(near(image->pixelAt(10, 10), kRed));
    // The frame spans 10 up to but not including 30, so 29 is its last pixel and 30 is already
    // background.
    EXPECT_TRUE(near(image->pixelAt(29, 29), kRed));
    EXPECT_TRUE(near(image->pixelAt(30, 30), kWhite));
    EXPECT_TRUE(near(image->pixelAt(60, 60), kWhite));
}

TEST_F(LayerRendererTest, HalfTransparentViewsBlendOnceOverWhatIsBelow)
{
    auto half = add({10, 10, 40, 40}, kRed);
    // The alpha applies to parent and child as one picture. Where blue covers red, half blue over
    // white gives (0.5, 0.5, 1); blending each view by itself would give (0.5, 0.25, 0.75).
    half->setAlpha(0.5);
    // A child overlapping its parent must not show the parent through it.
    add({0, 0, 20, 20}, kBlue, half);
    auto image = render();
    EXPECT_TRUE(near(image->pixelAt(40, 40), gfx::Color::rgba(1, 0.5, 0.5), 2 / 255.0 + 0.01));
    EXPECT_TRUE(near(image->pixelAt(15, 15), gfx::Color::rgba(0.5, 0.5, 1), 2 / 255.0 + 0.01));
}

TEST_F(LayerRendererTest, RotatedViewsTurnAboutTheirCentre)
{
    auto bar = add({30, 45, 40, 10}, kRed); // centre (50, 50)
    // The bar covered x 30 to 70 and y 45 to 55; a quarter turn about (50, 50) swaps the two
    // ranges.
    bar->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2));
    auto image = render();
    EXPECT_TRUE(near(image->pixelAt(50, 33), kRed));   // now vertical
    EXPECT_TRUE(near(image->pixelAt(33, 50), kWhite)); // no longer horizontal
}

TEST_F(LayerRendererTest, ClipsToBoundsAndRoundedCorners)
{
    auto clip = add({10, 10, 30, 30}, kWhite);
    clip->setClipsToBounds(true);
    // Unclipped, this child would reach from 10 to 90 both ways and colour the probes at (45, 45)
    // and (10, 60).
    add({0, 0, 80, 80}, kBlue, clip);
    auto free = add({50, 10, 30, 30}, kWhite);
    // Covers x 50 to 95 and y 10 to 55, past its parent's edges at 80 and 40.
    add({0, 0, 45, 45}, kBlue, free);
    auto rounded = add({10, 60, 30, 30}, kRed);
    rounded->layer()->setCornerRadius(10);
    rounded->setClipsToBounds(true);

    auto image = render();
    EXPECT_TRUE(near(image->pixelAt(20, 20), kBlue));
    EXPECT_TRUE(near(image->pixelAt(45, 45), kWhite)); // cut off at the parent's edge
    EXPECT_TRUE(near(image->pixelAt(90, 50), kBlue));  // not clipped: overhangs
    // The pixel's centre lies about 13.4 from the corner circle's centre at (20, 70), beyond the
    // radius of 10.
    EXPECT_TRUE(near(image->pixelAt(10, 60), kWhite)); // the rounded corner
    EXPECT_TRUE(near(image->pixelAt(25, 75), kRed));
}

TEST_F(LayerRendererTest, ShowsAnimationsAsOfTheClock)
{
    auto v = add({0, 0, 50, 50}, kRed);
    View::animate(1.0, 0, AnimationOptions::CurveLinear, [&] { v->setCenter({75, 75}); });
    EXPECT_TRUE(window->needsDisplay(base::now()));
    // The 50x50 view now covers 25 to 75 both ways, so the probes at 26 and 74 lie just inside
    // opposite corners.
    advance(0.5); // centre half way from (25, 25) to (75, 75)
    auto image = render();
    EXPECT_TRUE(near(image->pixelAt(26, 26), kRed));
    EXPECT_TRUE(near(image->pixelAt(74, 74), kRed));
    EXPECT_TRUE(near(image->pixelAt(10, 10), kWhite));
    // 1.5 s in all, past the 1 s duration: the view rests at 50 to 100.
    advance(1.0);
    image = render();
    EXPECT_TRUE(near(image->pixelAt(10, 10), kWhite));
    EXPECT_TRUE(near(image->pixelAt(90, 90), kRed));
    EXPECT_FALSE(window->needsDisplay(base::now())); // nothing moves any more
}

TEST_F(LayerRendererTest, DrawsTextGradientsAndPlaceholdersForMissingImages)
{
    auto label = Label::make({0, 0, 100, 30});
    label->setText("WWWWWWWW");
    label->setFont(gfx::Font::boldSystemFont(20));
    window->addSubview(label);
    auto gradient = GradientLayer::layer();
    gradient->setFrame({0, 40, 100, 20});
    gradient->setColors({kBlue, kRed});
    window->layer()->addSublayer(gradient);
    auto missing = ImageView::make({0, 70, 100, 30});
    missing->setImageNamed("definitely_not_a_resource.png");
    window->addSubview(missing);

    auto image = render();
    int dark = 0;
    // Counts dark pixels in the label's rows instead of probing fixed ones, so the test does not
    // depend on the exact shape of the glyphs.
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 30; ++y)
            dark += image->pixelAt(x, y).r < 0.5;
    EXPECT_GT(dark, 50);
    // The wider tolerance allows for the ramp: the centre of the first of 20 rows is already 0.025
    // of the way to red, more than three levels of 255.
    EXPECT_TRUE(near(image->pixelAt(50, 40), kBlue, 0.1));
    EXPECT_TRUE(near(image->pixelAt(50, 59), kRed, 0.1));
    EXPECT_FALSE(near(image->pixelAt(1, 71), kWhite)); // a placeholder, drawn
}

TEST_F(LayerRendererTest, MaskLayersLetThroughOnlyWhereOpaque)
{
    auto v = add({0, 0, 100, 100}, kRed);
    auto mask = Layer::layer();
    mask->setFrame({0, 0, 50, 100});
    // Only the mask's opacity counts, not its colour: the view stays red under a black mask and
    // vanishes where the mask does not reach.
    mask->setBackgroundColor(gfx::Color::black());
    v->layer()->setMask(mask);
    auto image = render();
    EXPECT_TRUE(near(image->pixelAt(25, 50), kRed));
    EXPECT_TRUE(near(image->pixelAt(75, 50), kWhite));
}

TEST_F(LayerRendererTest, SnapshotsAndScaledRendersHaveThePixelSizeAsked)
{
    auto v = add({10, 10, 20, 10}, kRed);
    // 20x10 points at scale 2 make 40x20 pixels, and pixel (0, 0) is the view's own corner, not
    // the window's.
    auto snapshot = v->snapshot(2);
    ASSERT_EQ(snapshot->pixelWidth(), 40);
    EXPECT_EQ(snapshot->pixelHeight(), 20);
    EXPECT_TRUE(near(snapshot->pixelAt(0, 0), kRed));
    auto scaled = LayerRenderer::render(*window, 2);
    EXPECT_EQ(scaled->pixelWidth(), 200);
    // At scale 2 the view's corner at 10 points falls on pixel 20, so 21 is just inside.
    EXPECT_TRUE(near(scaled->pixelAt(21, 21), kRed));
}

} // namespace
