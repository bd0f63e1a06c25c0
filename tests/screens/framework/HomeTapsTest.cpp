#include "tests/screens/framework/HomeScreenTestSupport.h"

#include "Managers/MissionManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/SupportWarningView.h"
#include "screens/market/MegaPremioView.h"
#include "screens/progress/MissionListOverlay.h"
#include "screens/progress/MissionOverlay.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

// What a player's taps reach on the home, through the window's
// hit-testing: the panels that come and go over it never take the taps of
// the controls they leave on screen.
class HomeTapsTest : public HomeScreenTest {
protected:
    // Whether a tap at the centre of `control` reaches it (nothing sent).
    bool reaches(const ui::View& control)
    {
        const gfx::Rect b = control.bounds();
        const gfx::Point p = control.convertPointToView({b.x() + b.width() / 2, b.y() + b.height() / 2}, window.get());
        window->layoutIfNeeded();
        const auto hit = window->hitTest(p, nullptr);
        return hit && (hit.get() == &control || hit->isDescendantOfView(&control));
    }

    void recordChallenges()
    {
        TestNavigator& league = TestNavigator::install();
        league.challenges = [this](int club) { opened.push_back("challenges:" + std::to_string(club)); };
    }
};

// The promotion's place is moved onto the beginner offer's: the offer,
// shown in its stead, takes the tap.
TEST_F(HomeTapsTest, TheBeginnerOfferOpensOnATap)
{
    UserManager::sharedManager().setTime_megapremio(3600);
    home->reordenarVistaswithProgressBar(nullptr);
    ASSERT_FALSE(home->viewMegaPrize()->isHidden());
    ASSERT_EQ(home->promotionButtonView()->frame().origin, home->viewMegaPrize()->frame().origin);
    ASSERT_TRUE(tap(*home->mpImage()));
    EXPECT_TRUE(std::dynamic_pointer_cast<MegaPremioView>(topOverlay()));
}

// The notice slides in beside the menu: the menu's entries, the messages
// button and the notice's own tab all keep their taps once it is open, and
// after it is closed.
TEST_F(HomeTapsTest, TheSupportNoticeLeavesTheMenuAndTheMessagesTheirTaps)
{
    UserManager::sharedManager().setSection_buttons({{"inicio", {{"torneos", 1}, {"sprints", 1}}}});
    home->drawButtons();
    UserManager::sharedManager().setNumUnreadMessages(2);
    fill({{"alerta_soporte", "Servers slow"}});
    advance(RootViewControllerCore::kSupportWarningDelay + SupportWarningView::kSlideDuration + 1.0);
    auto banner = home->supportWarningView();
    ASSERT_TRUE(banner);
    ASSERT_DOUBLE_EQ(banner->frame().x(), 0) << "open";

    EXPECT_TRUE(reaches(*home->btnMessages()));
    for (const auto& entry : home->arrayButtons())
        EXPECT_TRUE(reaches(*entry)) << std::dynamic_pointer_cast<MenuButton>(entry)->currentTitle();
    recordChallenges();
    opened.clear(); // the tips the home asked for as it showed
    EXPECT_TRUE(tap(*home->arrayButtons()[1]));
    EXPECT_EQ(opened, (std::vector<std::string>{"challenges:7"}));

    EXPECT_TRUE(tap(*banner->btnHide()));
    advance(SupportWarningView::kSlideDuration);
    EXPECT_LT(banner->frame().x(), 0) << "closed by its tab";
    EXPECT_TRUE(tap(*banner->btnShow()));
    advance(SupportWarningView::kSlideDuration);
    EXPECT_DOUBLE_EQ(banner->frame().x(), 0) << "opened again by its tab";
}

// Each tab shows an icon over its name; the selected one shows the club's
// tab picture instead once it has it, and the others keep theirs.
TEST_F(HomeTapsTest, EveryTabShowsAnIconAndTheSelectedOneTheClubsPicture)
{
    auto bar = tabBar->fakeTabbar();
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(bar->iconForSelection(tab));
        EXPECT_FALSE(bar->iconForSelection(tab)->isHidden()) << "no club picture yet";
    }
    auto picture = gfx::Image::blank(64, 49);
    for (int tab = 0; tab < 5; ++tab)
        bar->buttonForSelection(tab)->setBackgroundImage(picture, ui::ControlState::Selected);
    bar->setSelectedIndex(KLTabBarControllerCore::kClubTab);
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(bar->iconForSelection(tab)->isHidden(), tab == KLTabBarControllerCore::kClubTab) << tab;
    // Each name sits under its icon, within the bar's visible 49 pt.
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        const auto& button = bar->buttonForSelection(tab);
        button->layoutIfNeeded();
        const gfx::Rect title = button->titleLabel()->frame();
        EXPECT_GE(title.y(), bar->iconForSelection(tab)->frame().maxY()) << "below the icon";
        EXPECT_GT(title.width(), 0);
        EXPECT_LE(title.maxY(), 49.5);
    }
}

} // namespace

namespace {

// The missions button goes to the mission manager, which opens the held
// mission's own overlay, or the list when there are several.
TEST_F(HomeTapsTest, TheMissionsButtonOpensTheMissionOrTheList)
{
    auto running = [](int type) {
        return Json{{"id", type * 10}, {"id_mision", type}, {"estado", 2},          {"titulo", "Win"},
                    {"texto", "Win"},  {"progreso", 1},     {"total", 5},           {"tiempo_restante", 600},
                    {"recompensa", Json::array({{{"tipo", 1}, {"cantidad", 100}}})}};
    };
    struct Case {
        const char* name;
        Json missions;
        bool list;
    };
    const Case cases[] = {
        {"one mission", {{"4", running(4)}}, false},
        {"two missions", {{"4", running(4)}, {"9", running(9)}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionManager::sharedManager().loadWithDictionary(c.missions);
        advance(RootViewController::kReorderDuration); // the buttons move into their places
        ASSERT_FALSE(home->btnMissions()->isHidden());
        ASSERT_TRUE(tap(*home->btnMissions()));
        const auto top = topOverlay();
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<MissionListOverlay>(top)), c.list);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<MissionOverlay>(top)), !c.list);
        if (top)
            top->removeFromSuperview();
    }
}

} // namespace
