/*
 * Drives the level-up panel with JSON records like those a server sends and reads back the views,
 * events and requests that come of them. The tests open their overlays through one fixture helper
 * that lets the entrance animation end, so frames and flags are read at rest. The fixture first
 * fills the shared managers the overlay draws on: texts, level, content network address and a
 * recording interstitial network. Events, requests and interstitial calls add up for the whole of
 * a test, so counts cover every overlay opened so far. Taps go through the window, which also
 * shows that nothing covers the panel.
 */
#include "screens/progress/LevelUpOverlay.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFacebookManager.h"
#include "platform/base/Random.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/FinanceController.h"
#include "tests/screens/squad/SquadScreenTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The outer tipo picks the reward: 2 leads to a cash view and a Cash event, 1 to shields, 3 to an
// item.
Json cashReward(int amount) { return {{"tipo", 2}, {"cantidad", amount}}; }

// An item keeps its reward nested under datos and has no cantidad, so there is no amount to
// record. The tipo inside datos is a field of the item and separate from the outer one that marks
// the record as an item.
Json itemReward()
{
    return {{"tipo", 3},
            {"datos",
             {{"id", 31}, {"tipo", 2}, {"nombre", "Botas doradas"}, {"imagen", "tienda_botas.png"}, {"ataque", 4},
              {"defensa", 1}, {"posicion", 4}, {"partidos_valido", 5}}}};
}

// Puts a level-up within reach of the squad fixture: the tab bar must be on screen, because an
// unlocked section leads to one of its tabs.
class LevelUpOverlayTest : public SquadScreenTest {
protected:
    void SetUp() override
    {
        SquadScreenTest::SetUp();
        Json texts = screenTexts();
        // $$$ is the place of the level number: with the level set to 7 below, the label reads
        // "You reached level 7".
        texts["levelup"] = {{"level_up", "Level up!"},
                            {"has_alcanzado", "You reached level $$$"},
                            {"has_conseguido", "You get"},
                            {"has_desbloqueado", "You unlocked"}};
        // Merged with update rather than assigned, so the section names already there survive. The
        // socios case expects "Partners", which is not among the names added here.
        texts["seccion"].update({{"liga", "League"},
                                 {"torneos", "Tournaments"},
                                 {"mejorar_jugador", "Improve players"},
                                 {"estadio", "Stadium"}});
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        UserManager::sharedManager().setNivel(7);
        // Sends picture requests to the local server, where the picture test looks for them by
        // name.
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
        // The fixture keeps its own pointer, so a test can read the recorder of the very object
        // the overlay calls.
        interstitials = std::make_shared<services::LocalInterstitialNetwork>();
        base::Installed<services::InterstitialNetwork>::replace(interstitials);
        showTabBar();
    }

    // Shows a new overlay for the record and returns it at rest. The level comes from UserManager
    // and not from the record, so a test that wants another level must set it before calling this.
    std::shared_ptr<LevelUpOverlay> open(const Json& levelUp)
    {
        auto overlay = LevelUpOverlay::make();
        overlay->showWithDictionary(levelUp);
        finishAnimations();
        return overlay;
    }

    // The reward views sit directly in the container, in the order they were added; no reward
    // means an empty list.
    static std::vector<std::shared_ptr<ui::View>> rewardViews(LevelUpOverlay& overlay)
    {
        return overlay.containerBonusView()->subviews();
    }

    std::shared_ptr<services::LocalInterstitialNetwork> interstitials;
};

TEST_F(LevelUpOverlayTest, CashWithoutUnlockRecordsItsEventAndCentresThePanel)
{
    auto overlay = open({{"bonus", cashReward(25000)}});
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->txtLevelUp()->text(), "Level up!");
    EXPECT_EQ(overlay->txtYouReach()->text(), "You reached level 7");
    EXPECT_EQ(overlay->txtYouGet()->text(), "You get");
    const auto views = rewardViews(*overlay);
    ASSERT_EQ(views.size(), 1u);
    auto cash = std::dynamic_pointer_cast<BonusShieldCash>(views[0]);
    ASSERT_TRUE(cash);
    // Looks for the leading digits alone, so the check holds whether 25000 is written plain or
    // with a thousands separator.
    EXPECT_NE(cash->lblShieldCash()->text().find("25"), std::string::npos);
    EXPECT_EQ(cash->lblShieldCash()->textColor(), gfx::Color::whiteColor());
    // The event carries the amount as a bare number, unlike the label.
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Cash:LevelUp=25000"}));

    EXPECT_TRUE(overlay->unlockView()->isHidden());
    EXPECT_TRUE(overlay->imgBackUnLock()->isHidden());
    EXPECT_TRUE(overlay->referenceUnlock().empty());
    const gfx::Rect content = overlay->contentView()->bounds();
    // With no unlock panel to share the height, the level panel takes the exact middle of the
    // content.
    EXPECT_EQ(overlay->levelUpView()->frame().center(), content.center());
    // The gap is measured from the button's top edge to the panel's top edge, with y growing
    // downwards, so the button starts kCloseButtonGap above the panel.
    EXPECT_DOUBLE_EQ(overlay->btnClose()->frame().minY(),
                     overlay->levelUpView()->frame().minY() - LevelUpOverlay::kCloseButtonGap);
    // Nothing to go to: the section button does nothing.
    overlay->goToSectionUnlocked();
    EXPECT_TRUE(overlay->isShowing());
}

