#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/LeagueSelectionOverlay.h"
#include "screens/leagues/PrizesOverlay.h"
#include "screens/leagues/SelectionLeagueProtocol.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/BlankPng.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LeagueOverlaysTest : public OverlayTest {
protected:
    // The picture names in the tests spell this number out, as in league_premium_7.png, so both
    // must change together.
    static constexpr int kClub = 7;

    void SetUp() override
    {
        OverlayTest::SetUp();
        Json texts = OverlayTest::texts();
        // This replaces the whole "liga" section, while "comun" below is merged, so the common
        // texts of the base fixture stay.
        texts["liga"] = {{"finalizada", "League finished"},     {"sigue_jugando", "Keep playing"},
                         {"league_selection1", "Two leagues"},  {"league_selection2", "Which one?"},
                         {"league_premium", "Premium"},         {"league_career", "Career"}};
        texts["comun"].update({{"premios", "Prizes"}, {"premios_desc", "Win the league, win prizes."},
                               {"bases_premios", "Prize rules"}});
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // This number ends the icon's name: with 3 the closed league asks for appicon_3.png, the
        // picture its test serves.
        AppConfigManager::setResourcePlistOverride("licencia", 3);
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
        UserManager::sharedManager().setIdTeam(kClub);
    }

    void TearDown() override
    {
        // The manager is shared and outlives the test, while the server goes away with the
        // fixture, so its address must not stay behind.
        AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
        // Tests that become a tablet don't undo it themselves; without these two lines the next
        // test would lay out its overlays for a tablet.
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "Linux", "8.0", "phone"));
        device::Screen::setMain(device::Screen::phone());
        OverlayTest::TearDown();
    }

    // Serves a blank picture under the full name the device asks for. The size works as a mark: a
    // test gives each picture its own width and reads that width back to know which one arrived.
    void addPicture(const std::string& name, int size)
    {
        server.server().addImage(AppConfigManager::getDeviceImageBaseName() + name, pngOf(size));
    }

    TestServer server;
};

// Keeps the choices in the order they come, so a test sees a missing or repeated call as well as a
// wrong index.
class RecordingChoice : public SelectionLeagueProtocol {
public:
    void leagueSelectionIndex(int index) override { chosen.push_back(index); }
    std::vector<int> chosen;
};

TEST_F(LeagueOverlaysTest, TheClosedLeagueShowsItsTextsTheIconAndTheRisingFootballer)
{
    addPicture("personalizada.appicon_3.png", 14);
    auto overlay = LeagueClosedOverlay::make();
    overlay->show();
    EXPECT_EQ(overlay->lblTitle()->text(), "LEAGUE FINISHED");
    EXPECT_EQ(overlay->lblSubtitle()->text(), "KEEP PLAYING");
    EXPECT_FALSE(overlay->backgroundView()->subviews().empty());
    // The icon is downloaded, so it is waited for; stopping here on failure keeps the next line
    // from reading a null image.
    ASSERT_TRUE(runUntil([&] { return overlay->imgIcon()->image() != nullptr; }));
    EXPECT_EQ(overlay->imgIcon()->image()->pixelWidth(), 14);
    // Taken before the rise, as the starting place the final frame is measured from.
    const gfx::Rect player = overlay->imgPlayer()->frame();
    EXPECT_TRUE(overlay->imgPlayer()->isHidden());
    // The two steps close in on 0.7 seconds: at 0.69 he is still hidden, at 0.71 he shows. His
    // frame is then already a full height up, because it holds the end of the rise and not a point
    // along it.
    advance(0.69);
    EXPECT_TRUE(overlay->imgPlayer()->isHidden());
    advance(0.02);
    EXPECT_FALSE(overlay->imgPlayer()->isHidden());
    EXPECT_DOUBLE_EQ(overlay->imgPlayer()->frame().y(), player.y() - player.height());
}

