/*
 * Drives the team sheet overlay through real taps against a local server that answers with canned
 * JSON. A test queues the answer first, then shows the sheet or taps a button, calls settle()
 * until no request is pending, and checks three things: the form the server received, the views on
 * screen and the shared managers. The fixture's SetUp logs in the manager and fills the singletons
 * the sheet reads, so its ids decide whether a sheet counts as the user's own. Queue order
 * matters: an answer has to be waiting before the action that asks for it.
 */
#include "screens/squad/TechnicalTokenOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/TechnicalTokenAlignmentSectionView.h"
#include "screens/squad/TechnicalTokenGeneralSectionView.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/screens/squad/CardListTaps.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using standin::Answer;

// Keeps the matches the sheet hands on, in order of arrival. Because the shared pointers
// themselves are stored, a test can check both how many matches were reported and that the
// reported one is the very object the result screen shows.
struct RecordingDelegate : TechnicalTokenViewDelegate {
    void challengeTouchDown(const std::shared_ptr<MatchResults>& result) override { results.push_back(result); }
    std::vector<std::shared_ptr<MatchResults>> results;
};

// The team sheet against the stand-in server over loopback: the logged-in
// manager 1234 of club 7 with a squad of three.
class TechnicalTokenThreadsTest : public ScreenTest {
protected:
    // The base set-up runs first, and the tab bar is shown last, once the managers it may read are
    // filled. Navigator, card makers, server address, texts, user and squad therefore all stand
    // before a sheet is built.
    void SetUp() override
    {
        ScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        VSMRequestManager& manager = VSMRequestManager::sharedManager();
        manager.setURLBase(server_.baseUrl());
        manager.setShowLog(false);
        manager.setErrorHandler(KLRequestHandler::sharedHandler());
        manager.setLoadingHandler(KLRequestHandler::sharedHandler());
        AppConfigManager::sharedManager().setIsLoaded(true);
        // This limit is the second half of the squad counter: three footballers give "3/30".
        AppConfigManager::sharedManager().setMaxPlayersTeam(30);
        // The texts add to the common set from screenTexts() instead of replacing it. The
        // assertions compare whole labels built from them, such as "Attack" with 300 giving
        // "Attack: 300", so a word changed here has to change in the tests too.
        Json texts = screenTexts();
        texts["ficha_equipo"] = {{"vender", "Sell"}, {"bebidas_isotonicas", "Drinks"}, {"no_bebidas", "No drinks"},
                                 {"no_permitido", "Not allowed"}, {"no_equipamientos", "No equipment"}};
        texts["banco"] = {{"dinero_banco", "Bank"}};
        texts["comun"]["ataque"] = "Attack";
        texts["comun"]["defensa"] = "Defence";
        texts["comun"]["nivel"] = "Level";
        texts["comun"]["presupuesto"] = "Cash";
        texts["error"] = {{"msg_ko_energia", "No energy"}, {"error_generico", "Something went wrong"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        UserManager& user = UserManager::sharedManager();
        user.setUserId("1234");
        user.setIdTeam(7);
        user.setFootballersList(FootballersList::initWithFootballersDictionary(squad(), Footballer::kTypeOwnSquad,
                                                                               FootballersList::kOrderByPlace));
        // The same object is kept by the fixture and installed for the program, which is how a
        // test can read the events queued by the code under test.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        showTabBar();
    }

    // The analytics service is installed globally and would outlive the fixture, so it is taken
    // out again here and the next test does not write into this one's queue.
    void resetSharedState() override
    {
        ScreenTest::resetSharedState();
        base::Installed<services::GameAnalytics>::replace(nullptr);
    }

    // The value of convocado decides the sale tests: 502 has 0 and sits on the bench, so he can be
    // sold, while 503 has 1 and is refused as a starter.
    static Json squad()
    {
        return {{"1", {{"id", 501}, {"nombre", "Keeper"}, {"posicion", 1}, {"convocado", 1}, {"id_pos_campo", 1}}},
                {"2", {{"id", 502}, {"nombre", "Bench"}, {"posicion", 3}, {"convocado", 0}, {"id_pos_campo", 12}}},
                {"3", {{"id", 503}, {"nombre", "Striker"}, {"posicion", 4}, {"convocado", 1}, {"id_pos_campo", 11}}}};
    }

    // Builds a complete answer with status 0. The division is 3, the attack 300 and the defence
    // 280 unless `extra` says otherwise.
    static Json sheetAnswer(int id, int team, Json extra = Json::object())
    {
        Json user = {{"id", id},        {"id_equipo", team}, {"nombre", "Boss " + std::to_string(id)},
                     {"nivel", 4},      {"division", 3},     {"presupuesto", 9000},
                     {"ataque", 300},   {"defensa", 280},    {"manten_ef", 2},
                     {"banco", 1000},   {"ganados", 3},      {"perdidos", 1},
                     {"empatados", 2}};
        // Keys in `extra` overwrite those above and new ones are added, so {"division", "tercera"}
        // replaces the number 3 with a text and leaves the rest of the record as it was.
        user.update(extra);
        return {{"status", 0}, {"datos", {{"usuario", user}}}};
    }

    // The logged-in manager 1234 plays at home and wins 2-0. The two entries under the outer
    // "goles" agree with the score held by each side, so keep them in step when changing either.
    static Json matchPayload()
    {
        return {{"local", {{"id", 1234}, {"id_equipo", 7}, {"nombre", "Mine"}, {"goles", 2}}},
                {"visitante", {{"id", 12}, {"id_equipo", 3}, {"nombre", "Theirs"}, {"goles", 0}}},
                {"goles", Json::array({{{"equipo", "local"}, {"minuto", 10}}, {{"equipo", "local"}, {"minuto", 80}}})}};
    }

    standin::StandInServer& server() { return server_.server(); }

    // Waits up to ten seconds of run loop for the pending requests to end, gives the main loop one
    // more turn for work queued by the last answer, then moves time on 0.6 s for what is animated.
    // The ASSERT leaves only this helper: the calling test is marked failed but goes on.
    void settle()
    {
        ASSERT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
        advance(0.6);
    }

    // Another manager's sheet, shown once its answer came.
    std::shared_ptr<TechnicalTokenOverlay> openRival(int id, int team, Json extra = Json::object())
    {
        // Queued before the sheet is shown, since showing it is what sends the request.
        server().enqueue("ficha_equipo", Answer::json(sheetAnswer(id, team, std::move(extra))));
        auto sheet = TechnicalTokenOverlay::make();
        sheet->setDelegate(delegate);
        sheet->showWithIdRival(id, team, false);
        settle();
        return sheet;
    }

    std::shared_ptr<TechnicalTokenGeneralSectionView> general(const TechnicalTokenOverlay& sheet)
    {
        // Null when the sheet shows another section, because the cast checks the page's real type.
        return std::dynamic_pointer_cast<TechnicalTokenGeneralSectionView>(sheet.viewSection());
    }

    std::shared_ptr<MatchResultsViewController> resultScreen()
    {
        // Looks only at the top of the selected tab's stack, so null means that no match result is
        // in front, which the failure tests rely on.
        return std::dynamic_pointer_cast<MatchResultsViewController>(
            tabBar->getNavigationForSelection(tabBar->selectedIndex())->topViewController());
    }

    // A tap on footballer `id`'s card in the players list, handed on by the
    // card, and whatever it opens zoomed in.
    bool tapFootballer(TechnicalTokenAlignmentSectionView& players, int id)
    {
        // The card has to be on screen; for a footballer without a shown card the helper returns
        // false and taps nothing.
        auto card = shownCardOf(*players.tableView(), id);
        if (!card)
            return false;
        const bool reached = tapCentre(*window, *card);
        // The card passes a touch on only after its delay. Without this step the big card would
        // not be open yet when the caller looks for it.
        advance(FootballerCardView::kTouchDelay);
        finishAnimations();
        return reached;
    }

    // Returns the first direct subview of the window that is a T or derives from it, or null.
    // Overlays nested deeper are not found.
    template <class T>
    std::shared_ptr<T> shown()
    {
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view))
                return overlay;
        return nullptr;
    }