TEST_F(LevelUpOverlayTest, ShieldsRecordTheirOwnEventAndAnItemNone)
{
    auto shields = open({{"bonus", {{"tipo", 1}, {"cantidad", 40}}}});
    // at(0) throws on an empty list, so a missing view fails the test instead of reading past the
    // end.
    EXPECT_TRUE(std::dynamic_pointer_cast<BonusShieldCash>(rewardViews(*shields).at(0)));
    EXPECT_EQ(designEvents(), (std::vector<std::string>{"Shields:LevelUp=40"}));

    auto item = open({{"bonus", itemReward()}});
    const auto views = rewardViews(*item);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BonusEquipmtBoostView>(views[0]));
    // The one event is still that of the shields overlay above; the item has added none to it.
    EXPECT_EQ(designEvents().size(), 1u) << "an item records nothing";
}

// Records the server may send half-formed: the overlay still shows, with
// what there is.
TEST_F(LevelUpOverlayTest, ARecordWithoutRewardOrWithBrokenPartsShowsWhatThereIs)
{
    // In order: nothing at all; parts that are a string and a number instead of objects; an
    // unknown tipo with an amount that is no number, next to a null reference; an item whose datos
    // is a string; and a whole record that is a string.
    const Json records[] = {
        Json::object(),
        {{"bonus", "cash"}, {"desbloqueado", 5}},
        {{"bonus", {{"tipo", 9}, {"cantidad", "abc"}}}, {"desbloqueado", {{"referencia", nullptr}}}},
        {{"bonus", {{"tipo", 3}, {"datos", "none"}}}},
        Json("sube_nivel"),
    };
    for (const Json& record : records) {
        // Names the failing record in the output, as the five share the same checks.
        SCOPED_TRACE(record.dump());
        auto overlay = open(record);
        EXPECT_TRUE(overlay->isShowing());
        EXPECT_TRUE(overlay->referenceUnlock().empty());
        EXPECT_TRUE(overlay->unlockView()->isHidden());
        // Closes the overlay fully before the next record, so that one panel's state is not read
        // as another's.
        overlay->hide();
        finishAnimations();
    }
    // Checked after the loop: an event from one of the five records would still be in the list
    // here.
    EXPECT_TRUE(designEvents().empty());
}

// One unlockable section: the reference the record sends, then the marker picture, label and tab
// index expected for it.
struct SectionCase {
    const char* reference;
    const char* marker;
    const char* name;
    int tab;
};

TEST_F(LevelUpOverlayTest, AnUnlockedSectionShowsItsMarkerAndItsButtonGoesThere)
{
    const SectionCase cases[] = {
        {"socios", "marker_partners.png", "Partners", FinanceController::kSelection},
        {"mejorar_jugador", "marker_improve.png", "Improve players", ClubController::kSelection},
        {"liga", "marker_league.png", "League", 0},
        {"torneos", "marker_tournaments.png", "Tournaments", 0},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.reference);
        // Starts each case away from its goal. The last two both end on tab 0, so without this
        // reset torneos would pass on the tab that liga left selected, even if its tap did
        // nothing.
        tabBar->setSelectedIndex(4);
        auto overlay = open({{"bonus", cashReward(100)}, {"desbloqueado", {{"referencia", c.reference}}}});
        EXPECT_FALSE(overlay->unlockView()->isHidden());
        EXPECT_FALSE(overlay->imgBackUnLock()->isHidden());
        EXPECT_TRUE(overlay->imgAnimate()->animating()) << "the marker pulses";
        // Compares the images themselves, which relies on Image::named giving equal images for the
        // same name.
        EXPECT_EQ(overlay->imgUnlock()->image(), gfx::Image::named(c.marker));
        EXPECT_EQ(overlay->lblUnlock()->text(), c.name);
        EXPECT_EQ(overlay->txtYouUnlock()->text(), "You unlocked");
        // The panel stands clear of the tab bar, and a tap on it goes there.
        const gfx::Rect panel = overlay->unlockView()->convertRectToView(overlay->unlockView()->bounds(), window.get());
        // Panel and bar live in different view trees, so both rectangles are converted to window
        // coordinates before they are compared.
        const auto& bar = *tabBar->fakeTabbar();
        EXPECT_LE(panel.maxY(), bar.convertRectToView(bar.bounds(), window.get()).y());
        EXPECT_TRUE(tapCentre(*window, *overlay->unlockView()));
        // The flag drops at the tap itself, before the closing animation has run; the animation is
        // finished at the end of the case.
        EXPECT_FALSE(overlay->isShowing());
        EXPECT_EQ(tabBar->selectedIndex(), c.tab);
        finishAnimations();
    }
    // The index alone does not tell which screen lies behind a tab, so the root controllers of the
    // two tabs are checked by type.
    EXPECT_TRUE(std::dynamic_pointer_cast<FinanceController>(
        tabBar->getNavigationForSelection(FinanceController::kSelection)->viewControllers().front()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ClubController>(
        tabBar->getNavigationForSelection(ClubController::kSelection)->viewControllers().front()));
}

