/*
 * Fixture and helpers for the tests of the sprint screens. SetUp points the request manager at a
 * local server and fills the shared managers with known settings, texts and a user. A test then
 * builds round dictionaries, queues them as answers with enqueue(), opens the screen and looks at
 * its pages, the requests the server received or the analytics events. The dictionaries can also
 * fill a page directly, without the server. The managers are shared by the whole process, so SetUp
 * sets the values again before each test.
 */
#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/tournaments/SprintRoundView.h"
#include "screens/tournaments/SprintViewController.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The sprint screens against the stand-in server, opened from the home
// menu's sprint entry, with the status policy as the request handler and the
// league screens there for the match result.
class SprintScreenTest : public ScreenTest {
protected:
    // The base SetUp runs first, because the steps after it use the root view it prepares. The
    // texts are completed before they are handed to I18nManager in one call.
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Touches go to the screens through the window.
        root->removeFromSuperview();
        AppNavigator::install();
        AppCardMakers::install();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        requests.setLoadingHandler(KLRequestHandler::sharedHandler());
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        // Differs from the round's energy cost of 15, so a label that shows the wrong one of the
        // two costs is noticed.
        config.setChallengeCost(7);
        Json texts = screenTexts();
        texts["seccion"]["road_to_the_ring"] = "Road to the ring";
        // Assigning a whole section replaces what screenTexts() had there, while the "comun" lines
        // below add single keys and keep the rest of that section.
        texts["sprints"] = {{"tus_puntos", "Your points"}, {"tu_posicion", "Your position"},
                            {"procesando_resultados", "processing results"},
                            {"no_has_participado", "you did not take part"}, {"recompensas", "Prizes"},
                            {"jugados", "Played"}, {"oponentes", "Opponents"}, {"rank", "rank"}, {"live", "live"}};
        texts["retos"] = {{"retar", "Challenge"}};
        texts["animacion"] = {{"jugar", "Play"}};
        texts["comun"]["recoger"] = "Collect";
        texts["comun"]["dias"] = "days";
        texts["comun"]["horas"] = "hours";
        texts["comun"]["minutos"] = "minutes";
        texts["comun"]["segundos"] = "seconds";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        UserManager::sharedManager().setIdTeam(7);
        UserManager::sharedManager().setUserId("1");
        // A new recorder for each test, so events() doesn't return events of an earlier one. The
        // fixture keeps its own pointer to the recorder it installs.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        // Undoes useRenderedPictures(); the directory is a global setting and would otherwise
        // carry over into the next test.
        base::setResourcesDirectory({});
    }

    // The team id is derived from the opponent's id and stays within 1 to 4: 501 gives 501 % 4 + 1
    // = 2, and 504 gives 1.
    static Json opponent(int id, int state, int position = 5)
    {
        return {{"id", id},         {"nombre", "rival " + std::to_string(id)}, {"id_equipo", id % 4 + 1},
                {"ataque", 1200},   {"defensa", 980},                          {"estado", state},
                {"posicion", position}};
    }
    // The defaults agree with each other: position 12 lies in the second prize band, 6 to 20,
    // whose category "B" is also the round's. A test that passes another position keeps category
    // "B" all the same. startsIn is in seconds, and the five opponents are the same in every
    // round, with mixed states and positions out of order.
    static Json round(int id, int state, int points = 340, int position = 12, int startsIn = 0)
    {
        return {{"id", id},
                {"nombre", "round " + std::to_string(id)},
                {"status", state},
                {"tiempo_comienzo", startsIn},
                {"categoria", "B"},
                {"posicion_ranking", position},
                {"puntos", points},
                {"partidos_totales", 10},
                {"coste_energia", 15},
                {"rivales", Json::array({opponent(501, 1, 3), opponent(502, 0, 9), opponent(503, 3, 21),
                                         opponent(504, 0, 2), opponent(505, 0, 14)})},
                {"premios", Json::array({{{"categoria", "A"}, {"posicion_inicio", 1}, {"posicion_fin", 5},
                                          {"premios", {{{"tipo", 1}, {"cantidad", 50}}}}},
                                         {{"categoria", "B"}, {"posicion_inicio", 6}, {"posicion_fin", 20},
                                          {"premios", {{{"tipo", 2}, {"cantidad", 9000}}}}}})}};
    }
    // Wraps rounds in the envelope of a server answer: the list under "datos", "rondas", with the
    // status beside "datos". The list must be a Json array, even for a single round.
    static Json rounds(Json list, int status = 0) { return {{"status", status}, {"datos", {{"rondas", list}}}}; }
    // Queue the answer before the step that makes the screen ask for it.
    void enqueue(const Json& answer) { server.server().enqueue("sprints", standin::Answer::json(answer)); }

    // The sprint screen as the home menu's sprint entry opens it.
    std::shared_ptr<SprintViewController> open()
    {
        // The tab bar is put up on the first call only; a later open() in the same test goes on
        // with the one already there.
        if (!tabBar) {
            showTabBar();
            advance(0.1);
        }
        // Null when the entry could not be tapped, so a test should check the result before using
        // it.
        if (!tapHomeEntry("sprints", true))
            return nullptr;
        advance(0.1);
        return KLViewController::isThisControllerAdded<SprintViewController>();
    }

    // Back to the home screen, so the next open() makes the screens anew.
    void tearDownScreens()
    {
        // Pops without animation; the half second after it gives work still pending time to
        // finish.
        if (tabBar)
            tabBar->getNavigationForSelection(0)->popToRootViewController(false);
        advance(0.5);
    }

    // Returns copies of the form fields of each sprint request the server holds, so a test can
    // check what was sent.
    std::vector<std::map<std::string, std::string>> requests()
    {
        std::vector<std::map<std::string, std::string>> forms;
        for (const auto& request : server.server().requestsFor("sprints"))
            forms.push_back(request.form);
        return forms;
    }
    // The count is compared with all sprint requests the server holds, not with those since the
    // last call: after two requests, waiting for one more takes 3. Gives up after 10 seconds and
    // returns false. The wait for handling follows in either case, so that on success the answers
    // have been dealt with too.
    bool waitForRequests(std::size_t count)
    {
        const bool arrived = runUntil([&] { return server.server().requestsFor("sprints").size() >= count; }, 10.0);
        waitForRequestsHandled();
        return arrived;
    }

    // Keeps just the round pages among the visible views and sorts them by scroll position, so
    // index 0 is the first page on show, which need not be position 0.
    static std::vector<std::shared_ptr<SprintRoundView>> pages(const SprintViewController& screen)
    {
        std::vector<std::shared_ptr<SprintRoundView>> found;
        for (const auto& item : screen.scrollView()->visibleViews())
            if (auto page = std::dynamic_pointer_cast<SprintRoundView>(item))
                found.push_back(page);
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
        return found;
    }
    // Looks among the visible pages only, so a position that is scrolled out of view gives null.
    static std::shared_ptr<SprintRoundView> page(const SprintViewController& screen, int position)
    {
        for (const auto& shown : pages(screen))
            if (shown->positionInScroll() == position)
                return shown;
        return nullptr;
    }

    // Pairs each queued event's id with its value. An event without a value reads as -1, which
    // keeps it apart from one that carries 0.
    std::vector<std::pair<std::string, double>> events() const
    {
        std::vector<std::pair<std::string, double>> found;
        for (const auto& event : analytics->queuedEvents())
            found.emplace_back(event.arguments["eventId"].get<std::string>(), event.arguments.value("value", -1.0));
        return found;
    }

    // Renders the whole window, not a single view, and expects just that the file could be
    // written; the picture isn't compared with a stored one.
    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / name));
    }
    // Does nothing when the built images are absent, so snapshot tests still run, with the
    // resources directory as it was. Call it before drawing pages.
    static void useRenderedPictures()
    {
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    // Made with the fixture, so it already exists when SetUp asks for its addresses, and each test
    // has its own queue and request list.
    TestServer server;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
};
