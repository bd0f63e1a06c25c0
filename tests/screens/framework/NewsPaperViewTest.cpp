#include "Managers/AppConfigManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/gfx/Image.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextView.h"
#include "Libraries/VSMScrollView.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/market/ShopView.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// One news entry as the server would send it, with its text derived from the title: "Derby" gets
// "Derby text". "tipo" and "enlace" are left out unless given, so a test can have an entry without
// an action type. Only a null type counts as not given; a 0 would be written.
Json record(const std::string& title, Json type = nullptr, const std::string& link = {})
{
    Json r{{"titulo", title}, {"desc", title + " text"}, {"fecha", "12/12"}, {"imagen", ""}};
    if (!type.is_null())
        r["tipo"] = type;
    if (!link.empty())
        r["enlace"] = link;
    return r;
}

// The newspaper on a headless window, with the interstitial network's
// stand-in and the stand-in server as content network.
class NewsPaperViewTest : public OverlayTest {
protected:
    // The base fixture has to run first, since it makes the window and resets the shared managers
    // that are configured here. The texts are handed over a second time, built on the base table
    // so that the shared ones stay in it beside the two additions.
    void SetUp() override
    {
        OverlayTest::SetUp();
        Json t = texts();
        t["comun"]["ir"] = "Go";
        t["seccion"] = {{"tienda", "Shop"}};
        I18nManager::sharedManager().textsDownloaded(t, Json::array());
        // The fixture keeps its own pointer to the network it installs, so the tests read the
        // record of the very object the program calls.
        interstitials = std::make_shared<services::LocalInterstitialNetwork>();
        base::Installed<services::InterstitialNetwork>::replace(interstitials);
        AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
        AppNavigator::install();
        AppCardMakers::install();
        // Has to agree with the key "12" under which two tests file their team.
        UserManager::sharedManager().setIdTeam(12);
    }

    void TearDown() override
    {
        // The paper goes before the base fixture takes the window down, so it does not outlive the
        // window it was shown on.
        paper.reset();
        OverlayTest::TearDown();
    }

    // Makes a new paper each time, so page 0 is in front again. Waiting for the animation matters
    // to the callers: touches sent during the zoom in would not be taken. With news that holds no
    // record the paper is still returned, but it is not showing.
    std::shared_ptr<NewsPaperView> showPaper(const Json& news, const Json& banner = nullptr)
    {
        paper = NewsPaperView::make();
        paper->showWithNews(news, banner);
        finishAnimations();
        return paper;
    }

    // The page the grid shows at `position`.
    std::shared_ptr<NewsDataView> page(int position) const
    {
        // Only views in sight are searched, so a page that is scrolled away gives null, as does a
        // position past the last page.
        for (const auto& item : paper->scrollView()->visibleViews())
            if (item->positionInScroll() == position)
                return std::dynamic_pointer_cast<NewsDataView>(item);
        return nullptr;
    }

    // One finger from the right of the page on screen to its left, `height`
    // points below the page's top (the picture and headline by default), at
    // a player's pace on the clock; then the page slides home. Whether the
    // newspaper took the touch.
    bool dragAcrossPage(double height = 40)
    {
        // The points start from the origin of the bounds and not from zero, so they lie in the
        // visible strip wherever those bounds begin.
        const auto& grid = *paper->scrollView();
        const gfx::Rect b = grid.bounds();
        const gfx::Point from = grid.convertPointToView({b.x() + b.width() * 0.9, b.y() + height}, window.get());
        const gfx::Point to = grid.convertPointToView({b.x() + b.width() * 0.1, b.y() + height}, window.get());
        constexpr int kSteps = 4;
        // Only the first touch decides the result; the moves after it are sent whether it was
        // taken or not.
        const bool took = window->sendTouch(ui::TouchPhase::Began, from);
        // The moves stop at 0.2, 0.4, 0.6 and 0.8 of the way and the lift covers the last fifth,
        // so the finger is still travelling when it leaves. On a strip 300 points wide it goes
        // from 270 to 30 in 0.25 s. The height stays the same throughout, which keeps the drag
        // purely sideways.
        for (int i = 1; i <= kSteps; ++i) {
            advance(0.05);
            const double t = double(i) / (kSteps + 1);
            window->sendTouch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y});
        }
        advance(0.05);
        window->sendTouch(ui::TouchPhase::Ended, to);
        advance(1.0);
        return took;
    }

    // The recorder counts from the start of the test, so a caller compares with a count taken
    // earlier.
    std::size_t interstitialsShown() const { return interstitials->recorder().countOf("showInterstitial"); }

    TestServer server;
    std::shared_ptr<services::LocalInterstitialNetwork> interstitials;
    std::shared_ptr<NewsPaperView> paper;
};

