#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/shell/LayoutCheck.h"
#include "platform/shell/LayoutExceptions.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "tests/support/MainLoopFixture.h"

#include <memory>
#include <string>
#include <vector>

using shell::LayoutFault;

namespace {

class LayoutCheckTest : public MainLoopTest {
protected:
    std::shared_ptr<ui::View> root = ui::View::make({0, 0, 320, 480});
    void SetUp() override
    {
        MainLoopTest::SetUp();
        root->setBackgroundColor(gfx::Color::fromHex("#0b1f3a").value()); // navy
    }

    std::shared_ptr<ui::Button> button(std::shared_ptr<ui::View> parent, gfx::Rect frame)
    {
        auto b = ui::Button::make(frame);
        parent->addSubview(b);
        return b;
    }
    std::shared_ptr<ui::Label> label(std::shared_ptr<ui::View> parent, gfx::Rect frame, const std::string& text,
                                     const char* colour = "#ffffff")
    {
        auto l = ui::Label::make(frame);
        l->setText(text);
        l->setFont(gfx::Font::systemFont(14));
        l->setTextColor(gfx::Color::fromHex(colour).value());
        parent->addSubview(l);
        return l;
    }
    std::vector<std::string> faults(shell::LayoutScope scope = shell::LayoutScope::File)
    {
        std::vector<std::string> lines;
        for (const LayoutFault& f : shell::checkLayout(*root, scope))
            lines.push_back(f.check + " " + f.path);
        return lines;
    }
};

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
    onPicture->setBackgroundImage(gfx::Image::blank(120, 40));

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

} // namespace