    TestServer server_;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(TechnicalTokenThreadsTest, TheOwnSheetAsksWithoutIdsAndShowsTheBankAndDrinks)
{
    server().enqueue("ficha_equipo", Answer::json(sheetAnswer(1234, 7)));
    auto sheet = TechnicalTokenOverlay::make();
    // These are the ids set in SetUp, which makes this the user's own sheet although they are
    // passed in the same way as a rival's.
    sheet->showWithIdRival(1234, 7, false);
    // The sheet waits for its data: asking to show it sends the request, and it appears only after
    // the answer.
    EXPECT_FALSE(sheet->isShowing());
    settle();
    const auto requests = server().requestsFor("ficha_equipo");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form.at("op"), "dame_datos");
    // The ids are left out of the form altogether, not sent empty, and the server is left to
    // answer for the logged-in manager.
    EXPECT_EQ(requests[0].form.count("id_usuario"), 0u);
    EXPECT_EQ(requests[0].form.count("id_juego"), 0u);
    EXPECT_TRUE(sheet->isShowing());
    EXPECT_TRUE(sheet->isUser());
    auto page = general(*sheet);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->lblBankAmount()->text(), "Bank: " + VSMFormat::vsm_stringWithDecimalFormatFromInt(1000));
    EXPECT_FALSE(page->viewBottles()->isHidden());
    EXPECT_TRUE(page->btnChallenge()->isHidden());
    EXPECT_EQ(page->lblAttack()->text(), "Attack: 300");
    EXPECT_EQ(page->lblDefense()->text(), "Defence: 280");
    EXPECT_TRUE(sheet->arraySectionButtons()[0]->isSelected());
}