TEST_F(NewsPaperViewTest, ShowsEachNewsItemAsAPageUnderTheClubsPaperName)
{
    // The expected heading has É for é, so the uppercasing has to reach beyond the ASCII letters.
    AppConfigManager::sharedManager().setDictCoorporativeTeams(
        {{"12", std::make_shared<RealTeam>(Json{{"nombre", "Atlético Norte"}}, 12)}});
    showPaper(Json::array({record("Derby"), record("Signing"), record("Cup")}));

    EXPECT_TRUE(paper->isShowing());
    EXPECT_EQ(paper->numberOfPages(), 3);
    EXPECT_EQ(paper->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(paper->pageControl()->currentPage(), 0);
    EXPECT_EQ(paper->lblNewsPapaerTeam()->text(), "ATLÉTICO NORTE KOLVANE");
    auto first = page(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lblTitleNews()->text(), "Derby");
    EXPECT_EQ(first->txtDescriptionNews()->text(), "Derby text");
    EXPECT_EQ(first->lblCurrentDate()->text(), "12/12");
    EXPECT_EQ(first->btnNews()->titleForState(ui::ControlState::Normal), "Go");

    // Paging follows the grid's page.
    paper->scrollView()->setCurrentPage(2);
    EXPECT_EQ(paper->selectedMessage(), 2);
    EXPECT_EQ(paper->pageControl()->currentPage(), 2);
}

TEST_F(NewsPaperViewTest, TheMultiClubEditionHasOnePaperName)
{
    // Set before the paper is made. No team is filed in this test, and the expected name holds
    // none.
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    showPaper(Json::array({record("Derby")}));
    EXPECT_EQ(paper->lblNewsPapaerTeam()->text(), "KOLVANE FOOTBALL");
}

TEST_F(NewsPaperViewTest, NoNewsShowsNoPaperAndEntriesThatAreNotRecordsAreLeftOut)
{
    // Two of these are no list at all, a null and a string; the other two are lists without a
    // single object in them.
    for (const Json& news : {Json::array(), Json(), Json("news"), Json::array({1, "two", nullptr})}) {
        SCOPED_TRACE(news.dump());
        showPaper(news);
        EXPECT_FALSE(paper->isShowing());
        EXPECT_FALSE(topOverlay());
    }
    // Pages are counted after the stray entries are dropped: the record at index 1 of the list
    // becomes page 0.
    showPaper(Json::array({7, record("Derby"), "x"}));
    EXPECT_TRUE(paper->isShowing());
    EXPECT_EQ(paper->numberOfPages(), 1);
    EXPECT_EQ(page(0)->lblTitleNews()->text(), "Derby");
}

// The first two close the paper without a choice; the last two run an action.
enum class Closing { CloseButton, Foreground, ChoosePage, ChooseBanner };

struct ClosingCase {
    Closing how;
    // What the user setting is switched to for the round; the next field is whether an
    // interstitial is expected from it.
    bool seesAds;
    bool interstitial;
};

// Only closing without a choice shows the "Cerrar Periodico" interstitial,
// and only to users who see interstitials.
TEST_F(NewsPaperViewTest, ClosingWithoutAChoiceShowsTheInterstitialToUsersWhoSeeThem)
{
    // The two ways without a choice are tried with ads on and off. The two choices are tried with
    // ads on only, because that is where a wrong interstitial would show up.
    const ClosingCase cases[] = {
        {Closing::CloseButton, true, true},   {Closing::CloseButton, false, false},
        {Closing::Foreground, true, true},    {Closing::Foreground, false, false},
        {Closing::ChoosePage, true, false},   {Closing::ChooseBanner, true, false},
    };
    server.server().addImage("mobile.banner_cup.png", pngOf(20));
    for (const auto& c : cases) {
        // Tens give the way of closing and units the ad setting: 31 is the banner chosen with ads
        // on, 10 the return to the foreground with ads off.
        SCOPED_TRACE(static_cast<int>(c.how) * 10 + c.seesAds);
        UserManager::sharedManager().setShowChartBoostAd(c.seesAds);
        // Earlier rounds leave their calls in the recorder, so each round measures only its own
        // increase.
        const auto before = interstitialsShown();
        Json banner = record("Banner", 1);
        // The banner needs a picture name, since one without is hidden and could not be tapped.
        banner["imagen"] = "banner_cup.png";
        showPaper(Json::array({record("Derby", 1)}), banner);
        switch (c.how) {
        case Closing::CloseButton:
            ASSERT_TRUE(tap(*paper->btnClose()));
            break;
        case Closing::Foreground:
            base::NotificationCenter::defaultCenter().post(NewsPaperView::kEnterForegroundNotification);
            break;
        case Closing::ChoosePage:
            ASSERT_TRUE(tap(*page(0)->btnNews()));
            break;
        case Closing::ChooseBanner:
            ASSERT_TRUE(tap(*paper->btnBanner()));
            break;
        }
        finishAnimations();
        EXPECT_FALSE(paper->isShowing());
        EXPECT_FALSE(topOverlay());
        EXPECT_EQ(interstitialsShown(), before + (c.interstitial ? 1 : 0));
        if (c.interstitial) {
            // Beyond the count, the location shown has to be the paper's own, and the latest cache
            // request has to carry the same arguments as the latest show.
            EXPECT_EQ(interstitials->showing(), NewsPaperView::kInterstitialLocation);
            EXPECT_EQ(interstitials->recorder().callsNamed("cacheInterstitial").back().arguments,
                      interstitials->recorder().callsNamed("showInterstitial").back().arguments);
        }
    }
}

TEST_F(NewsPaperViewTest, TheGoButtonRunsTheActionOfThePageOnScreen)
{
    showPaper(Json::array({record("Derby", nullptr, "https://example.com/derby"), record("Shop", 3)}));
    // The first record has no "tipo": its link opens outside.
    ASSERT_TRUE(tap(*page(0)->btnNews()));
    finishAnimations();
    EXPECT_EQ(ui::Application::shared().openedExternalURLs(),
              (std::vector<std::string>{"https://example.com/derby"}));

    showPaper(Json::array({record("Derby", nullptr, "https://example.com/derby"), record("Shop", 3)}));
    // A finger across the first page turns to the second, whose button runs
    // its own action.
    ASSERT_TRUE(dragAcrossPage());
    EXPECT_EQ(paper->pageControl()->currentPage(), 1);
    ASSERT_TRUE(page(1));
    ASSERT_TRUE(tap(*page(1)->btnNews()));
    finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopView>(topOverlay()));
    // Still the single link from the first paper: turning the page and tapping its button must not
    // open the first record's link again.
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().size(), 1u);
}