// On a tablet the overlay fills the screen with panels of the tablet's size,
// and the unlocked section still takes its tap.
TEST_F(LevelUpOverlayTest, OnATabletThePanelsAreDrawnAtTheTabletsSize)
{
    // Device and screen change before the window is made, and the window before the overlay,
    // because each takes its size from the one before. The overlay must then measure 768 by 1024.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    window = ui::Window::make();
    window->makeKeyAndVisible();
    auto overlay = open({{"bonus", cashReward(100)}, {"desbloqueado", {{"referencia", "estadio"}}}});
    EXPECT_EQ(overlay->frame().size, (gfx::Size{768, 1024}));
    EXPECT_GT(overlay->levelUpView()->frame().width(), 320);
    const gfx::Rect panel = overlay->unlockView()->convertRectToView(overlay->unlockView()->bounds(), window.get());
    EXPECT_GT(panel.width(), 320);
    // The panel must also end within the 1024 points of the screen's height, or its lower part
    // could not be tapped.
    EXPECT_LE(panel.maxY(), 1024);
    EXPECT_TRUE(tapCentre(*window, *overlay->unlockView()));
    EXPECT_FALSE(overlay->isShowing());
}

// A section this version does not know gets no marker picture (rather than an
// unrelated one); its button only closes.
TEST_F(LevelUpOverlayTest, AnUnknownSectionShowsNoMarkerAndItsButtonOnlyCloses)
{
    // Tab 4 is where the test must still be at the end, which shows that the tap closed the
    // overlay without going anywhere.
    tabBar->setSelectedIndex(4);
    // There is no bonus in this record: the unlock panel does not depend on a reward being
    // present.
    auto overlay = open({{"desbloqueado", {{"referencia", "estadio"}}}});
    EXPECT_FALSE(overlay->unlockView()->isHidden());
    EXPECT_FALSE(overlay->imgUnlock()->image());
    // The name is looked up apart from the picture, so the label is filled although the image is
    // null.
    EXPECT_EQ(overlay->lblUnlock()->text(), "Stadium");
    EXPECT_TRUE(tapCentre(*window, *overlay->unlockView()));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(tabBar->selectedIndex(), 4);
}

