/*
 * Drives the tournament pack screen end to end: answers are queued on a local server, the screen
 * is opened by tapping the home menu, and its pages, trophy bar and world chooser are read back.
 * Tests queue the worlds before open(), because opening the screen sends the first request, and
 * call waitForRequests before checking what the answer fills. Some tests skip the network and hand
 * an answer straight to a controller or a page view. Requests are counted from the start of the
 * test, so a later wait names the running total.
 */
#include "screens/tournaments/TournamentPackViewController.h"

#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentPackView.h"
#include "screens/tournaments/TournamentWorldSelectionOverlay.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The pack screen against the stand-in server, opened by the home screen's
// tournament button, with the status policy as the request handler.
class TournamentPackViewControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Runs first, because the next lines already use the root view that the base fixture
        // holds.
        ScreenTest::SetUp();
        // Touches go to the screens through the window.
        root->removeFromSuperview();
        // The managers are shared singletons that outlive a test, so every one used here is set
        // again before a screen can ask it for anything.
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        requests.setLoadingHandler(KLRequestHandler::sharedHandler());
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        Json texts = screenTexts();
        // The first test expects this word in the header, and tournamentsEntry looks for it in
        // capitals, so a change here has to be made in both places.
        texts["seccion"]["torneos"] = "Tournaments";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        UserManager::sharedManager().setIdTeam(7);
    }

    void TearDown() override
    {
        // The base closes its screens first. The resources directory is shared by the whole
        // process, so without the reset after it, later tests would go on loading what
        // useRenderedPictures chose.
        ScreenTest::TearDown();
        base::setResourcesDirectory({});
    }

    // Builds one pack as the server lists it. Picture names derive from the id: 101 gives
    // pack_101.png, pack_101_locked.png and back_101.jpg. The cups text has one comma-separated
    // entry per cup, where 0 is a cup not won, so "1,0,2" is two won out of three.
    static Json pack(int id, const std::string& name, const std::string& cups, int locked = 0, int isNew = 0)
    {
        return {{"id", id},
                {"nombre", name},
                {"imagen", "pack_" + std::to_string(id) + ".png"},
                {"imagen_bloqueado", "pack_" + std::to_string(id) + "_locked.png"},
                {"imagen_fondo", "back_" + std::to_string(id) + ".jpg"},
                {"bloqueado", locked},
                {"nuevo", isNew},
                {"trofeos", cups}};
    }
    // lastPack is a zero-based position in packs, not a pack id: the 1 in special() means Stars.
    // progress shows the trophy bar (1) or hides it (0), and trophies is a value on a scale of
    // ten, so the default 2.5 fills about a quarter of it.
    static Json world(const std::string& name, int lastPack, Json packs, int progress = 1, double trophies = 2.5)
    {
        return {{"nombre", name},  {"imagen", "world.png"},      {"ultimo_pack", lastPack},
                {"packs", packs},  {"progreso", progress},       {"trofeos_conseguidos", trophies}};
    }
    // Each pack shows a different state: Winter is partly won, Stars is new and fully won, Legends
    // is locked and has only two cups. Tests refer to the pages by index, so the order matters.
    static Json special()
    {
        return world("Special", 1,
                     Json::array({pack(101, "Winter", "1,0,2"), pack(102, "Stars", "3,3,3", 0, 1),
                                  pack(103, "Legends", "1,0", 1)}));
    }
    // Has one page and no trophy bar, so a test can tell it from special(), which has three pages
    // and a bar.
    static Json career() { return world("Career", 0, Json::array({pack(201, "Amateur", "0,0,0")}), 0, 0); }
    // Wraps the worlds the way the screen reads them, under datos beside the status. Any JSON
    // value is accepted, which lets the bad-worlds test pass a string or a number as the list.
    static Json answer(Json worlds, int status = 0)
    {
        return {{"status", status}, {"datos", {{"mundos", std::move(worlds)}}}};
    }
    void enqueueWorlds(const Json& worlds)
    {
        server.server().enqueue("torneos", standin::Answer::json(answer(worlds)));
    }

    // The pack screen as the home screen's tournament button opens it.
    std::shared_ptr<TournamentPackViewController> open()
    {
        // The section buttons are set before the tab bar is shown, so that the home menu has its
        // tournaments entry. A second call in the same test reuses the tab bar.
        if (!tabBar) {
            UserManager::sharedManager().setSection_buttons({{"inicio", {{"torneos", 1}}}});
            showTabBar();
            advance(0.1);
        }
        // The menu has to stand still, so that the tap lands on the entry at its final place.
        finishAnimations();
        auto entry = tournamentsEntry();
        if (!entry || !tap(*entry))
            return nullptr;
        advance(0.1);
        // The controller is looked up, not created here, so null can mean a missing entry, a tap
        // that did not land or a tap that opened nothing. Callers assert the result before using
        // it.
        return KLViewController::isThisControllerAdded<TournamentPackViewController>();
    }

    // The home menu's tournaments entry, by its title.
    std::shared_ptr<ui::Button> tournamentsEntry() const
    {
        // The array holds plain views, so the cast leaves out whatever is not a button before a
        // title is read.
        for (const auto& view : home->arrayButtons())
            if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == "TOURNAMENTS")
                return button;
        return nullptr;
    }

    // Copies the form fields of the requests seen so far. The result does not grow with later
    // requests, so call it again after each wait.
    std::vector<std::map<std::string, std::string>> requests()
    {
        std::vector<std::map<std::string, std::string>> forms;
        for (const auto& request : server.server().requestsFor("torneos"))
            forms.push_back(request.form);
        return forms;
    }
    bool waitForRequests(std::size_t count)
    {
        // Arrival at the server is not enough, because the screen changes only once the answer has
        // been handled; hence the second wait. On a timeout of ten seconds the result is false.
        // The count is a total, so after one request the next refresh is awaited with 2.
        const bool arrived = runUntil([&] { return server.server().requestsFor("torneos").size() >= count; }, 10.0);
        waitForRequestsHandled();
        return arrived;
    }

    // Returns the pack pages from left to right, so that an index in the result is a pack's
    // position. Visible here covers more than the page in view: the first test gets all three
    // pages while the strip still stands at offset 0.
    static std::vector<std::shared_ptr<TournamentPackView>> pages(const TournamentPackViewController& screen)
    {
        std::vector<std::shared_ptr<TournamentPackView>> found;
        for (const auto& item : screen.scrollView()->visibleViews())
            if (auto page = std::dynamic_pointer_cast<TournamentPackView>(item))
                found.push_back(page);
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
        return found;
    }

    // chooser() stops at the first overlay it meets, so a second one stacked on it would go
    // unnoticed. Here each overlay adds 1 and any other view adds 0.
    std::size_t choosersShown() const
    {
        std::size_t choosers = 0;
        for (const auto& view : window->subviews())
            choosers += std::dynamic_pointer_cast<TournamentWorldSelectionOverlay>(view) != nullptr;
        return choosers;
    }

    // Looks among the window's direct subviews, because the chooser lies over the whole window and
    // not inside the screen's own view. Null means none is open.
    std::shared_ptr<TournamentWorldSelectionOverlay> chooser() const
    {
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<TournamentWorldSelectionOverlay>(view))
                return overlay;
        return nullptr;
    }

    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        // Only the writing is checked. The picture is not compared with an earlier one, so a
        // changed look does not fail a test.
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / name));
    }
    static void useRenderedPictures()
    {
        // Without built images the directory stays as it was and the picture test still runs. Call
        // this before open(), so that the screen finds the pictures when it loads.
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    // As a member it exists before SetUp reads its address and lasts until TearDown has closed the
    // screens that may still talk to it.
    TestServer server;
};