// A finger across the page turns it wherever it lies: over the picture and
// headline, and over the news text, which scrolls only up and down.
TEST_F(NewsPaperViewTest, AFingerAcrossAnyPartOfThePageTurnsIt)
{
    struct Place {
        const char* what;
        double height;
    };
    const Place places[] = {{"picture", 40}, {"text", 160}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        showPaper(Json::array({record("Derby"), record("Signing")}));
        ASSERT_TRUE(dragAcrossPage(place.height));
        EXPECT_EQ(paper->pageControl()->currentPage(), 1);
        EXPECT_EQ(paper->selectedMessage(), 1);
        // Taken down before the next round, so the next drag meets the new paper alone.
        paper->hide();
        finishAnimations();
    }
}

// On every device the paper is drawn at the device's measures and each page
// fills its strip: the page a finger turns to lies whole in view, and its Go
// takes the tap.
TEST_F(NewsPaperViewTest, OnEveryDeviceEachPageFillsTheStripOfThePaper)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is switched before the window is made, and the window before the paper, so
        // each is measured for the right device. The fixture's own window is replaced because the
        // taps, the drag and the overlay search go through it.
        window = keyWindowOn(each);
        showPaper(Json::array({record("Derby"), record("Shop", 3)}));
        expectPanelDrawnForDevice(*paper->contentView(), *window, each);
        const auto& strip = *paper->scrollView();
        ASSERT_TRUE(page(0));
        EXPECT_EQ(page(0)->frame().size, strip.bounds().size);

        ASSERT_TRUE(dragAcrossPage());
        ASSERT_EQ(paper->pageControl()->currentPage(), 1);
        ASSERT_TRUE(page(1));
        // The comparison has no tolerance, so a page that comes to rest half a point off the strip
        // fails. With the page whole in the strip, checking the parts against the page is enough
        // to show that they are in view too.
        EXPECT_TRUE(liesWithin(*page(1), strip));
        for (const ui::View* part : std::initializer_list<const ui::View*>{
                 page(1)->lblTitleNews().get(), page(1)->txtDescriptionNews().get(), page(1)->btnNews().get()})
            EXPECT_TRUE(liesWithin(*part, *page(1)));
        ASSERT_TRUE(tap(*page(1)->btnNews()));
        finishAnimations();
        auto shop = std::dynamic_pointer_cast<ShopView>(topOverlay());
        ASSERT_TRUE(shop);
        // Closed while its window is still the fixture's, before the next round puts another in
        // its place.
        shop->hide();
        finishAnimations();
    }
}

