#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <cmath>

using namespace ui;

namespace {

class ImageViewAnimationTest : public MainLoopTest {
protected:
    std::vector<gfx::ImageRef> frames{gfx::Image::blank(1, 1), gfx::Image::blank(2, 2), gfx::Image::blank(3, 3)};
    std::shared_ptr<ImageView> view = ImageView::make({0, 0, 10, 10});
    gfx::ImageRef still = gfx::Image::blank(4, 4);
    const gfx::Image* shown() const { return view->layer()->contents().get(); }
};

TEST_F(ImageViewAnimationTest, PlaysEachFrameForItsShareOfTheDurationThenStops)
{
    view->setImage(still);
    view->setAnimationImages(frames);
    view->setAnimationDuration(0.3); // 0.1 s a frame
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(shown(), frames[0].get());
    advance(0.15);
    EXPECT_EQ(shown(), frames[1].get());
    advance(0.1);
    EXPECT_EQ(shown(), frames[2].get());
    advance(0.1); // second pass
    EXPECT_EQ(shown(), frames[0].get());
    advance(0.3);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(shown(), still.get());
}

TEST_F(ImageViewAnimationTest, ForeverUntilStoppedAndDeadViewsAreNotCalled)
{
    view->setAnimationImages(frames);
    view->setAnimationDuration(0.3);
    view->startAnimating();
    advance(100.05);
    EXPECT_TRUE(view->isAnimating());
    view->stopAnimating();
    EXPECT_EQ(shown(), nullptr);

    view->startAnimating();
    view.reset();
    advance(1); // the pending frame finds no view
}

TEST(LabelTest, SizeToFitMeasuresOneLineOrWrapsWithinTheWidth)
{
    auto label = Label::make({0, 0, 80, 20});
    label->setFont(gfx::Font::systemFont(14));
    label->setText("A rather long line of text for a label");
    label->sizeToFit();
    const gfx::Size oneLine = label->bounds().size;
    EXPECT_GT(oneLine.width, 150);

    label->setFrame({0, 0, 80, 20});
    label->setNumberOfLines(0);
    label->sizeToFit();
    EXPECT_LE(label->bounds().width(), 80);
    EXPECT_GT(label->bounds().height(), 2.5 * oneLine.height);
    EXPECT_FALSE(label->isUserInteractionEnabled());
}

TEST(LabelTest, HighlightedColourAndShrinkingToFit)
{
    auto label = Label::make({0, 0, 60, 20});
    label->setText("Wide wide wide text");
    label->setTextColor(gfx::Color::black());
    label->setHighlightedTextColor(gfx::Color::red());
    label->setHighlighted(true);
    EXPECT_EQ(label->textStyle().color, gfx::Color::red());
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(8);
    EXPECT_LT(label->textStyle().font.size, 17);
    EXPECT_GE(label->textStyle().font.size, 8);
}

// A name far longer than its label (200 characters) shrinks only so far and
// is then cut with an ellipsis: a label with no stated minimum keeps three
// quarters of its size, one with a minimum keeps that.
TEST(LabelTest, ShrinkingStopsAtAReadableSizeAndCutsTheRest)
{
    const std::string name(200, 'W');
    struct Case {
        double minimum;
        double expected;
    };
    for (const Case c : {Case{0, 12}, Case{10, 10}}) {
        auto label = Label::make({0, 0, 120, 20});
        label->setFont(gfx::Font::systemFont(16));
        label->setText(name);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(c.minimum);
        EXPECT_DOUBLE_EQ(label->textStyle().font.size, c.expected) << "minimum " << c.minimum;
        EXPECT_EQ(label->textStyle().lineBreakMode, gfx::LineBreakMode::TruncateTail);
    }
    auto shortName = Label::make({0, 0, 120, 20});
    shortName->setFont(gfx::Font::systemFont(16));
    shortName->setText("Kolvane FC");
    shortName->setAdjustsFontSizeToFitWidth(true);
    EXPECT_DOUBLE_EQ(shortName->textStyle().font.size, 16);
}

// The game's texts carry emoji (a ball, a flame, a lion, a cup, a gift):
// each is drawn in its own colours from the emoji font, not as a box of hex
// digits in the text's colour.
TEST(LabelTest, EmojiAreDrawnInTheirOwnColours)
{
    auto window = std::make_shared<Window>(gfx::Rect{0, 0, 60, 40});
    window->setBackgroundColor(gfx::Color::whiteColor());
    auto label = Label::make({10, 5, 40, 30});
    label->setFont(gfx::Font::systemFont(20));
    label->setTextColor(gfx::Color::blue());
    window->addSubview(label);
    for (const char* emoji : {"\u26BD", "\U0001F525", "\U0001F981", "\U0001F3C6", "\U0001F381"}) {
        SCOPED_TRACE(emoji);
        label->setText(emoji);
        const auto image = LayerRenderer::render(*window, 2);
        // Blue text over white blends to pixels with full blue and equal red
        // and green: any other pixel is the glyph's own colour.
        int ownColour = 0;
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x) {
                const gfx::Color p = image->pixelAt(x, y);
                ownColour += (p.b < 0.8 || std::abs(p.r - p.g) > 0.2) ? 1 : 0;
            }
        EXPECT_GT(ownColour, 100) << "drawn in the text's colour: the emoji font is missing or not reached";
    }
}