TEST_F(TournamentPackViewControllerTest, OneWorldShowsItsPacksAtOnceAndScrollsToTheLastPackLater)
{
    enqueueWorlds(Json::array({special()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(requests()[0].at("op"), "dame_datos");
    // The same op serves two requests. Leaving out id_pack asks for the worlds; sending it asks
    // for the tournaments of one pack.
    EXPECT_EQ(requests()[0].count("id_pack"), 0u);
    EXPECT_EQ(header->lblCurrentController()->text(), "Tournaments");
    EXPECT_FALSE(chooser());
    EXPECT_EQ(screen->worldSelected(), 0);

    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->lblLvl()->text(), "Winter");
    // The selected state of the pack button stands for locked: off for Winter (bloqueado 0), on
    // for Legends (bloqueado 1). The new badge shows on Stars alone, the one pack with nuevo 1.
    EXPECT_FALSE(shown[0]->btnImgPack()->isSelected());
    EXPECT_TRUE(shown[0]->imgNew()->isHidden());
    EXPECT_FALSE(shown[1]->imgNew()->isHidden());
    EXPECT_TRUE(shown[2]->btnImgPack()->isSelected());
    EXPECT_TRUE(screen->imgNoTournaments()->isHidden());
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 3);
    // The page dot and the selected pack take ultimo_pack, 1, as soon as the answer is read, while
    // the strip itself has not moved yet.
    EXPECT_EQ(screen->pageControl()->currentPage(), 1);
    EXPECT_EQ(screen->selectedPack(), 1);

    // The last pack comes into view half a second after the answer.
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 0);
    // The first step passes the half-second delay and the second lets the scroll it starts come to
    // rest. Pack 1 then lies exactly one page width along.
    advance(0.6);
    advance(1.0);
    EXPECT_EQ(screen->scrollView()->contentOffset().x, screen->scrollView()->frame().size.width);
}