TEST_F(NewsPaperViewTest, TheBannerRunsItsOwnActionAndShowsItsContentNetworkPicture)
{
    server.server().addImage("mobile.banner_cup.png", pngOf(20));
    // The page has type 1 and the banner type 3, so a shop on top can only come from the banner's
    // action.
    showPaper(Json::array({record("Derby", 1)}), Json{{"imagen", "banner_cup.png"}, {"tipo", 3}});
    // The picture arrives over the server some time after the paper is shown, so the loop has to
    // run until it is there.
    ASSERT_TRUE(runUntil([&] { return paper->btnBanner()->imageForState(ui::ControlState::Normal) != nullptr; }));
    ASSERT_TRUE(tap(*paper->btnBanner()));
    finishAnimations();
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopView>(topOverlay()));
}

TEST_F(NewsPaperViewTest, ABannerWithoutAPictureIsNotShownAndATapThereRunsNoAction)
{
    // No banner, one without the picture key and one with an empty name. The last two carry type
    // 3, which would open the shop if the tap got through.
    const Json banners[] = {nullptr, Json{{"tipo", 3}}, Json{{"imagen", ""}, {"tipo", 3}}};
    for (const Json& banner : banners) {
        SCOPED_TRACE(banner.dump());
        showPaper(Json::array({record("Derby", 1)}), banner);
        EXPECT_TRUE(paper->btnBanner()->isHidden());
        EXPECT_NE(tapWhereItLies(*paper->btnBanner()), paper->btnBanner());
        finishAnimations();
        EXPECT_FALSE(std::dynamic_pointer_cast<ShopView>(topOverlay()));
        paper->hide();
        finishAnimations();
    }
}

TEST_F(NewsPaperViewTest, APictureOfTheApplicationsResourcesIsShownAtOnceElseItIsDownloaded)
{
    // A resources folder with one picture of its own beside the interface
    // files.
    const fs::path resources = fs::path(base::temporaryDirectory()) / "news-resources";
    fs::create_directories(resources / "images");
    // The paper's interface files must still be found after the switch of folders. The link is
    // made first because its target is read from the current resources folder; after the switch it
    // would point at itself.
    fs::create_directory_symlink(base::resourcesDirectory() / "interfaces", resources / "interfaces");
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before anything loads it.
    std::ofstream(resources / "images" / "news_local.png", std::ios::binary) << pngOf(8);
    base::setResourcesDirectory(resources);
    // Names looked up before the switch could otherwise be answered from the old folder; the
    // clearing at the end keeps this folder's pictures from later tests.
    gfx::Image::clearNamedCache();
    server.server().addImage("mobile.news_remote.png", pngOf(12));

    Json local = record("Local");
    local["imagen"] = "news_local.png";
    Json remote = record("Remote");
    remote["imagen"] = "news_remote.png";
    // Counts requests for either picture, since both names begin with "news_". The single one
    // expected at the end therefore also proves that the local picture was never asked for.
    const auto cdnRequests = [&] {
        std::size_t n = 0;
        for (const auto& r : server.server().requests())
            n += r.path.find("/cdn/mobile.news_") != std::string::npos;
        return n;
    };
    showPaper(Json::array({local}));
    // Checked without running the loop first, which is what makes it "at once".
    EXPECT_EQ(page(0)->imgNews()->image(), gfx::Image::named("news_local.png"));
    paper->hide();
    finishAnimations();

    showPaper(Json::array({remote}));
    ASSERT_TRUE(runUntil([&] { return page(0)->imgNews()->image() != nullptr; }));
    EXPECT_EQ(cdnRequests(), 1u);

    gfx::Image::clearNamedCache();
}

TEST_F(NewsPaperViewTest, SnapshotForPeopleToLookAt)
{
    AppConfigManager::sharedManager().setDictCoorporativeTeams(
        {{"12", std::make_shared<RealTeam>(Json{{"nombre", "Atlético Norte"}}, 12)}});
    Json first = record("Derby night: the league leaders meet under the lights");
    first["desc"] = "Both sides arrive unbeaten. Set your line-up before the round closes.";
    showPaper(Json::array({first, record("Signing")}), record("Banner", 6));
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    // The only check is that the picture could be written; nothing compares its looks.
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "newspaper.png"));
}

} // namespace