TEST_F(TechnicalTokenThreadsTest, AnotherManagersSheetNamesHimAndHisClub)
{
    auto sheet = openRival(12, 3);
    const auto requests = server().requestsFor("ficha_equipo");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form.at("op"), "dame_datos");
    EXPECT_EQ(requests[0].form.at("id_usuario"), "12");
    EXPECT_EQ(requests[0].form.at("id_juego"), "3");
    EXPECT_FALSE(sheet->isUser());
    auto page = general(*sheet);
    EXPECT_EQ(page->lblAttack()->text(), "Attack: ???"); // an even id shows the defence
    EXPECT_EQ(page->lblDefense()->text(), "Defence: 280");
    EXPECT_TRUE(page->viewBottles()->isHidden());
    EXPECT_FALSE(page->btnChallenge()->isHidden());
    EXPECT_EQ(page->lblBankAmount()->text(), "");
    // A second sheet built resets whose sheet is asked for.
    TechnicalTokenOverlay::make();
    // The id is read through the class, not through a sheet, so it is shared: building a sheet
    // sets it to -1 even while the first one is still held.
    EXPECT_EQ(TechnicalTokenViewControllerCore::idRivalShown(), -1);
}

TEST_F(TechnicalTokenThreadsTest, ASaleAsksTheServerAndRefillsOnThePlayers)
{
    server().enqueue("ficha_equipo", Answer::json(sheetAnswer(1234, 7)));
    auto sheet = TechnicalTokenOverlay::make();
    // Chosen before show(), so that the first page built from the answer is already the players
    // list.
    sheet->setShowedSection(TechnicalTokenOverlay::kPlayersSection);
    sheet->show();
    settle();
    auto players = std::dynamic_pointer_cast<TechnicalTokenAlignmentSectionView>(sheet->viewSection());
    ASSERT_TRUE(players);
    EXPECT_EQ(players->footballersList()->amountOfFootballers(), 3);
    EXPECT_EQ(players->lblNumPlayers()->text(), "3/30");
    // Tapping the selected players button again does nothing.
    EXPECT_TRUE(tap(*sheet->arraySectionButtons()[1]));
    // The same pointer proves that the page was kept and not built again.
    EXPECT_EQ(sheet->viewSection(), players);

    // The benched footballer's big card confirms the sale.
    ASSERT_TRUE(tapFootballer(*players, 502));
    auto card = shown<FootballerCardBigView>();
    ASSERT_TRUE(card);
    // The big card reports back to the page whose list was tapped, and the sale goes out by that
    // route.
    EXPECT_EQ(card->delegate().lock(), players);
    server().enqueue("ficha_equipo", "vender", Answer::json(sheetAnswer(1234, 7)));
    // Moves the remembered section away from the players on purpose. The check for kPlayersSection
    // at the end can then pass only if the sale itself brings the sheet back there.
    sheet->setShowedSection(TechnicalTokenOverlay::kGeneralSection);
    ASSERT_TRUE(tap(*card->btnSellPlayer()));
    finishAnimations();
    auto question = shown<ErrorCustomMessageOverlay>();
    ASSERT_TRUE(question);
    ASSERT_TRUE(tapAnswer(*window, *question, true));
    settle();
    const auto requests = server().requestsFor("ficha_equipo");
    // The first request is the one that opened the sheet. The sale goes to the same address and
    // differs by its op, so it is the second.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].form.at("op"), "vender");
    EXPECT_EQ(requests[1].form.at("id_jugador"), "502");
    ASSERT_EQ(analytics->queuedEvents().size(), 1u);
    EXPECT_EQ(analytics->queuedEvents()[0].arguments["eventId"], "DespedirJugador");
    EXPECT_EQ(analytics->queuedEvents()[0].arguments["value"], 502);
    EXPECT_EQ(sheet->showedSection(), TechnicalTokenOverlay::kPlayersSection);
    EXPECT_TRUE(std::dynamic_pointer_cast<TechnicalTokenAlignmentSectionView>(sheet->viewSection()));
    // `players` still holds the old page, so its address cannot have been reused: a different
    // pointer means the section was rebuilt from the sale's answer.
    EXPECT_NE(sheet->viewSection(), players);
}