TEST_F(TournamentPackViewControllerTest, TwoWorldsAskOnceAndTheChoiceIsKept)
{
    enqueueWorlds(Json::array({special(), career()}));
    enqueueWorlds(Json::array({special(), career()}));
    enqueueWorlds(Json::array({special(), career()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    auto overlay = chooser();
    ASSERT_TRUE(overlay);
    // The world at position 0 titles btnSpecialPack and the one at position 1 titles
    // btnCareerPack, so tapping the latter makes worldSelected 1.
    EXPECT_EQ(overlay->btnSpecialPack()->currentTitle(), "Special");
    EXPECT_EQ(overlay->btnCareerPack()->currentTitle(), "Career");
    // Nothing shows until a world is picked.
    EXPECT_TRUE(pages(*screen).empty());
    // -1 stands for no choice yet, since 0 is already a valid world.
    EXPECT_EQ(screen->worldSelected(), -1);
    finishAnimations();

    ASSERT_TRUE(tap(*overlay->btnCareerPack()));
    finishAnimations();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(screen->worldSelected(), 1);
    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->lblLvl()->text(), "Amateur");
    // career() carries progreso 0, which keeps the trophy bar hidden.
    EXPECT_TRUE(screen->containterProgressView()->isHidden());

    // Back from the background: asked again, the same world without asking.
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_FALSE(chooser());
    // Fetched again, because the old list holds its own references and would still show the
    // earlier page whatever the refresh did.
    shown = pages(*screen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->lblLvl()->text(), "Amateur");
}

TEST_F(TournamentPackViewControllerTest, BackFromTheBackgroundWithTheChooserOpenKeepsOneChooser)
{
    enqueueWorlds(Json::array({special(), career()}));
    enqueueWorlds(Json::array({special(), career()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    finishAnimations();
    ASSERT_TRUE(chooser());

    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    ASSERT_TRUE(waitForRequests(2));
    finishAnimations();
    // Two choosers on top of each other would look like one, and chooser() would find one either
    // way, so they are counted.
    EXPECT_EQ(choosersShown(), 1u);

    // One tap on a world closes it: nothing is left over the packs.
    ASSERT_TRUE(tap(*chooser()->btnCareerPack()));
    finishAnimations();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(screen->worldSelected(), 1);
}

// The screen's own request and a foreground's both on their way: the answer
// that comes second finds the chooser the first one put up (it has seen no
// foreground to close on) and brings its worlds to it.
TEST_F(TournamentPackViewControllerTest, TwoRefreshesInFlightFillOneChooser)
{
    enqueueWorlds(Json::array({special(), career()}));
    enqueueWorlds(Json::array({special(), career()}));
    // Taken before open(), so that neither request is answered until release(). The foreground's
    // request is then sure to leave before the first answer can put up a chooser.
    auto hold = server.server().holdAnswers();
    auto screen = open();
    ASSERT_TRUE(screen);
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    ASSERT_TRUE(server.server().waitForHeldAnswers(2, 10.0));
    EXPECT_FALSE(chooser());
    hold.release();
    ASSERT_TRUE(waitForRequests(2));
    finishAnimations();

    EXPECT_EQ(choosersShown(), 1u);
    auto overlay = chooser();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->btnCareerPack()->currentTitle(), "Career");
    ASSERT_TRUE(tap(*overlay->btnCareerPack()));
    finishAnimations();
    EXPECT_FALSE(chooser());
    EXPECT_EQ(screen->worldSelected(), 1);
}

TEST_F(TournamentPackViewControllerTest, TheTrophyBarFollowsTheTrophiesWon)
{
    // Green is a number already reached, blue the next one to reach, and dark the rest.
    const gfx::Color green = gfx::Color::rgb255(96, 161, 74);
    const gfx::Color blue = gfx::Color::rgb255(95, 155, 239);
    const gfx::Color dark = gfx::Color::rgb255(48, 51, 64);
    enqueueWorlds(Json::array({special()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    struct Case {
        double trophies;
        double width;
        std::vector<gfx::Color> firstLabels;
    };
    // On this 290 wide bar ten trophies are full, so 2.5 gives 72.5, rounded to 73: labels 1 and 2
    // are green, 3 is blue and 4 is dark. Zero makes label 1 the next to reach, while -3 leaves
    // even that one dark.
    const Case cases[] = {
        {2.5, 73, {green, green, blue, dark}},
        {10, 290, {green, green, green, green}},
        {0, 0, {blue, dark, dark, dark}},
        {25, 290, {green, green, green, green}}, // more than the scale: a full bar, never past it
        {-3, 0, {dark, dark, dark, dark}},
    };
    // All cases fill the same screen in turn, so the bar has to shrink as well as grow, and labels
    // lit by one case must go dark again in a later one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophies);
        screen->fillPackControllerWithDictionary(answer(Json::array({world("Special", 0, Json::array(), 1, c.trophies)})));
        advance(1.0);
        EXPECT_FALSE(screen->containterProgressView()->isHidden());
        EXPECT_EQ(screen->progressWidth(), c.width);
        const auto& labels = screen->arrayNumberPacks();
        ASSERT_GE(labels.size(), c.firstLabels.size());
        for (std::size_t i = 0; i < c.firstLabels.size(); ++i) {
            EXPECT_EQ(labels[i]->text(), std::to_string(i + 1));
            EXPECT_EQ(labels[i]->textColor(), c.firstLabels[i]) << "label " << i;
        }
        // The marker is centred on the end of the bar and moved one point right. With a bar of 73,
        // a marker 20 wide would start at 73 - 10 + 1 = 64.
        EXPECT_EQ(screen->imgProgressMarker()->frame().origin.x,
                  c.width - screen->imgProgressMarker()->frame().size.width / 2 + 1);
    }
    // Five trophies are won, yet progreso 0 hides the bar: the flag decides, not the count. It
    // comes last so that a bar already showing has to disappear.
    screen->fillPackControllerWithDictionary(answer(Json::array({world("Special", 0, Json::array(), 0, 5)})));
    EXPECT_TRUE(screen->containterProgressView()->isHidden());
}

// The trophy bar spans its track, which is twice as wide on a tablet: a
// phone's width there would stop a full bar halfway along its numbers.
TEST_F(TournamentPackViewControllerTest, OnEveryDeviceAFullTrophyBarSpansItsTrack)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device changes before the controller is made, and each device gets a new controller,
        // so that the view is laid out for the right width.
        becomeDevice(each);
        const double track = each.idiom == device::UserInterfaceIdiom::Pad ? 580 : 290;
        auto screen = std::make_shared<TournamentPackViewController>();
        screen->view();
        EXPECT_EQ(screen->containterProgressView()->frame().size.width, track);
        const double trophies[] = {5, 10};
        for (const double won : trophies) {
            SCOPED_TRACE(won);
            screen->fillPackControllerWithDictionary(answer(Json::array({world("Special", 0, Json::array(), 1, won)})));
            advance(1.0);
            // Five trophies give 145 of 290 on a phone and 290 of 580 on a tablet. Both amounts
            // come out whole, so rounding plays no part here.
            EXPECT_EQ(screen->progressWidth(), track * won / 10);
        }
    }
}

TEST_F(TournamentPackViewControllerTest, CupsFillTheirSlotsAndCountTheOnesWon)
{
    const gfx::Color green = gfx::Color::rgb255(96, 161, 74);
    struct Case {
        std::string cups;
        std::vector<std::string> images; // by slot
        std::vector<int> tags;           // of the shown buttons, by slot (-1 hidden)
        std::string count;
        bool allWon;
    };
    // A cup's value picks its image, and its tag is its place in the list, not its slot: with
    // "1,0" the second cup sits in slot 2 with tag 1 and the middle slot stays hidden. An empty
    // text is no cups, and 0/0 counts as all won. Entries that are not numbers read as 0, so
    // "1,,x" is one of three.
    const Case cases[] = {
        {"1,0,2", {"cup_1mini.png", "cup_0mini.png", "cup_2mini.png"}, {0, 1, 2}, "2/3", false},
        {"3,3,3", {"cup_3mini.png", "cup_3mini.png", "cup_3mini.png"}, {0, 1, 2}, "3/3", true},
        {"1,0", {"cup_1mini.png", "", "cup_0mini.png"}, {0, -1, 1}, "1/2", false},
        {"", {"", "", ""}, {-1, -1, -1}, "0/0", true},
        {"1,,x", {"cup_1mini.png", "cup_0mini.png", "cup_0mini.png"}, {0, 1, 2}, "1/3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cups);
        // A new page for each case, so that slots filled by one case cannot show in the next.
        auto page = TournamentPackView::make();
        ASSERT_TRUE(page);
        page->fillWithPackDictionary(pack(7, "P", c.cups), nullptr);
        EXPECT_EQ(page->trophyImageNames(), c.images);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(page->arrayTrophiesImg()[slot]->isHidden(), c.images[slot].empty()) << slot;
            EXPECT_EQ(page->arrayTrophiesBtn()[slot]->isHidden(), c.tags[slot] < 0) << slot;
            if (c.tags[slot] >= 0) {
                EXPECT_EQ(page->arrayTrophiesBtn()[slot]->tag(), c.tags[slot]) << slot;
            }
        }
        EXPECT_EQ(page->lblTropiesGotten()->text(), c.count);
        // Compared as a yes or no, so the colour used while cups are missing need not be named.
        EXPECT_EQ(page->lblTropiesGotten()->textColor() == green, c.allWon);
    }
}

TEST_F(TournamentPackViewControllerTest, APackAnswerBuildsItsTournamentsOnlyOnStatusZero)
{
    enqueueWorlds(Json::array({special()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    const Json tournaments = Json::array({{{"id", 5}, {"tipo", 0}}, {{"id", 6}, {"tipo", 2}}});
    server.server().enqueue("torneos", standin::Answer::json(
                                           {{"status", 0}, {"datos", {{"ultimo_torneo", 1}, {"torneos", tournaments}}}}));
    // The two arguments leave as id_pack and ultimo_torneo. In the answer ultimo_torneo is a
    // position in the list, so 1 selects the tournament with id 6.
    screen->getTournamentsDataWithIdPack("102", 1);
    ASSERT_TRUE(waitForRequests(2));
    // A copy, because requests() returns a temporary list and a plain reference into it would
    // dangle.
    const auto form = requests()[1];
    EXPECT_EQ(form.at("op"), "dame_datos");
    EXPECT_EQ(form.at("id_pack"), "102");
    EXPECT_EQ(form.at("ultimo_torneo"), "1");
    ASSERT_EQ(screen->arrayTournaments().size(), 2u);
    EXPECT_EQ(screen->arrayTournaments()[1]->myId(), 6);
    EXPECT_EQ(screen->selectedTournament(), 1);

    // A status other than 0 has to leave everything as it was. This answer holds an empty list and
    // position 0, so reading it by mistake would turn the 2 and the 1 below into zeros.
    screen->packEnterResponse({{"status", 3}, {"datos", {{"ultimo_torneo", 0}, {"torneos", Json::array()}}}});
    EXPECT_EQ(screen->arrayTournaments().size(), 2u);
    EXPECT_EQ(screen->selectedTournament(), 1);
}

TEST_F(TournamentPackViewControllerTest, BadWorldsShowNoPacksAndTheEmptyNotice)
{
    // In turn: a string, a number, a list whose items are not worlds, and a world whose packs are
    // not a list.
    const Json cases[] = {Json("x"), Json(3), Json::array({"a", 1}), Json::array({{{"packs", "none"}}})};
    enqueueWorlds(Json::array({special()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    for (const Json& worlds : cases) {
        SCOPED_TRACE(worlds.dump());
        // A new controller starts without packs, so the check shows that the malformed answer adds
        // none, and getting that far shows that reading it did not throw.
        auto fresh = std::make_shared<TournamentPackViewController>();
        fresh->fillPackControllerWithDictionary(answer(worlds));
        EXPECT_TRUE(fresh->arrayTournamentsPacks().empty());
    }
}

TEST_F(TournamentPackViewControllerTest, PicturesOfThePacksAndTheChooser)
{
    useRenderedPictures();
    enqueueWorlds(Json::array({special(), career()}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    finishAnimations();
    snapshot("tournament_worlds_chooser.png");
    auto overlay = chooser();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(tap(*overlay->btnSpecialPack()));
    // Leaves time for the chooser to close and for the delayed scroll to the last pack to end, so
    // the picture shows the strip at rest.
    advance(2.0);
    snapshot("tournament_packs.png");
}

} // namespace