TEST_F(LeagueOverlaysTest, TheConfettiCrossesTheScreenSlowerOnATablet)
{
    struct Case {
        bool pad;
        double seconds, x;
    } cases[] = {{false, 100, 320}, {true, 200, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        // The device must change before make(), since the confetti's end place and duration are
        // expected from an overlay that is made but not shown.
        device::Device::setCurrent(device::Device(c.pad ? device::UserInterfaceIdiom::Pad
                                                        : device::UserInterfaceIdiom::Phone,
                                                  "Linux", "8.0", c.pad ? "pad" : "phone"));
        device::Screen::setMain(c.pad ? device::Screen::pad() : device::Screen::phone());
        auto overlay = LeagueClosedOverlay::make();
        EXPECT_DOUBLE_EQ(overlay->imgConfeti()->frame().x(), c.x);
        auto animation = overlay->imgConfeti()->layer()->animationForKey("position");
        ASSERT_NE(animation, nullptr);
        EXPECT_DOUBLE_EQ(animation->duration(), c.seconds);
    }
}

TEST_F(LeagueOverlaysTest, TheStoreButtonOpensTheStorePageAndCloses)
{
    auto overlay = LeagueClosedOverlay::make();
    overlay->show();
    finishAnimations();
    // The application is shared between tests, so the page is counted against what was already
    // opened.
    const auto opened = ui::Application::shared().openedExternalURLs().size();
    // The download button under the game's icon.
    ASSERT_TRUE(tapAt(*window, *overlay->imgIcon()->superview(), {160, 378}));
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().size(), opened + 1);
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(LeagueOverlaysTest, OnATabletTheClosedLeagueFillsTheScreenAndItsStoreButtonAnswersThere)
{
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    window->setFrame({0, 0, 768, 1024});
    auto overlay = LeagueClosedOverlay::make();
    overlay->show();
    finishAnimations();
    // Carrying the bounds into the window's coordinates takes in any offset or scale between the
    // two, which the overlay's own size would not show.
    EXPECT_EQ(overlay->convertRectToView(overlay->bounds(), window.get()), (gfx::Rect{0, 0, 768, 1024}));
    // The texts run across the tablet, not a phone's width in its corner.
    EXPECT_GE(overlay->lblTitle()->frame().width(), 640);
    const auto opened = ui::Application::shared().openedExternalURLs().size();
    // The download button, twice the phone's, under the game's icon.
    ASSERT_TRUE(tapAt(*window, *overlay->imgIcon()->superview(), {384, 786}));
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().size(), opened + 1);
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(LeagueOverlaysTest, TheLeagueChoiceTellsItsDelegateOnlyWhileOnScreen)
{
    // One recorder serves all the overlays here, so its list grows through the test: empty after
    // the early call, {0, 1} after the two taps, {0, 1, -1} after the stray button.
    auto choice = std::make_shared<RecordingChoice>();
    auto overlay = LeagueSelectionOverlay::make();
    overlay->setDelegate(choice);
    EXPECT_EQ(overlay->lblTxt1()->text(), "Two leagues");
    EXPECT_EQ(overlay->btnSpecialLeague()->currentTitle(), "Premium");
    EXPECT_EQ(overlay->btnCareerLeague()->currentTitle(), "Career");
    // A choice arriving before it is on screen (no tap reaches it there).
    overlay->leagueSelectionTapped(*overlay->btnSpecialLeague());
    EXPECT_TRUE(choice->chosen.empty()) << "not on screen yet";

    // Each button tells its league and closes the overlay.
    auto shownChoice = [&] {
        auto shown = LeagueSelectionOverlay::make();
        shown->setDelegate(choice);
        shown->show();
        finishAnimations();
        return shown;
    };
    // Career goes first and gives 0, then premium gives 1. Each turn makes a new overlay because a
    // choice closes the one it was made on.
    for (bool premium : {false, true}) {
        auto shown = shownChoice();
        ASSERT_TRUE(tap(premium ? *shown->btnSpecialLeague() : *shown->btnCareerLeague()));
        EXPECT_FALSE(shown->isShowing());
        finishAnimations();
    }
    EXPECT_EQ(choice->chosen, (std::vector<int>{0, 1}));
    // A button that is neither of the file's tells no league.
    overlay->show();
    finishAnimations();
    auto other = ui::Button::make();
    overlay->leagueSelectionTapped(*other);
    EXPECT_EQ(choice->chosen, (std::vector<int>{0, 1, -1}));
}

TEST_F(LeagueOverlaysTest, TheLeagueChoiceClosesWhenTheApplicationComesBack)
{
    auto overlay = LeagueSelectionOverlay::make();
    overlay->show();
    finishAnimations();
    // No time passes between the post and the check, so the overlay has to stop showing while the
    // notification is being delivered.
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(LeagueOverlaysTest, TheLeagueChoiceButtonsTakeTheClubsPictures)
{
    // Different widths, 9 and 11, so that swapped pictures would fail the test.
    addPicture("personalizada.league_premium_7.png", 9);
    addPicture("personalizada.league_career_7.png", 11);
    auto overlay = LeagueSelectionOverlay::make();
    overlay->show();
    ASSERT_TRUE(runUntil([&] {
        return overlay->btnSpecialLeague()->backgroundImageForState(ui::ControlState::Normal) &&
               overlay->btnCareerLeague()->backgroundImageForState(ui::ControlState::Normal);
    }));
    EXPECT_EQ(overlay->btnSpecialLeague()->backgroundImageForState(ui::ControlState::Normal)->pixelWidth(), 9);
    EXPECT_EQ(overlay->btnCareerLeague()->backgroundImageForState(ui::ControlState::Normal)->pixelWidth(), 11);
}

TEST_F(LeagueOverlaysTest, ThePrizesShowTheAwardAtOnceWhenItIsAtHand)
{
    addPicture("personalizada.leagueaward_7.png", 16);
    auto first = PrizesOverlay::make();
    first->show();
    EXPECT_EQ(first->lblTitle()->text(), "Prizes");
    EXPECT_EQ(first->lblDesc()->text(), "Win the league, win prizes.");
    EXPECT_EQ(first->btnBases()->currentTitle(), "Prize rules");
    // Whatever the view holds before the download; a change from it tells that the award has
    // arrived.
    const auto placeholder = first->imgAwards()->image();
    ASSERT_TRUE(runUntil([&] { return first->imgAwards()->image() != placeholder; }));
    EXPECT_EQ(first->imgAwards()->image()->pixelWidth(), 16);

    // Must come after the first overlay has its picture, which fills the cache. Nothing waits
    // between show() and the check, so a new download could not pass.
    auto second = PrizesOverlay::make();
    second->show();
    ASSERT_TRUE(second->imgAwards()->image());
    EXPECT_EQ(second->imgAwards()->image()->pixelWidth(), 16) << "the cached picture, with no wait";
}

TEST_F(LeagueOverlaysTest, ThePrizeRulesOpenTheHelpOnItsPrizeSection)
{
    std::vector<int> sections;
    TestNavigator& social = TestNavigator::install();
    // Records the section asked for instead of opening the help.
    social.help = [&](int section) { sections.push_back(section); };
    auto overlay = PrizesOverlay::make();
    overlay->show();
    finishAnimations();
    ASSERT_TRUE(tap(*overlay->btnBases()));
    EXPECT_EQ(sections, std::vector<int>{3});
}

} // namespace
