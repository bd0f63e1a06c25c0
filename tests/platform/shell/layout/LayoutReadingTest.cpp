#include "platform/gfx/Image.h"
#include "platform/shell/layout/LayoutCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "tests/platform/shell/layout/LayoutCheckFixture.h"

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

// A picture see-through everywhere but `shape` (pixels), painted `colour`
// there: a figure cut out of its art. An empty shape paints the whole.
gfx::ImageRef art(int width, int height, Rgb colour, gfx::Rect shape = {})
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    if (shape.width() > 0)
        cairo_rectangle(cr, shape.x(), shape.y(), shape.width(), shape.height());
    else
        cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    return gfx::Image::adoptSurface(surface);
}

constexpr Rgb kLightGreen{0.72, 0.86, 0.62};
constexpr Rgb kSkin{0.93, 0.76, 0.55};
constexpr Rgb kNightPitch{0.05, 0.18, 0.12};

} // namespace

class LayoutReadingTest : public LayoutCheckTest {
protected:
    // Each case on a screen of its own.
    void freshScreen()
    {
        root = ui::View::make({0, 0, 320, 480});
        root->setBackgroundColor(gfx::Color::fromHex("#0b1f3a").value());
    }
};

// A price shown on a greyed-out button is there to be read: its title is
// judged as any other, and grey on the light face of its picture is lost
// on it even where the mean colour of the face would let it pass.
TEST_F(LayoutReadingTest, AGreyedOutButtonsTitleIsReadOnItsFace)
{
    struct Case {
        const char* title;
        std::vector<std::string> found;
    };
    for (const Case& c : {Case{"#aab4c2", {"Button[0]/Label[1]"}}, Case{"#0b1a2c", {}}}) {
        SCOPED_TRACE(c.title);
        freshScreen();
        auto price = button(root, {200, 100, 90, 30});
        price->setBackgroundImage(art(90, 30, kLightGreen), ui::ControlState::Normal);
        price->setTitle("140 escudos", ui::ControlState::Disabled);
        price->setTitleColor(gfx::Color::fromHex(c.title).value(), ui::ControlState::Disabled);
        price->setEnabled(false);
        price->layoutIfNeeded();
        EXPECT_EQ(textFaults("contrast"), c.found);
    }
}

// A presenter cut out of his art stands over the screen's full-screen
// backdrop: a text on his face reads against the face (under a few of its
// letters too), one beside him against the backdrop his art lets through.
TEST_F(LayoutReadingTest, ATextReadsAgainstAFigureAndTheBackdropItsArtLetsThrough)
{
    struct Case {
        const char* where;
        Rgb backdrop;
        gfx::Rect text;
        std::vector<std::string> found;
    };
    for (const Case& c : {Case{"on his chin", kNightPitch, {10, 300, 140, 24}, {"View[2]/Label[0]"}},
                          Case{"his chin under half of it", kNightPitch, {60, 300, 170, 24}, {"View[2]/Label[0]"}},
                          Case{"beside him, on the night pitch", kNightPitch, {190, 300, 120, 24}, {}},
                          Case{"beside him, on a sunlit pitch", kLightGreen, {190, 300, 120, 24}, {"View[2]/Label[0]"}}}) {
        SCOPED_TRACE(c.where);
        freshScreen();
        auto backdrop = ui::ImageView::make({0, 0, 320, 480});
        backdrop->setImage(art(320, 480, c.backdrop));
        root->addSubview(backdrop);
        auto presenter = ui::ImageView::make({0, 0, 320, 480});
        presenter->setImage(art(320, 480, kSkin, {0, 200, 170, 280}));
        root->addSubview(presenter);
        auto promotion = ui::View::make({0, 0, 320, 480});
        root->addSubview(promotion);
        auto countdown = label(promotion, c.text, "01h 59m 56s", "#f2b632");
        countdown->setTextAlignment(gfx::TextAlignment::Center);
        EXPECT_EQ(textFaults("contrast"), c.found);
    }
}

// A caption its insets push against one side of a bordered face touches
// the border though the face is wide enough for it; one kept clear of the
// border by a margin reads as laid out.
TEST_F(LayoutReadingTest, ACaptionTouchingItsButtonsBorderDoesNotFit)
{
    struct Case {
        double leftInset;
        std::vector<std::string> found;
    };
    for (const Case& c : {Case{-60, {"Button[0]/Label[1]"}}, Case{-20, {}}}) {
        SCOPED_TRACE(c.leftInset);
        freshScreen();
        auto entry = button(root, {60, 100, 198, 45});
        entry->setBackgroundColor(gfx::Color::fromHex("#14331f").value());
        entry->layer()->setBorderWidth(1);
        entry->setTitle("ALINEACIÓN");
        entry->setTitleColor(gfx::Color::whiteColor());
        entry->setTitleEdgeInsets({0, c.leftInset, 0, 0});
        entry->layoutIfNeeded();
        EXPECT_EQ(textFaults("text-fits"), c.found);
    }
}
