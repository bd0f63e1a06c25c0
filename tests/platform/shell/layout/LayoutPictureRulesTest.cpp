#include "platform/device/Screen.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/platform/shell/layout/LayoutCheckFixture.h"

#include <string>
#include <vector>

namespace {

// A picture laid out at more than one and a half times its art's size shows
// its pixels: the newspaper's 80-pt picture fitted into 240 x 200. At one and
// a half times, drawn smaller, stretched on purpose (cap insets) or stretched
// one way only (the "stretched" rule's), it is not blown up; nor is art whose
// pixels cover the size on this screen (the phone's 2x rendering drawn at
// twice its size on a tablet at scale 1), nor one a pulse turns, whose box
// grows while the picture does not. Art that is not square is measured each
// way: a wide banner by its height as well as its width, a tall picture too.
TEST_F(LayoutCheckTest, APictureDrawnFarLargerThanItsArtIsBlownUp)
{
    struct Case {
        const char* name;
        gfx::Size art;
        gfx::Rect frame;
        gfx::ContentMode mode;
        bool resizable;
        std::vector<std::string> found;
        double artScale = 1;    // pixels per point of the art
        double screenScale = 2; // pixels per point of the screen
        double turn = 0;        // radians a pulse turns it by
    };
    const Case cases[] = {
        {"fitted at 2.5 times", {80, 80}, {20, 8, 240, 200}, gfx::ContentMode::ScaleAspectFit, false, {"ImageView[0]"}},
        {"filled at twice", {80, 80}, {20, 8, 160, 160}, gfx::ContentMode::ScaleToFill, false, {"ImageView[0]"}},
        {"at one and a half times", {80, 80}, {20, 8, 120, 120}, gfx::ContentMode::ScaleAspectFit, false, {}},
        {"smaller", {160, 160}, {20, 8, 80, 80}, gfx::ContentMode::ScaleAspectFit, false, {}},
        {"made resizable", {20, 20}, {20, 8, 280, 60}, gfx::ContentMode::ScaleToFill, true, {}},
        {"a band stretched along", {10, 44}, {20, 8, 280, 44}, gfx::ContentMode::ScaleToFill, false, {}},
        {"the 2x rendering at twice on a tablet at scale 1", {80, 80}, {20, 8, 160, 160},
         gfx::ContentMode::ScaleToFill, false, {}, 2, 1},
        {"the 2x rendering at twice on a phone at scale 2", {80, 80}, {20, 8, 160, 160},
         gfx::ContentMode::ScaleToFill, false, {"ImageView[0]"}, 2, 2},
        {"turned by a pulse, its box larger than it", {40, 40}, {20, 8, 60, 60}, gfx::ContentMode::ScaleToFill,
         false, {}, 1, 2, 0.785},
        {"a wide 2x banner at three times on a sharp screen", {300, 120}, {20, 8, 900, 360},
         gfx::ContentMode::ScaleToFill, false, {"ImageView[0]"}, 2, 2},
        {"a wide 2x banner at one and a half times on a tablet at scale 1", {300, 120}, {20, 8, 900, 360},
         gfx::ContentMode::ScaleToFill, false, {}, 2, 1},
        {"a tall picture at its size", {40, 200}, {20, 8, 40, 200}, gfx::ContentMode::ScaleAspectFit, false, {}},
        {"a tall picture fitted at twice its size", {40, 120}, {20, 8, 80, 240}, gfx::ContentMode::ScaleAspectFit,
         false, {"ImageView[0]"}},
    };
    const device::Screen before = device::Screen::main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        device::Screen::setMain(device::Screen(root->bounds().width(), root->bounds().height(), c.screenScale));
        auto art = gfx::Image::blank(int(c.art.width * c.artScale), int(c.art.height * c.artScale), c.artScale);
        if (c.resizable)
            art = art->resizableImage({8, 8, 8, 8});
        auto picture = ui::ImageView::make(c.frame);
        picture->setImage(art);
        picture->setContentMode(c.mode);
        picture->setTransform(gfx::AffineTransform::rotation(c.turn));
        root->addSubview(picture);
        EXPECT_EQ(textFaults("blown-up"), c.found);
    }
    device::Screen::setMain(before);
}

// The match result's reward row: two items laid out alike, the cash amount
// with its icon and the experience with its star; the cash icon drawn at the
// phone's 24 pt beside a 50-pt star is drawn from the wrong art. Icons of one
// size, a crest beside a small icon in boxes of other sizes, and items one
// above the other are not.
TEST_F(LayoutCheckTest, AnIconAtAThirdOfItsNeighboursInARowOfItemsIsSmall)
{
    struct Case {
        const char* name;
        double firstIcon, secondIcon;
        gfx::Rect first, second; // the two items
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"the cash icon at a phone's size", 24, 50, {60, 4, 220, 60}, {320, 4, 220, 60},
         {"View[0]/Button[0]/ImageView[0]"}},
        {"icons of one size", 44, 50, {60, 4, 220, 60}, {320, 4, 220, 60}, {}},
        {"a crest beside a small icon", 16, 44, {4, 8, 44, 44}, {178, 25, 16, 16}, {}},
        {"items one above the other", 24, 50, {60, 4, 220, 60}, {60, 80, 220, 60}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        root->setFrame({0, 0, 600, 400});
        auto row = ui::View::make({0, 252, 600, 68});
        root->addSubview(row);
        for (auto [frame, side] : {std::pair{c.first, c.firstIcon}, std::pair{c.second, c.secondIcon}}) {
            auto item = button(row, frame);
            item->setImage(gfx::Image::blank(int(side), int(side)));
            item->setTitle("+15");
        }
        EXPECT_EQ(textFaults("small-icon"), c.found);
    }
}

} // namespace