TEST_F(LevelUpOverlayTest, ThePictureIsOneOfTheClubsFiveAndLatePicturesGoByTheirTag)
{
    std::set<int> seen;
    // Twelve fixed seeds make the draws repeatable. Seeding comes before open, since the number is
    // drawn for the new overlay. If the seeds gave one and the same number, the set would hold a
    // single entry and the check after the loop would fail.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        base::seedRandom(seed);
        auto overlay = open({{"bonus", cashReward(1)}});
        // Numbers start at 1 and kPictureCount itself is allowed.
        EXPECT_GE(overlay->pictureNumber(), 1);
        EXPECT_LE(overlay->pictureNumber(), LevelUpOverlay::kPictureCount);
        seen.insert(overlay->pictureNumber());
        overlay->hide();
        finishAnimations();
    }
    EXPECT_GT(seen.size(), 1u) << "two level-ups may show different pictures";

    auto overlay = open(Json::object());
    // The name is built from the picture number and the level, so level 7 makes it end in _7.jpg.
    const std::string picture = LevelUpOverlay::pictureName(overlay->pictureNumber(), 7);
    // rfind with position 0 can match at the very start alone, which makes this a test for the
    // prefix.
    EXPECT_EQ(picture.rfind("personalizada.levelup_", 0), 0u);
    EXPECT_NE(picture.find("_7.jpg"), std::string::npos);
    // The request is sent in the background, so the server's list is polled until the name turns
    // up in a path or the time runs out.
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto& request : server.server().requests())
                if (request.path.find(picture) != std::string::npos)
                    return true;
            return false;
        },
        10.0))
        << "the club's picture was asked of the content network";

    auto header = gfx::Image::blank(4, 4);
    auto sub = gfx::Image::blank(6, 6);
    // The callbacks are called by hand, as if downloads had just ended. The user info string alone
    // decides the target: one tag fills the header, the other the picture.
    overlay->imageManager(*VSMImageManager::sharedManager(), header, "x", std::string(LevelUpOverlay::kHeaderUserInfo));
    overlay->imageManager(*VSMImageManager::sharedManager(), sub, "y", std::string(LevelUpOverlay::kPictureUserInfo));
    // An unknown tag and then a null image follow the two good pictures on purpose. If either were
    // stored, it would replace a picture set above and the comparisons below would fail.
    overlay->imageManager(*VSMImageManager::sharedManager(), gfx::Image::blank(2, 2), "z", std::string("other"));
    overlay->imageManager(*VSMImageManager::sharedManager(), nullptr, "z", std::string(LevelUpOverlay::kHeaderUserInfo));
    EXPECT_EQ(overlay->imgLevelUpHeader()->image(), header);
    EXPECT_EQ(overlay->imgLevelUp()->image(), sub);
}

TEST_F(LevelUpOverlayTest, OnlyUsersWhoSeeInterstitialsGetOneAtEachLevelUp)
{
    // Two level-ups, the first for a user who sees no interstitials. The counts of 1 below
    // therefore belong to the second, and the first user does not even have one loaded.
    for (bool seesAds : {false, true}) {
        UserManager::sharedManager().setShowChartBoostAd(seesAds);
        auto overlay = open({{"bonus", cashReward(1)}});
        overlay->hide();
        finishAnimations();
    }
    EXPECT_EQ(interstitials->recorder().countOf("showInterstitial"), 1u);
    EXPECT_EQ(interstitials->recorder().countOf("cacheInterstitial"), 1u);
    EXPECT_EQ(interstitials->showing(), LevelUpOverlay::kInterstitialLocation);
}

TEST_F(LevelUpOverlayTest, TheShareButtonPostsTheLevelUpPublication)
{
    // Replaces the network kit with a recording one, so the post can be read as a call with its
    // arguments.
    auto kit = std::make_shared<services::LocalSocialNetworkKit>();
    base::Installed<services::SocialNetworkKit>::replace(kit);
    AppConfigManager::sharedManager().setFacebook_app_id(std::string("app-7"));
    AppConfigManager::sharedManager().setFacebook_app_link(std::string("https://game.example/app"));
    KLConnectManager::sharedManager().setFacabookData({{"id_fb", "555"}, {"name", "Ana"}});
    // Two publications are stored with different tipo values, and the post must carry the text of
    // the level-up one, "Level 7!".
    KLFacebookManager::sharedManager().storeLastResponseInfo({{"tipo", 4}, {"titulo", "We won"}});
    KLFacebookManager::sharedManager().storeLastResponseInfo({{"tipo", 3}, {"titulo", "Level 7!"}});

    auto overlay = open({{"bonus", cashReward(1)}});
    // The share button is found by its place as the last subview of the panel. A view added after
    // it would make the cast fail or send the tap elsewhere.
    auto share = std::dynamic_pointer_cast<ui::Button>(overlay->levelUpView()->subviews().back());
    ASSERT_TRUE(share);
    ASSERT_TRUE(tap(*share));
    const auto posts = kit->recorder().callsNamed("startGraphRequest");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].arguments["graphPath"], "feed");
    EXPECT_NE(posts[0].arguments["parameters"].dump().find("Level 7!"), std::string::npos);
    EXPECT_TRUE(overlay->isShowing()) << "sharing leaves the overlay open";
    // The installed kit is shared beyond this test, so it is taken out again.
    base::Installed<services::SocialNetworkKit>::replace(nullptr);
}

TEST_F(LevelUpOverlayTest, PictureOfALevelUpThatUnlocksASection)
{
    useRenderedPictures();
    // Undoes the local server address from SetUp, which this test has no use for.
    AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
    UserManager::sharedManager().setIdTeam(1);
    auto overlay = open({{"bonus", cashReward(25000)}, {"desbloqueado", {{"referencia", "socios"}}}});
    // The content network's pictures are not drawn here: a resource picture
    // stands in for the club's.
    overlay->imgLevelUp()->setImage(gfx::Image::named("stadium_congrats.png"));
    snapshot("levelup_unlock.png");
}

} // namespace
