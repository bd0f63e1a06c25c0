#include "platform/gfx/Image.h"

#include <cairo.h>
#include "platform/gfx/TextLayout.h"
#include "platform/shell/layout/LayoutCheck.h"
#include "platform/shell/layout/LayoutExceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/platform/shell/layout/LayoutCheckFixture.h"

#include <memory>
#include <numbers>
#include <string>
#include <vector>

using shell::LayoutFault;

namespace {

TEST_F(LayoutCheckTest, AReadableReachableScreenHasNoFault)
{
    auto panel = ui::View::make({10, 10, 300, 200});
    root->addSubview(panel);
    auto bid = button(panel, {10, 10, 120, 40});
    bid->setTitle("Pujar");
    bid->setTitleColor(gfx::Color::whiteColor());
    label(panel, {10, 60, 200, 20}, "Botas de oro");
    auto hiddenCover = ui::View::make({0, 0, 320, 480});
    hiddenCover->setHidden(true); // out of play
    root->addSubview(hiddenCover);
    auto strip = ui::ScrollView::make({0, 300, 320, 100});
    root->addSubview(strip);
    button(strip, {400, 10, 100, 40}); // further along the strip: scrolls into view
    auto banner = ui::ImageView::make({0, 410, 320, 60});
    banner->setImage(gfx::Image::blank(320, 60));
    root->addSubview(banner);
    label(root, {228, 430, 120, 20}, "escudos"); // the label reaches past the banner, its text does not
    auto price = label(root, {10, 440, 1, 20}, "2500 escudos"); // shrinks to fit: a little is let be
    price->setAdjustsFontSizeToFitWidth(true);
    price->setFrame({10, 440, gfx::measureText("2500 escudos", price->font()).width * 0.8, 20});
    // A square icon fitted into a wider frame: the number beside it reaches
    // into the frame's empty side, not into the icon.
    auto partners = ui::ImageView::make({4, 150, 26, 16});
    partners->setImage(gfx::Image::blank(40, 40));
    partners->setContentMode(gfx::ContentMode::ScaleAspectFit);
    panel->addSubview(partners);
    label(panel, {0, 148, 12, 20}, "5");
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// One fault of each kind, each as a screen may have it.
TEST_F(LayoutCheckTest, EachFaultAPlayerMeetsIsNamedWithItsView)
{
    // A container that keeps a default size: the lower half of its button
    // takes no touches.
    auto cell = ui::View::make({0, 0, 320, 44});
    root->addSubview(cell);
    button(cell, {10, 20, 100, 40});
    // A plain view laid over a button later in the file takes its taps.
    button(root, {4, 215, 110, 80});
    root->addSubview(ui::View::make({4, 215, 110, 80}));
    // A label squeezed to nothing, a text too long, text over its icon.
    label(root, {10, 320, 0, 20}, "Cracks");
    label(root, {10, 350, 40, 20}, "ENTRENAMIENTO");
    auto icon = ui::ImageView::make({10, 380, 30, 30});
    icon->setImage(gfx::Image::blank(30, 30));
    root->addSubview(icon);
    label(root, {0, 385, 100, 20}, "Modificar");
    // Dark grey on the navy background.
    label(root, {150, 440, 100, 20}, "Ronda 7", "#333333");
    // Shrunk to a third of its size, a text no longer reads.
    label(root, {10, 460, 40, 20}, "ENTRENAMIENTO")->setAdjustsFontSizeToFitWidth(true);

    EXPECT_EQ(faults(), (std::vector<std::string>{"outside View[0]/Button[0]", "covered Button[1]",
                                                  "no-width Label[3]", "text-fits Label[4]", "picture Label[6]",
                                                  "contrast Label[7]", "text-fits Label[8]"}));
}

// The challenges' history panel slid over the rivals hides their buttons:
// out of sight until it goes, not covered. Through a see-through panel the
// player still sees the button his tap misses, and so he does beside a panel
// laid over part of it.
TEST_F(LayoutCheckTest, AButtonWhollyUnderAnOpaquePanelIsOutOfSightNotCovered)
{
    struct Case {
        const char* name;
        const char* colour;
        gfx::Rect panel;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"an opaque panel over the list", "#0b1a2c", {0, 100, 320, 300}, {}},
        {"a see-through one", "#0b1a2cf2", {0, 100, 320, 300}, {"covered Button[0]"}},
        {"an opaque one over part of the button", "#0b1a2c", {0, 100, 80, 300}, {"covered Button[0]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        button(root, {10, 110, 100, 40});
        auto panel = ui::View::make(c.panel);
        panel->setBackgroundColor(gfx::Color::fromHex(c.colour).value());
        root->addSubview(panel);
        EXPECT_EQ(faults(), c.found);
    }
}

// Text taller than its label is cut: one line in a label too short for it,
// or a text that wraps to more lines than the label has room for.
TEST_F(LayoutCheckTest, TextTallerThanItsLabelDoesNotFit)
{
    const double line = gfx::measureText("Botas", gfx::Font::systemFont(14)).height;
    label(root, {10, 10, 200, line}, "Botas");
    label(root, {10, 40, 200, line / 2}, "Botas");
    label(root, {10, 80, 100, line * 1.5}, "uno dos tres cuatro cinco seis")->setNumberOfLines(0);
    EXPECT_EQ(faults(), (std::vector<std::string>{"text-fits Label[1]", "text-fits Label[2]"}));
}

// What a screen shows at one moment, not faults of its files: the screen a
// navigation parked beside the one shown, a list's last row scrolled under the
// tab bar, the faint title of a greyed-out button, and a title on the
// button's own picture.
namespace {

// A button's face as its art paints it: light grey, opaque.
gfx::ImageRef lightFace(int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.9, 0.91, 0.94);
    cairo_paint(cr);
    cairo_destroy(cr);
    return gfx::Image::adoptSurface(surface);
}

} // namespace

TEST_F(LayoutCheckTest, ALiveScreenLeavesOutWhatIsOutOfSightOrOutOfPlay)
{
    auto parked = ui::View::make({-320, 0, 320, 480});
    root->addSubview(parked);
    button(parked, {10, 10, 300, 40});
    label(parked, {10, 60, 100, 20}, "Plantilla", "#0b1f3a");

    auto list = ui::ScrollView::make({0, 0, 320, 430});
    root->addSubview(list);
    auto lastRow = button(list, {10, 420, 100, 40});
    auto tabBar = ui::View::make({0, 430, 320, 50});
    tabBar->addGestureRecognizer(ui::TapGestureRecognizer::make([](ui::GestureRecognizer&) {}));
    root->addSubview(tabBar);

    auto greyed = button(root, {10, 100, 120, 40});
    greyed->setTitle("Pujar");
    greyed->setTitleColor(gfx::Color::fromHex("#1a2c47").value());
    greyed->setEnabled(false);
    auto side = ui::ImageView::make({10, 160, 140, 40}); // the player's side of a fixture: marked by a picture
    side->setBackgroundColor(gfx::Color::fromHex("#e6e9ef").value());
    side->setHighlightedImage(gfx::Image::blank(140, 40));
    side->setHighlighted(true);
    root->addSubview(side);
    label(root, {20, 170, 120, 20}, "Kolvane FC");
    auto onPicture = button(root, {150, 100, 120, 40});
    onPicture->setTitle("SUBASTAS");
    onPicture->setTitleColor(gfx::Color::fromHex("#0b1a2c").value());
    onPicture->setBackgroundImage(lightFace(120, 40)); // its face, not the navy, is under the caption

    EXPECT_EQ(faults(shell::LayoutScope::Screen), std::vector<std::string>{});
    // The same views as a file lays them out: the parked screen is checked.
    EXPECT_EQ(faults(), (std::vector<std::string>{"outside View[0]/Button[0]", "contrast View[0]/Label[1]"}));
    // Once scrolled up to the middle of the list, the tab bar no longer
    // covers the row: a row that stays under it is a fault.
    lastRow->setFrame({10, 200, 100, 40});
    tabBar->setFrame({0, 195, 320, 30});
    EXPECT_EQ(faults(shell::LayoutScope::Screen), std::vector<std::string>{"covered ScrollView[1]/Button[0]"});
}

// Out of the window a view is neither seen nor tapped; a control that
// reaches into it is seen there and takes no touch outside its container.
TEST_F(LayoutCheckTest, ALiveScreenLeavesOutViewsOutOfTheWindowButNotAControlReachingIntoIt)
{
    struct Case {
        const char* name;
        gfx::Rect parked;  // a screen parked beside the window ({} for none)
        bool clips;        // the parked screen cuts its subviews off
        gfx::Rect control; // in the parked screen, or in the window
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"wholly left of the window", {}, false, {-330, 10, 100, 40}, {}},
        {"wholly below the window", {}, false, {10, 490, 100, 40}, {}},
        {"partly left of the window", {}, false, {-50, 10, 100, 40}, {"outside Button[0]"}},
        {"partly below the window", {}, false, {10, 460, 100, 40}, {"outside Button[0]"}},
        {"within the parked screen", {-320, 0, 320, 480}, false, {10, 10, 300, 40}, {}},
        {"from the parked screen into the window", {-320, 0, 320, 480}, false, {250, 10, 150, 40},
         {"outside View[0]/Button[0]"}},
        {"cut off at the parked screen's edge", {-320, 0, 320, 480}, true, {250, 10, 150, 40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = ui::View::make({0, 0, 320, 480});
        root->setBackgroundColor(gfx::Color::fromHex("#0b1f3a").value());
        std::shared_ptr<ui::View> holder = root;
        if (!c.parked.isEmpty()) {
            holder = ui::View::make(c.parked);
            holder->setClipsToBounds(c.clips);
            root->addSubview(holder);
        }
        button(holder, c.control);
        EXPECT_EQ(faults(shell::LayoutScope::Screen), c.faults);
    }
}

TEST_F(LayoutCheckTest, ContrastFollowsTheWebRatioAndTheListLetsNamedFaultsStand)
{
    EXPECT_NEAR(shell::contrastRatio(1.0, 0.0), 21.0, 1e-9);
    EXPECT_NEAR(shell::contrastRatio(0.2, 0.2), 1.0, 1e-9);

    std::vector<std::string> problems;
    auto list = shell::LayoutExceptions::parse("# fixed by the design\n"
                                               "Home phone covered Button[1] -- the offer lies under the banner\n"
                                               "Home * contrast Label[7] -- the round's shade\n"
                                               "Home tablet outside Button[2] -- never met\n"
                                               "broken line\n",
                                               problems);
    EXPECT_EQ(problems, std::vector<std::string>{"line 5: no \" -- REASON\""});
    EXPECT_TRUE(list.find("Home", "phone", LayoutFault{"covered", "Button[1]", ""}));
    EXPECT_FALSE(list.find("Home", "tablet", LayoutFault{"covered", "Button[1]", ""}));
    EXPECT_TRUE(list.find("Home", "tablet", LayoutFault{"contrast", "Label[7]", ""}));
    auto stale = list.unused();
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0]->line, 4);
}

// A screen opened over the whole window takes every touch until it closes:
// the buttons under it are out of play, not covered; its own faults count.
TEST_F(LayoutCheckTest, AScreenOverTheWholeWindowPutsWhatIsUnderItOutOfPlay)
{
    button(root, {10, 10, 120, 40});
    auto overlay = ui::View::make({0, 0, 320, 480});
    overlay->addGestureRecognizer(ui::TapGestureRecognizer::make([](ui::GestureRecognizer&) {}));
    root->addSubview(overlay);
    label(overlay, {10, 100, 40, 20}, "ENTRENAMIENTO");

    EXPECT_EQ(faults(shell::LayoutScope::Screen), std::vector<std::string>{"text-fits View[1]/Label[0]"});
    EXPECT_EQ(faults(), (std::vector<std::string>{"covered Button[0]", "text-fits View[1]/Label[0]"}));
    overlay->setFrame({0, 240, 320, 240}); // a panel over half the window
    EXPECT_EQ(faults(shell::LayoutScope::Screen),
              (std::vector<std::string>{"text-fits View[1]/Label[0]"})); // the button is clear of it
}

// A picture keeps its art's shape unless it is fitted, or stretches on
// purpose (cap insets): the league's match panel (art 300x60 in a 300x140
// frame), the tablet header's club crest (a square crest in a 105.6x66
// button) and the selected tab's picture drawn 2.4 times wider.
TEST_F(LayoutCheckTest, APictureDrawnAtOtherProportionsThanItsArtIsStretched)
{
    struct Case {
        const char* name;
        gfx::Size art;
        gfx::Rect frame;
        gfx::ContentMode mode;
        bool caps;
        bool button; // a button's background picture
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"panel art in a taller panel", {300, 60}, {10, 62, 300, 140}, gfx::ContentMode::ScaleToFill, false, false,
         {"stretched ImageView[0]"}},
        {"the same fitted into it", {300, 60}, {10, 62, 300, 140}, gfx::ContentMode::ScaleAspectFit, false, false, {}},
        {"a band with cap insets", {12, 8}, {52, 36, 118, 8}, gfx::ContentMode::ScaleToFill, true, false, {}},
        {"a crest twice its size: its shape kept, its pixels shown", {40, 40}, {10, 10, 80, 80},
         gfx::ContentMode::ScaleToFill, false, false, {"blown-up ImageView[0]"}},
        {"a square crest as a wide button's face", {40, 40}, {9.6, 12, 105.6, 66}, gfx::ContentMode::ScaleToFill, false,
         true, {"stretched Button[0]"}},
        {"a tab picture across a wide tab", {64, 49}, {0, 0, 153.6, 49}, gfx::ContentMode::ScaleToFill, false, true,
         {"stretched Button[0]"}},
        {"a button face with cap insets", {110, 36}, {10, 10, 240, 64}, gfx::ContentMode::ScaleToFill, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = ui::View::make({0, 0, 320, 480});
        auto art = gfx::Image::blank(int(c.art.width), int(c.art.height));
        if (c.button) {
            auto b = button(root, c.frame);
            if (c.caps)
                b->setBackgroundCapInsets({4, 8, 4, 8});
            b->setBackgroundImage(art);
        } else {
            auto picture = ui::ImageView::make(c.frame);
            picture->setContentMode(c.mode);
            if (c.caps)
                picture->setCapInsets({0, 4, 0, 4});
            picture->setImage(art);
            root->addSubview(picture);
        }
        EXPECT_EQ(faults(), c.faults);
    }
}

// A live screen a script checks without "all" is held to the first rules
// only: the later ones report nothing there.
TEST_F(LayoutCheckTest, TheFirstRulesLeaveTheLaterOnesOut)
{
    auto panel = ui::ImageView::make({10, 62, 300, 140});
    panel->setImage(gfx::Image::blank(300, 60));
    root->addSubview(panel);
    EXPECT_TRUE(shell::checkLayout(*root, shell::LayoutScope::Screen, shell::LayoutRules::First).empty());
    EXPECT_EQ(faults(shell::LayoutScope::Screen), std::vector<std::string>{"stretched ImageView[0]"});
}

// What is drawn must be seen whole: the challenge history's count badge at
// y = -5 above the screen's top, a 120-pt picture on a 34x30 button, a
// card's numbers under the edge of a container that cuts them off. A
// backdrop larger than its container is cropped on purpose, and a list's
// rows scroll into sight.
TEST_F(LayoutCheckTest, TextOrAPictureCutByTheScreenOrItsContainerIsCut)
{
    auto header = ui::View::make({0, 0, 320, 44});
    root->addSubview(header);
    auto history = button(header, {276, 0, 44, 44});
    auto badge = ui::View::make({32, -5, 15, 15});
    history->addSubview(badge);
    label(badge, {0, 0, 15, 15}, "2")->setFont(gfx::Font::systemFont(9));

    auto card = ui::View::make({10, 100, 100, 60});
    card->setClipsToBounds(true);
    root->addSubview(card);
    label(card, {10, 50, 40, 20}, "22");
    auto backdrop = ui::ImageView::make({0, -20, 100, 100});
    backdrop->setImage(gfx::Image::blank(100, 100));
    card->addSubview(backdrop);

    auto messages = button(root, {282, 76, 34, 30});
    auto picture = ui::ImageView::make({-43, -45, 120, 120});
    picture->setImage(gfx::Image::blank(120, 120));
    messages->addSubview(picture);

    auto list = ui::ScrollView::make({0, 200, 320, 100});
    root->addSubview(list);
    label(list, {10, 90, 100, 20}, "Tomás Reina");

    EXPECT_EQ(faults(shell::LayoutScope::Screen),
              (std::vector<std::string>{"cut View[0]/Button[0]/View[2]/Label[0]", "cut View[1]/Label[0]",
                                        "cut Button[2]/ImageView[2]"}));
    // An interface file has no screen edge: the badge is then only a corner
    // badge reaching past its button.
    EXPECT_EQ(faults(), (std::vector<std::string>{"cut View[1]/Label[0]", "cut Button[2]/ImageView[2]"}));
}

// The tablet line-up's tactic button (120x80) put its caption 100 pt down,
// 50 pt below the button; 50 sets it just under the button, as the phone's.
TEST_F(LayoutCheckTest, AButtonsCaptionAwayFromTheButtonIsApart)
{
    auto tactic = button(root, {100, 110, 120, 80});
    tactic->setTitle("Táctica");
    tactic->titleLabel()->setFont(gfx::Font::systemFont(16));
    tactic->setTitleEdgeInsets({100, 0, 0, 0});
    tactic->layoutIfNeeded();
    EXPECT_EQ(faults(), std::vector<std::string>{"apart Button[0]/Label[1]"});

    tactic->setTitleEdgeInsets({50, 0, 0, 0});
    tactic->layoutIfNeeded();
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A strip laid over a title hides part of it; the same strip below it does
// not. Pictures beside a text are the "picture" check's.
TEST_F(LayoutCheckTest, AViewDrawnOverALabelsTextOverlapsIt)
{
    auto sprints = button(root, {118, 250, 198, 45});
    sprints->setTitle("SPRINTS");
    sprints->titleLabel()->setFont(gfx::Font::systemFont(15));
    auto live = ui::View::make({4, 29, 150, 14});
    live->setBackgroundColor(gfx::Color::fromHex("#d93a3a").value());
    sprints->addSubview(live);
    sprints->layoutIfNeeded();
    EXPECT_EQ(faults(), std::vector<std::string>{"overlap Button[0]/Label[1]"});

    live->setFrame({4, 33, 150, 11});
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A view over the whole of a text's group is no strip across it: opaque, it
// is a page laid over the rest (a message's detail over the list); see-through
// with nothing of its own, it greys the group out (a card that cannot take the
// task). Over part of the group, or holding a strip, it still hides the text.
TEST_F(LayoutCheckTest, APageOrAVeilOverTheWholeGroupIsNoOverlap)
{
    const struct {
        const char* name;
        gfx::Rect frame;
        double alpha;
        bool strip;
        std::vector<std::string> faults;
    } cases[] = {
        {"page", {0, 0, 100, 130}, 1, false, {}},
        {"veil", {0, 0, 100, 130}, 0.4, false, {}},
        {"half-page", {0, 0, 100, 100}, 1, false, {"overlap View[0]/Label[0]"}},
        {"veil-with-strip", {0, 0, 100, 130}, 0.4, true, {"overlap View[0]/Label[0]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = ui::View::make({10, 10, 100, 130});
        card->setBackgroundColor(gfx::Color::fromHex("#1f4e8c").value());
        root->addSubview(card);
        label(card, {10, 86, 80, 14}, "Iker Salvat");
        auto cover = ui::View::make(c.frame);
        cover->setBackgroundColor(gfx::Color::fromHex("#000000").value());
        cover->setAlpha(c.alpha);
        if (c.strip) {
            cover->setBackgroundColor(gfx::Color::clear());
            auto strip = ui::View::make({0, 88, 100, 10});
            strip->setBackgroundColor(gfx::Color::fromHex("#d93a3a").value());
            cover->addSubview(strip);
        }
        card->addSubview(cover);
        std::vector<std::string> found;
        for (const auto& f : faults())
            if (f.starts_with("overlap"))
                found.push_back(f);
        EXPECT_EQ(found, c.faults);
        card->removeFromSuperview();
    }
}

// A gain floats up onto its balance and is gone when it arrives; a confetti
// strip drifts across the screen and out: while an animation carries them
// they rest nowhere. Once still, the same places are faults.
TEST_F(LayoutCheckTest, AViewAnAnimationCarriesIsInPassing)
{
    auto header = ui::View::make({0, 0, 320, 44});
    root->addSubview(header);
    label(header, {46, 14, 60, 16}, "171200");
    auto gain = label(header, {46, 54, 60, 16}, "+20000", "#00c800");
    auto confetti = ui::ImageView::make({-320, 100, 320, 120});
    confetti->setImage(gfx::Image::blank(320, 120));
    root->addSubview(confetti);

    ui::View::beginAnimations("animatedLabel", nullptr);
    ui::View::setAnimationDuration(1.0);
    gain->setFrame({46, 14, 60, 16});
    confetti->setFrame({160, 100, 320, 120});
    ui::View::commitAnimations();
    EXPECT_EQ(faults(shell::LayoutScope::Screen), std::vector<std::string>{});

    advance(1.1);
    EXPECT_EQ(faults(shell::LayoutScope::Screen),
              (std::vector<std::string>{"overlap View[0]/Label[0]", "cut ImageView[1]"}));
}

// The goal list's panel (#0f1b2d at 93 %) over "¡Victoria!": both texts read
// at once. An opaque panel hides it; a translucent panel without text of its
// own, or whose text stands on an opaque card, only dims what is under it.
TEST_F(LayoutCheckTest, ATranslucentPanelHoldingTextOverAnotherTextIsSeeThrough)
{
    auto outcome = ui::View::make({10, 154, 300, 196});
    root->addSubview(outcome);
    auto title = label(outcome, {0, 36, 300, 44}, "¡Victoria!");
    title->setTextAlignment(gfx::TextAlignment::Center);
    auto goals = ui::View::make({10, 152, 300, 200});
    root->addSubview(goals);
    auto row = label(goals, {0, 40, 150, 30}, "23' Óscar Mena");

    const struct {
        const char* name;
        const char* background;
        bool cardUnderText;
        std::vector<std::string> faults;
    } cases[] = {
        {"translucent, its own text over the title", "#0f1b2dee", false, {"see-through View[1]"}},
        {"opaque", "#0f1b2d", false, {}},
        {"translucent, its text on an opaque card", "#00000099", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        goals->setBackgroundColor(gfx::Color::fromHex(c.background).value());
        if (c.cardUnderText) {
            auto card = ui::View::make({0, 0, 300, 200});
            card->setBackgroundColor(gfx::Color::fromHex("#0f1b2d").value());
            card->addSubview(row);
            goals->addSubview(card);
        }
        EXPECT_EQ(faults(), c.faults);
    }
    row->removeFromSuperview();
    goals->setBackgroundColor(gfx::Color::fromHex("#0f1b2dee").value());
    EXPECT_EQ(faults(), std::vector<std::string>{}); // a panel without text of its own
}

// Training's table grows with the screen; laid out for a view 49 pt taller
// than the one it gets, it stops 52 pt above the tab bar over nothing. A
// banner in that strip, or margins as wide all round, are meant.
TEST_F(LayoutCheckTest, AGrowingListThatStopsShortOfItsContainerIsShort)
{
    struct Case {
        const char* name;
        gfx::Rect container;
        gfx::Rect list;
        bool grows;
        bool banner;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"a phone list 52 pt above the tab bar", {0, 0, 320, 431}, {0, 110, 320, 269}, true, false,
         {"short View[0]/TableView[1]"}},
        {"the same over a banner", {0, 0, 320, 431}, {0, 110, 320, 269}, true, true, {}},
        {"down to the tab bar", {0, 0, 320, 431}, {0, 110, 320, 318}, true, false, {}},
        {"a list of fixed height", {0, 0, 320, 431}, {0, 110, 320, 269}, false, false, {}},
        {"a tablet list with even margins", {0, 0, 768, 975}, {84, 216, 600, 675}, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = ui::View::make({0, 0, 768, 1024});
        auto screen = ui::View::make(c.container);
        root->addSubview(screen);
        auto background = ui::ImageView::make(screen->bounds());
        background->setImage(gfx::Image::blank(int(c.container.width()), int(c.container.height())));
        background->setContentMode(gfx::ContentMode::ScaleAspectFill);
        screen->addSubview(background);
        auto table = ui::TableView::make(c.list);
        if (c.grows)
            table->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
        screen->addSubview(table);
        if (c.banner) {
            auto ad = ui::View::make({0, 381, 320, 50});
            ad->setBackgroundColor(gfx::Color::whiteColor());
            screen->addSubview(ad);
        }
        EXPECT_EQ(faults(), c.faults);
    }
}

// A field's text, or its placeholder while empty, fits its box as a label's
// does.
TEST_F(LayoutCheckTest, AFieldsTextMustFitItsBox)
{
    auto field = ui::TextField::make({10, 10, 120, 30});
    field->setFont(gfx::Font::systemFont(14));
    field->setPlaceholder("Escribe aquí el código de tu promoción");
    root->addSubview(field);
    EXPECT_EQ(faults(), std::vector<std::string>{"text-fits TextField[0]"});
    field->setPlaceholder("Código");
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// While it is edited a field scrolls a long entry to keep the caret in
// sight, and the screen lifts it above the keyboard: what that pushes past
// the top is out of play until the keyboard goes. Edited no more, the entry
// no longer fits and the lifted panel is cut.
TEST_F(LayoutCheckTest, WhileAFieldIsEditedItsTextScrollsAndTheScreenLifts)
{
    auto window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto screen = ui::View::make({0, 44, 320, 436});
    screen->setClipsToBounds(true);
    window->addSubview(screen);
    auto lifted = ui::View::make({0, -140, 320, 576});
    screen->addSubview(lifted);
    label(lifted, {20, 130, 120, 20}, "Presupuesto");
    auto field = ui::TextField::make({20, 400, 170, 34});
    field->setFont(gfx::Font::systemFont(14));
    lifted->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("123456789012345678901234567890");

    auto found = [&] {
        std::vector<std::string> lines;
        for (const LayoutFault& f : shell::checkLayout(*window, shell::LayoutScope::Screen))
            if (f.check == "cut" || f.check == "text-fits")
                lines.push_back(f.check + " " + f.path);
        return lines;
    };
    EXPECT_EQ(found(), std::vector<std::string>{});

    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(found(), (std::vector<std::string>{"cut View[0]/View[0]/Label[0]", "text-fits View[0]/View[0]/TextField[1]"}));
}

TEST_F(LayoutCheckTest, AListedPathMayNameAViewWhereverScreensShowIt)
{
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"View[0]/Button[1]", "View[0]/Button[1]", true},
        {"View[0]/Button[1]", "View[0]/Button[2]", false},
        {"View[0]/Button[*]", "View[0]/Button[2]", true},
        {"View[0]/Button[*]", "View[0]/MenuButton[2]", false},
        {"**/KLCustomBadge[*]/Label[0]", "View[0]/FakeTabbar[2]/Button[0]/KLCustomBadge[3]/Label[0]", true},
        {"**/KLCustomBadge[*]/Label[0]", "KLCustomBadge[1]/Label[0]", true},
        {"**/KLCustomBadge[*]/Label[0]", "View[0]/KLCustomBadge[3]/Label[1]", false},
        {"**/Label[0]", "View[0]/Label[0]/View[1]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::LayoutExceptions::pathMatches(c.pattern, c.path), c.matches) << c.pattern << " vs " << c.path;

    std::vector<std::string> problems;
    auto list = shell::LayoutExceptions::parse("live:* * contrast **/KLCustomBadge[*]/Label[0] -- the badge's orange\n",
                                               problems);
    const LayoutFault badge{"contrast", "View[0]/MenuButton[1]/KLCustomBadge[2]/Label[0]", ""};
    EXPECT_TRUE(list.find("live:market", "tablet", badge));
    EXPECT_FALSE(list.find("AuctionViewController", "tablet", badge)); // an interface file is not a live screen
}

// A step names the view as its interface file does, so an entry of the list
// survives views added before it; where siblings share the name, or nothing
// names the view, its index tells it.
TEST_F(LayoutCheckTest, APathNamesEachViewByItsFileNameWhereItIsItsOwn)
{
    auto screen = ui::View::make({0, 0, 320, 480});
    screen->layer()->setName("BankViewController");
    root->addSubview(screen);
    auto plain = ui::View::make({0, 0, 320, 40});
    screen->addSubview(plain);
    auto deposit = button(screen, {10, 50, 100, 40});
    deposit->layer()->setName("btnDeposit");
    auto tabA = button(screen, {10, 100, 40, 40});
    auto tabB = button(screen, {60, 100, 40, 40});
    tabA->layer()->setName("tabTapped");
    tabB->layer()->setName("tabTapped");
    auto count = label(deposit, {0, 0, 20, 20}, "3");
    const std::string countStep = "Label[" + std::to_string(deposit->subviews().size() - 1) + "]";

    EXPECT_EQ(shell::viewPath(*plain, *root), "View[BankViewController]/View[0]");
    EXPECT_EQ(shell::viewPath(*deposit, *root), "View[BankViewController]/Button[btnDeposit]");
    EXPECT_EQ(shell::viewPath(*tabB, *root), "View[BankViewController]/Button[3]");
    EXPECT_EQ(shell::viewPath(*count, *root), "View[BankViewController]/Button[btnDeposit]/" + countStep);
    EXPECT_TRUE(shell::LayoutExceptions::pathMatches("**/Button[*]/" + countStep, shell::viewPath(*count, *root)));
}

// The interface files' check: an entry that names no view, or a view that no
// longer breaks the rule it excuses, is stale on the device it holds for; one
// that lets a fault stand is not, and a live screen's entry is not the files'.
TEST_F(LayoutCheckTest, AnEntryThatLetsNoFaultStandIsStale)
{
    auto screen = ui::View::make({0, 0, 320, 480});
    screen->layer()->setName("Panel");
    root->addSubview(screen);
    button(screen, {10, 10, 100, 40})->layer()->setName("btnUnder");
    button(screen, {0, 0, 200, 100})->layer()->setName("btnOver");
    std::vector<std::string> problems;
    auto list = shell::LayoutExceptions::parse(
        "Panel * covered View[Panel]/Button[btnUnder] -- lets the fault stand\n"
        "Panel * covered View[Panel]/Button[btnGone] -- names no view\n"
        "Panel phone covered View[Panel]/Button[btnOver] -- the view is there, but not covered\n"
        "Panel tablet outside View[Panel]/Button[btnOver] -- another device\n"
        "live:panel * covered View[Panel]/Button[btnOver] -- a live screen's\n",
        problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(faults(), std::vector<std::string>{"covered View[Panel]/Button[btnUnder]"});
    for (const auto& fault : shell::checkLayout(*root))
        EXPECT_TRUE(list.find("Panel", "phone", fault));
    std::vector<std::string> stale;
    for (const auto* entry : list.stale("phone", [](const std::string& where) { return !where.starts_with("live:"); }))
        stale.push_back(shell::LayoutExceptions::describe(*entry));
    EXPECT_EQ(stale, (std::vector<std::string>{"line 2 (Panel * covered View[Panel]/Button[btnGone])",
                                               "line 3 (Panel phone covered View[Panel]/Button[btnOver])"}));
}

} // namespace

namespace {

// A row's art as a club's pictures draw it: navy, with a light icon at
// `icon` (pixels) when it is not empty.
gfx::ImageRef rowArt(int width, int height, gfx::Rect icon = {})
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0x1e / 255.0, 0x32 / 255.0, 0x4f / 255.0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.8, 0.82, 0.86);
    cairo_rectangle(cr, icon.x(), icon.y(), icon.width(), icon.height());
    cairo_fill(cr);
    cairo_destroy(cr);
    return gfx::Image::adoptSurface(surface);
}

} // namespace

// How texts read: a picture of another container laid over a name, an icon
// of a row's art under a caption, dark goals on the dark highlight.
TEST_F(LayoutCheckTest, ATextRunsIntoPicturesOfOtherContainersAndOfItsArt)
{
    auto card = ui::View::make({0, 0, 120, 100});
    root->addSubview(card);
    label(card, {10, 45, 100, 20}, "Gael Rius");
    auto panel = ui::View::make({0, 40, 120, 40}); // drawn over the name
    card->addSubview(panel);
    auto attack = ui::ImageView::make({20, 12, 12, 12});
    attack->setImage(gfx::Image::blank(12, 12));
    panel->addSubview(attack);

    auto row = ui::ImageView::make({0, 120, 320, 60});
    row->setImage(rowArt(320, 60, {150, 5, 40, 50}));
    root->addSubview(row);
    label(root, {10, 130, 300, 40}, "Pulsa para elegir un jugador", "#f2b632");

    auto highlight = ui::ImageView::make({0, 200, 320, 40});
    highlight->setImage(rowArt(320, 40));
    root->addSubview(highlight);
    label(root, {10, 208, 200, 24}, "Kolvane FC"); // white, as the player's name is
    label(root, {280, 208, 24, 24}, "2", "#0b1a2c");

    std::vector<std::string> found;
    for (const LayoutFault& f : shell::checkLayout(*root, shell::LayoutScope::File, shell::LayoutRules::Text))
        found.push_back(f.check + " " + f.path);
    EXPECT_EQ(found, (std::vector<std::string>{"picture Label[2]", "contrast Label[5]", "picture View[0]/Label[0]"}));
    // Only what a script asks for: the first rules leave them out.
    EXPECT_TRUE(shell::checkLayout(*root, shell::LayoutScope::File, shell::LayoutRules::First).empty());
}

// Words cut where they matter: a caption touching its button's edges, a
// long name shrunk to a dotted line (a stated minimum of 1 pt), a text cut
// with room beside it; a name far longer than any box, cut with an ellipsis
// at a readable size (a stated minimum, or none), is not.
TEST_F(LayoutCheckTest, WordsCutWhereTheyMatterAreFaults)
{
    const std::string caption = "COMPARTIR EN UN MENSAJE CORTO";
    const double width = gfx::measureText(caption, gfx::Font::systemFont(14)).width;
    auto share = button(root, {10, 10, width + 1, 40});
    share->setTitle(caption);
    share->titleLabel()->setFont(gfx::Font::systemFont(14));
    share->setBackgroundColor(gfx::Color::fromHex("#1a8cd8").value());
    share->setTitleColor(gfx::Color::whiteColor());

    const std::string name(200, 'k');
    auto readable = label(root, {10, 60, 280, 20}, name);
    readable->setAdjustsFontSizeToFitWidth(true);
    readable->setMinimumFontSize(11);
    label(root, {10, 90, 280, 20}, name)->setAdjustsFontSizeToFitWidth(true); // stops at three quarters, then cut
    auto tiny = label(root, {10, 120, 280, 20}, name);
    tiny->setAdjustsFontSizeToFitWidth(true);
    tiny->setMinimumFontSize(1);
    label(root, {10, 150, 170, 20}, "Tu fichaje ha llegado al club y ya puede jugar el próximo partido");

    EXPECT_EQ(faults(), (std::vector<std::string>{"text-fits Button[0]/Label[1]", "text-fits Label[3]", "cut Label[4]"}));
}

// A club's name a word too long for its two lines ends in an ellipsis on
// the second: it is cut short; a message's preview, a line too long or far
// longer, is cut on purpose, and a name its lines hold is whole.
TEST_F(LayoutCheckTest, ANameCutOnTheLastOfItsLinesDoesNotFit)
{
    struct Case {
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"Real Club Deportivo Kolvanense", {"Label[0]"}},
        {"Real Club Deportivo", {}},
        {"Gol de Óscar y el club va a la final", {}}, // a line too long, ten words
        {"Tu fichaje ha llegado al club y ya puede jugar el próximo partido de la liga contra el líder, "
         "que llega a tu estadio con la defensa menos goleada y el mejor ataque de la temporada",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (const auto& view : std::vector(root->subviews()))
            view->removeFromSuperview();
        auto name = label(root, {10, 100, 120, 40}, c.text);
        name->setFont(gfx::Font::boldSystemFont(16));
        name->setNumberOfLines(2);
        EXPECT_EQ(textFaults("text-fits"), c.found);
    }
}

// A tablet's list holds rows of its width: a row drawn on a phone's band is
// a phone's row; a row on a band of the list's width, or drawing no band, is
// not.
TEST_F(LayoutCheckTest, APhonesRowInATabletsListIsAPhoneRow)
{
    root->setFrame({0, 0, 768, 1024});
    auto list = ui::TableView::make({84, 100, 600, 400});
    root->addSubview(list);
    for (double bandWidth : {280.0, 600.0, 0.0}) {
        auto cell = ui::TableViewCell::make();
        cell->setFrame({0, 44 * double(list->subviews().size()), 600, 44});
        list->addSubview(cell);
        if (bandWidth > 0) {
            auto band = ui::ImageView::make({0, 0, bandWidth, 44});
            band->setImage(gfx::Image::blank(int(bandWidth), 44));
            cell->addSubview(band);
        }
    }
    // The player's own row: the row's art across it, a highlight on its left.
    auto own = ui::TableViewCell::make();
    own->setFrame({0, 44 * double(list->subviews().size()), 600, 44});
    list->addSubview(own);
    for (double bandWidth : {600.0, 124.0}) {
        auto band = ui::ImageView::make({0, 0, bandWidth, 44});
        band->setImage(gfx::Image::blank(int(bandWidth), 44));
        own->addSubview(band);
    }
    std::vector<std::string> rows;
    for (const auto& fault : faults())
        if (fault.starts_with("phone-row"))
            rows.push_back(fault);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].ends_with("TableViewCell[" + std::to_string(list->subviews().size() - 4) + "]")) << rows[0];
}

// A panel that runs under the window's tab bar hides its text and its
// button from the player; one that ends above the bar, or a list that
// scrolls its rows clear of it, does not.
TEST_F(LayoutCheckTest, APanelUnderTheTabBarIsUnderTheTabBar)
{
    auto home = std::make_shared<ui::ViewController>();
    auto tabs = ui::TabBarController::make({home, std::make_shared<ui::ViewController>()});
    auto window = std::make_shared<ui::Window>(gfx::Rect{0, 0, 320, 480});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    const gfx::Rect bar = tabs->tabBar()->convertRectToView(tabs->tabBar()->bounds(), window.get());
    ASSERT_GT(bar.height(), 0);

    auto above = ui::View::make({10, bar.minY() - 120, 300, 100});
    home->view()->addSubview(above);
    label(above, {10, 10, 200, 20}, "Premio del sprint");
    button(above, {10, 50, 120, 40})->setTitle("Recoger");
    auto under = ui::View::make({10, bar.minY() - 40, 300, 100}); // its lower half under the bar
    home->view()->addSubview(under);
    label(under, {10, 50, 200, 20}, "Premio del sprint");
    button(under, {150, 45, 120, 40})->setTitle("Recoger");
    auto list = ui::ScrollView::make({0, 0, 320, bar.minY()});
    list->setContentSize({320, 900});
    home->view()->addSubview(list);
    label(list, {10, bar.minY() + 10, 200, 20}, "Jornada 7"); // scrolled clear of the bar

    std::vector<std::string> found;
    for (const LayoutFault& f : shell::checkLayout(*window, shell::LayoutScope::Screen, shell::LayoutRules::Text))
        if (f.check == "under-tab-bar")
            found.push_back(f.path);
    const std::string panel = "View[0]/View[0]/View[0]/View[1]/"; // the tabs' view, its content, the home's view
    EXPECT_EQ(found, (std::vector<std::string>{panel + "Label[0]", panel + "Button[1]", panel + "Button[1]/Label[1]"}));
    // Only what a script asks for: the first rules leave it out.
    for (const LayoutFault& f : shell::checkLayout(*window, shell::LayoutScope::Screen, shell::LayoutRules::First))
        EXPECT_NE(f.check, "under-tab-bar") << f.path;
}

// What only a box-bound reading would call a text run into a picture: a
// ribbon turned across a row's corner, whose box but not whose band covers
// the bid; a gloss laid along a button's caption; and sections a screen
// parks beyond its list's content, which no scroll brings into sight.
TEST_F(LayoutCheckTest, WhatThePlayerNeverSeesRunIntoIsNoFault)
{
    auto row = ui::View::make({0, 0, 320, 100});
    root->addSubview(row);
    label(row, {190, 34, 120, 18}, "40000 escudos"); // in the turned ribbon's box, clear of its band
    auto corner = ui::View::make({0, 0, 320, 100});
    row->addSubview(corner);
    auto ribbon = ui::ImageView::make({250, -10, 120, 24});
    ribbon->setImage(gfx::Image::blank(120, 24));
    ribbon->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 4));
    corner->addSubview(ribbon);

    auto pending = button(root, {10, 120, 140, 40});
    pending->setBackgroundImage(rowArt(140, 40, {0, 0, 140, 14}));
    pending->setTitle("Pendiente");
    pending->titleLabel()->setFont(gfx::Font::systemFont(14));
    pending->setTitleColor(gfx::Color::whiteColor());

    auto sections = ui::ScrollView::make({0, 200, 200, 200});
    sections->setClipsToBounds(true);
    sections->setContentSize({200, 200});
    root->addSubview(sections);
    for (const char* caption : {"", "Energía completa"}) {
        auto parked = ui::View::make({220, 0, 200, 200});
        sections->addSubview(parked);
        if (*caption) {
            label(parked, {10, 10, 180, 40}, caption);
            continue;
        }
        auto art = ui::ImageView::make({0, 0, 200, 60});
        art->setImage(rowArt(200, 60, {40, 10, 30, 40}));
        parked->addSubview(art);
    }

    std::vector<std::string> found;
    for (const LayoutFault& f : shell::checkLayout(*root, shell::LayoutScope::Screen, shell::LayoutRules::Text))
        found.push_back(f.check + " " + f.path + " " + f.detail);
    EXPECT_EQ(found, std::vector<std::string>{});
    // The ribbon's band itself, over the bid, is still found.
    ribbon->setTransform(gfx::AffineTransform{});
    ribbon->setFrame({240, 30, 120, 24});
    ribbon->setTransform(gfx::AffineTransform::rotation(0.2));
    found.clear();
    for (const LayoutFault& f : shell::checkLayout(*root, shell::LayoutScope::Screen, shell::LayoutRules::Text))
        found.push_back(f.check + " " + f.path);
    EXPECT_EQ(found, std::vector<std::string>{"picture View[0]/Label[0]"});
}

// A drawing under a few letters of a long name (a thin mark in the middle of
// a header's ribbon) falls between the samples taken over the whole text;
// the square it stands in shows it. A ribbon with its drawing clear of the
// text, at its end, is no fault.
TEST_F(LayoutCheckTest, ADrawingUnderAFewLettersOfALongNameRunsIntoIt)
{
    const std::string club = "CLUB DEPORTIVO Y CULTURAL DE LOS AMIGOS DEL BALON";
    auto middle = ui::ImageView::make({0, 0, 300, 56});
    middle->setImage(rowArt(300, 56, {142, 0, 4, 56})); // between two of the whole text's columns
    root->addSubview(middle);
    label(root, {10, 30, 280, 20}, club, "#f2e24a")->setLineBreakMode(gfx::LineBreakMode::TruncateTail);
    auto end = ui::ImageView::make({0, 100, 300, 56});
    end->setImage(rowArt(300, 56, {262, 108 - 100, 26, 40}));
    root->addSubview(end);
    label(root, {10, 130, 240, 20}, "Kolvane FC", "#f2e24a");

    EXPECT_EQ(textFaults("picture"), std::vector<std::string>{"Label[1]"});
}

// A picture across the whole of a panel is the panel's backdrop (a prize
// laid on a pitch): its lines under the panel's texts are not run into,
// though a text too close to it in colour still reads badly on it.
TEST_F(LayoutCheckTest, APanelsBackdropLiesBehindItsTexts)
{
    auto prize = ui::View::make({40, 40, 240, 150});
    root->addSubview(prize);
    auto pitch = ui::ImageView::make({0, 0, 240, 150});
    pitch->setImage(rowArt(240, 150, {120, 0, 2, 150})); // the halfway line across it
    prize->addSubview(pitch);
    auto texts = ui::View::make({80, 0, 160, 150});
    prize->addSubview(texts);
    label(texts, {8, 2, 148, 20}, "Botas de oro");
    label(texts, {8, 60, 148, 20}, "+5 partidos", "#1e324f"); // navy on the navy pitch

    std::vector<std::string> found;
    for (const LayoutFault& f : shell::checkLayout(*root, shell::LayoutScope::File, shell::LayoutRules::Text))
        found.push_back(f.check + " " + f.path);
    EXPECT_EQ(found, std::vector<std::string>{"contrast View[0]/View[1]/Label[1]"});
    // Over part of the panel only, the same line is a drawing run into.
    pitch->setFrame({0, 0, 200, 150});
    EXPECT_EQ(textFaults("picture"), std::vector<std::string>{"View[0]/View[1]/Label[0]"});
}

// A row of a list scrolled down to the list's end shows a sliver of its
// text there: the picture beyond the list's end is not run into by the
// part of the text the list does not draw.
TEST_F(LayoutCheckTest, TheHiddenPartOfAListsTextRunsIntoNothing)
{
    auto background = ui::ImageView::make({0, 0, 320, 431});
    background->setImage(rowArt(320, 431, {0, 0, 320, 431}));
    root->addSubview(background);
    auto list = ui::ScrollView::make({0, 70, 320, 360});
    list->setContentSize({320, 383});
    root->addSubview(list);
    auto section = ui::View::make({0, 358, 320, 40});
    list->addSubview(section);
    label(section, {10, 0, 108, 17}, "Equipamientos");

    EXPECT_EQ(textFaults("picture", shell::LayoutScope::Screen), std::vector<std::string>{});
    // In a longer list the same text shows whole, across the picture's end.
    list->setFrame({0, 70, 320, 400});
    EXPECT_EQ(textFaults("picture", shell::LayoutScope::Screen),
              std::vector<std::string>{"ScrollView[1]/View[0]/Label[0]"});
}

// A tablet's row laid out for its width, though its band is short: a
// medal's row whose texts run across it, and a row of three card slots
// holding one card.
TEST_F(LayoutCheckTest, ARowLaidOutAcrossATabletsListIsNoPhoneRow)
{
    root->setFrame({0, 0, 768, 1024});
    auto list = ui::TableView::make({84, 100, 600, 700});
    root->addSubview(list);
    const auto row = [&](double y) {
        auto cell = ui::TableViewCell::make();
        cell->setFrame({0, y, 600, 148});
        list->addSubview(cell);
        return cell;
    };
    const auto medal = [&](const std::shared_ptr<ui::View>& cell) {
        auto picture = ui::ImageView::make({16, 24, 108, 100});
        picture->setImage(gfx::Image::blank(108, 100));
        cell->addSubview(picture);
    };
    auto medals = row(0);
    medal(medals);
    label(medals, {140, 60, 440, 24}, "Jugadores: 5 · Escudos: 100 · Cash: 1000000");
    auto cards = row(148);
    for (int slot = 0; slot < 3; ++slot) {
        auto card = ui::ImageView::make({8 + 200.0 * slot, 4, 192, 140});
        card->setImage(gfx::Image::blank(192, 140));
        card->setHidden(slot > 0);
        cards->addSubview(card);
    }
    auto phone = row(296); // a phone's row: its medal and texts end by 320 pt
    medal(phone);
    label(phone, {140, 60, 170, 24}, "Jugadores: 5");

    EXPECT_EQ(textFaults("phone-row"), std::vector<std::string>{"TableView[0]/TableViewCell[2]"});
}

// A picture filled into a frame of another shape and cut off by it (a
// header's ribbon) is read where its whole art lies: what its frame cuts
// away is not under the text, what the frame shows is.
TEST_F(LayoutCheckTest, ACroppedPictureIsReadWhereItsArtLies)
{
    auto ribbon = ui::ImageView::make({0, 0, 300, 56});
    ribbon->setContentMode(gfx::ContentMode::ScaleAspectFill);
    ribbon->setClipsToBounds(true);
    ribbon->setImage(rowArt(320, 40, {0, 0, 20, 40})); // its left end, cut away by the frame
    root->addSubview(ribbon);
    label(root, {10, 10, 100, 30}, "Manager");
    EXPECT_EQ(textFaults("picture"), std::vector<std::string>{});
    // The same mark where the frame shows it, under the name.
    ribbon->setImage(rowArt(320, 40, {60, 0, 4, 40}));
    EXPECT_EQ(textFaults("picture"), std::vector<std::string>{"Label[1]"});
}