TEST_F(TechnicalTokenThreadsTest, ARefusedSaleSendsNothing)
{
    server().enqueue("ficha_equipo", Answer::json(sheetAnswer(1234, 7)));
    auto sheet = TechnicalTokenOverlay::make();
    sheet->setShowedSection(TechnicalTokenOverlay::kPlayersSection);
    sheet->show();
    settle();
    auto players = std::dynamic_pointer_cast<TechnicalTokenAlignmentSectionView>(sheet->viewSection());
    ASSERT_TRUE(players);
    // A starter cannot be sold: the big card says why and sells nothing.
    ASSERT_TRUE(tapFootballer(*players, 503));
    auto card = shown<FootballerCardBigView>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(tap(*card->btnSellPlayer()));
    settle();
    // The one request is the load that opened the sheet. No sale answer was queued, as none should
    // be asked for.
    EXPECT_EQ(server().requestsFor("ficha_equipo").size(), 1u);
    EXPECT_TRUE(analytics->queuedEvents().empty());
}

TEST_F(TechnicalTokenThreadsTest, AChallengeFromTheSheetShowsItsMatch)
{
    auto sheet = openRival(12, 3);
    server().enqueue("retos", "lanzar_reto", Answer::json({{"status", 0}, {"datos", matchPayload()}}));
    ASSERT_TRUE(tap(*general(*sheet)->btnChallenge()));
    // The flag goes up with the tap, before the answer has come, so it covers the time in which
    // the request is on its way.
    EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
    settle();
    const auto launches = server().requestsFor("retos");
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].form.at("op"), "lanzar_reto");
    EXPECT_EQ(launches[0].form.at("rival"), "12");
    EXPECT_EQ(launches[0].form.at("equipo_rival"), "3");
    // The rival's club travels as equipo_rival; id_equipo must stay out of the form.
    EXPECT_EQ(launches[0].form.count("id_equipo"), 0u);
    auto screen = resultScreen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->matchResults());
    EXPECT_EQ(screen->matchResults()->rivalVisitante()->name(), "Theirs");
    ASSERT_EQ(delegate->results.size(), 1u);
    // Compares pointers: delegate and result screen share one match object instead of each parsing
    // its own.
    EXPECT_EQ(delegate->results[0], screen->matchResults());
    EXPECT_FALSE(sheet->isShowing());
    // The flag waits for the animation's end.
    EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
    // Steps through 42 s in all, enough for the match animation to finish; only then does the flag
    // drop and the result view show.
    advance(0.5 + 1.5 + 40);
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_FALSE(screen->resultView()->isHidden());
}

// "Retar" tapped twice quickly plays one match: the second launch was
// charged the energy of another (or refused for the energy the first took).
TEST_F(TechnicalTokenThreadsTest, TwoQuickTapsOnTheChallengeLaunchOneMatch)
{
    auto sheet = openRival(12, 3);
    server().enqueue("retos", "lanzar_reto", Answer::json({{"status", 0}, {"datos", matchPayload()}}));
    // A second launch would be given this status 4 and raise the error overlay. With the answer
    // queued, a double launch shows up in three places: the request count, the delegate's results
    // and the overlay.
    server().enqueue("retos", "lanzar_reto", Answer::json({{"status", 4}}));
    ASSERT_TRUE(doubleTapCentre(*window, *general(*sheet)->btnChallenge()));
    settle();
    EXPECT_EQ(server().requestsFor("retos").size(), 1u);
    EXPECT_TRUE(resultScreen());
    EXPECT_EQ(delegate->results.size(), 1u);
    EXPECT_FALSE(shown<ErrorMessageOverlay>());
}