// A picture larger than its button (a content-network picture of twice the
// size, a close cross a point too big) is drawn within the button, keeping
// its shape; a smaller one keeps its own size.
TEST(ButtonTest, APictureLargerThanTheButtonShrinksIntoItKeepingItsShape)
{
    struct Case {
        const char* name;
        gfx::Rect frame;
        gfx::Size picture;
        gfx::Rect drawn;
    } cases[] = {
        {"twice the button's height", {282, 76, 34, 30}, {120, 120}, {2, 0, 30, 30}},
        {"a point too big all round", {246, 6, 28, 28}, {30, 30}, {0, 0, 28, 28}},
        {"wider than the button", {0, 0, 140, 34}, {180, 44}, {0.45, 0, 139.09, 34}},
        {"smaller than the button", {0, 0, 44, 44}, {24, 24}, {10, 10, 24, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = Button::make(c.frame);
        button->setImage(gfx::Image::blank(int(c.picture.width), int(c.picture.height)));
        button->layoutIfNeeded();
        const auto& picture = button->imageView();
        const gfx::Rect drawn = gfx::contentRect(picture->contentMode(), picture->image()->size(), picture->frame());
        EXPECT_NEAR(drawn.x(), c.drawn.x(), 0.05);
        EXPECT_NEAR(drawn.y(), c.drawn.y(), 0.05);
        EXPECT_NEAR(drawn.width(), c.drawn.width(), 0.05);
        EXPECT_NEAR(drawn.height(), c.drawn.height(), 0.05);
    }
}

// An interface file says a view stretches its pictures on purpose (a band, a
// bar, a button face) with cap insets; they hold for pictures a screen sets
// later too.
TEST(CapInsetsTest, AFilesCapInsetsMakeEveryPictureTheViewShowsResizable)
{
    auto bar = ImageView::make({0, 0, 118, 8});
    bar->setImage(gfx::Image::blank(12, 8));
    EXPECT_FALSE(bar->image()->isResizable());
    ASSERT_TRUE(bar->setNibProperty("capInsets", Json::array({0, 4, 0, 4})));
    EXPECT_TRUE(bar->image()->isResizable());
    bar->setHighlightedImage(gfx::Image::blank(12, 8));
    EXPECT_EQ(bar->highlightedImage()->capInsets(), (gfx::EdgeInsets{0, 4, 0, 4}));

    auto face = Button::make({0, 0, 240, 64});
    face->setBackgroundImage(gfx::Image::blank(110, 36));
    ASSERT_TRUE(face->setNibProperty("capInsets", Json::array({8, 12, 8, 12})));
    EXPECT_TRUE(face->backgroundImageForState(ControlState::Normal)->isResizable());
    face->setBackgroundImage(gfx::Image::blank(220, 72), ControlState::Selected);
    EXPECT_EQ(face->backgroundImageForState(ControlState::Selected)->capInsets(), (gfx::EdgeInsets{8, 12, 8, 12}));
}

} // namespace