TEST_F(TechnicalTokenThreadsTest, AChallengeWithoutEnergyShowsWhyAndOpensNothing)
{
    auto sheet = openRival(7, 3);
    EXPECT_EQ(general(*sheet)->lblAttack()->text(), "Attack: 300"); // an odd id shows the attack
    EXPECT_EQ(general(*sheet)->lblDefense()->text(), "Defence: ???");
    server().enqueue("retos", "lanzar_reto", Answer::json({{"status", 4}}));
    ASSERT_TRUE(tap(*general(*sheet)->btnChallenge()));
    settle();
    // Unlike a launch that brings a match, a refusal clears the flag at once, since no animation
    // will come to end it. The sheet stays open and the delegate hears nothing.
    EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_TRUE(shown<ErrorMessageOverlay>());
    EXPECT_FALSE(resultScreen());
    EXPECT_TRUE(delegate->results.empty());
    EXPECT_TRUE(sheet->isShowing());
}

// Three ways to end up without a match: no answer, an answer that is not JSON, and a success
// status with no data. Each has to clear the flag raised by the tap, or the program would go on
// believing that an animation is running.
TEST_F(TechnicalTokenThreadsTest, ALaunchThatGetsNoMatchClearsTheFlag)
{
    struct Case {
        const char* name;
        Answer answer;
    };
    const Case cases[] = {
        {"dropped connection", Answer::dropConnection()},
        {"unreadable answer", Answer::html(200, "<html>oops</html>")},
        {"status 0 without a match", Answer::json({{"status", 0}})},
    };
    // One sheet serves the three cases, so each later case also proves that the button works again
    // after the failure before it.
    auto sheet = openRival(12, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().enqueue("retos", "lanzar_reto", c.answer);
        ASSERT_TRUE(tap(*general(*sheet)->btnChallenge()));
        EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
        settle();
        EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
        EXPECT_FALSE(resultScreen());
        EXPECT_TRUE(shown<ErrorMessageOverlay>());
        for (const auto& view : window->subviews())
            if (std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                view->removeFromSuperview();
        advance(11); // the error report's pause
    }
}

TEST_F(TechnicalTokenThreadsTest, OddSheetsShowWithDefaults)
{
    // The answer succeeds but carries no "usuario" record: the sheet must still open, with an
    // empty name and the division picture hidden.
    server().enqueue("ficha_equipo", Answer::json({{"status", 0}, {"datos", Json::object()}}));
    auto empty = TechnicalTokenOverlay::make();
    empty->show();
    settle();
    EXPECT_TRUE(empty->isShowing());
    EXPECT_EQ(general(*empty)->lblUserName()->text(), "");
    EXPECT_TRUE(general(*empty)->imgDivision()->isHidden());
    empty->hide();
    advance(1);

    // Three fields of the wrong shape: a list of numbers in place of the squad, a word for the
    // division number, and a single object for the equipment. The sheet treats them as absent,
    // which gives a hidden division label and a list of 0 footballers.
    auto sheet = openRival(12, 3, {{"plantilla", Json::array({1, 2})}, {"division", "tercera"},
                                   {"equipamientos", {{"nombre", "Boots"}}}});
    EXPECT_TRUE(general(*sheet)->lblDivision()->isHidden());
    sheet->showSection(TechnicalTokenOverlay::kPlayersSection);
    auto players = std::dynamic_pointer_cast<TechnicalTokenAlignmentSectionView>(sheet->viewSection());
    ASSERT_TRUE(players);
    EXPECT_EQ(players->footballersList()->amountOfFootballers(), 0);
    sheet->showSection(TechnicalTokenOverlay::kEquipmentSection);
    // Button 2 belongs to the equipment section and button 1 to the players; moving on must also
    // release the button selected before.
    EXPECT_TRUE(sheet->arraySectionButtons()[2]->isSelected());
    EXPECT_FALSE(sheet->arraySectionButtons()[1]->isSelected());
}

TEST_F(TechnicalTokenThreadsTest, Snapshots)
{
    // The built pictures are used only where they exist; otherwise the pages are drawn without
    // this directory being set.
    if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
        base::setResourcesDirectory(build_paths::builtResources());
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    const Json extra = {{"nombre", "Boss Seven"}, {"nivel", 12}, {"presupuesto", 150000}, {"ganados", 12}};
    server().enqueue("ficha_equipo", Answer::json(sheetAnswer(1234, 7, extra)));
    auto own = TechnicalTokenOverlay::make();
    own->show();
    settle();
    // Checks only that the picture could be written. Nothing is compared with an earlier image, so
    // a change in looks has to be judged by eye.
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "team-sheet-own.png"));
    own->hide();
    advance(1);
    auto other = openRival(7, 3, extra);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "team-sheet-other.png"));
    // The directory is set through a free function and not through the fixture, so the test puts
    // an empty one back itself.
    base::setResourcesDirectory({});
}

} // namespace
