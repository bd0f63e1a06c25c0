#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeagueViewController.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The league screens against the stand-in server: the tab bar with its
// headers, the request manager on the server with the status policy as its
// error and loading handler (the spinner switched on), the league texts, a
// manager of club 7 in division 3, group 2, and the league state empty.
class LeagueViewTest : public ScreenTest {
protected:
    static constexpr int kClub = 7;
    static constexpr int kRefreshSeconds = 5;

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
        KLRequestHandler::sharedHandler()->setShowLoadingOverlay(true);
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        config.setConfig_ligas_vel_actualizacion(kRefreshSeconds);
        I18nManager::sharedManager().textsDownloaded(leagueTexts(), Json::array());
        UserManager& user = UserManager::sharedManager();
        user.setIdTeam(kClub);
        user.setLeagueDivision(3);
        user.setLeagueGroup(2);
        user.setLeaguePosition(4);
        user.setLeaguePositionSpecial(9);
        user.setShields(500);
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        base::setResourcesDirectory({});
    }

    static Json leagueTexts()
    {
        Json texts = screenTexts();
        texts["seccion"]["liga"] = "League";
        texts["seccion"]["vacantes"] = "vacancies";
        texts["comun"].update({{"jornada", "Round"},         {"clasificacion", "Standings"}, {"premios", "Prizes"},
                               {"posicion", "Position"},     {"consejos", "Tips"},          {"enhorabuena", "Congratulations"},
                               {"escudos", "shields"},       {"premios_desc", "Win the league, win prizes."},
                               {"bases_premios", "Prize rules"}});
        texts["clasificacion"] = {{"pos", "Pos."}};
        texts["liga"] = {{"division", "Division"},
                         {"grupo", "Group"},
                         {"se_juega_en", "played in"},
                         {"en_directo", "live"},
                         {"procesando_a_secas", "processing"},
                         {"procesando", "Processing the season"},
                         {"ver_partido", "Watch"},
                         {"finalizada", "League finished"},
                         {"sigue_jugando", "Keep playing"},
                         {"admitido_liga", "You are in the league"},
                         {"empieza_participacion", "Your league starts in"},
                         {"siguiente_liga", "Next league"},
                         {"competiras", "You will play in"},
                         {"vacantes_tip", "Buy a place in a better division"},
                         {"btn_vacantes", "Vacancies"},
                         {"listado_vacantes", "Places on sale"},
                         {"comprar_vacante", "Buy a place in the &PARAM2& division for &PARAM1& shields?"},
                         {"league_selection1", "Two leagues"},
                         {"league_selection2", "Which one?"},
                         {"league_premium", "Premium"},
                         {"league_career", "Career"}};
        return texts;
    }

    // One side of a match.
    static Json side(int id, int idTeam, const std::string& name, int position)
    {
        return {{"id", id}, {"id_equipo", idTeam}, {"nombre", name}, {"posicion", position}};
    }

    // A running league of `rounds` rounds.
    static Json runningLeague(int substate, int currentRound = 7, int rounds = 18, int countdown = 5400)
    {
        Json roundsDict = Json::object();
        for (int round = 1; round <= rounds; ++round)
            roundsDict[std::to_string(round)] = Json::object();
        return {{"estado", 2},
                {"subestado", substate},
                {"jornada_actual", currentRound},
                {"countdown", countdown},
                {"id_liga", "L-1"},
                {"jornadas", roundsDict},
                {"clasificacion", Json::array({{{"posicion", 1}}})},
                {"local", side(1234, kClub, "Kolvane FC", 4)},
                {"visitante", side(88, 3, "Atletico Norte", 2)}};
    }

    // The payload of "usuario"."ligas".
    static Json payload(const Json& career, const Json& premium = nullptr)
    {
        Json leagues = {{"usuario_ligas",
                         {{"division", 3}, {"grupo", 2}, {"posicion", 4}, {"posicion_premium", 9},
                          {"premium", premium.is_null() ? 0 : 1}}},
                        {"datos", career}};
        if (!premium.is_null())
            leagues["datos_premium"] = premium;
        return leagues;
    }

    // The league state as a user record stamped `stamp` leaves it.
    static void storeLeague(const Json& leagues, int stamp = 1)
    {
        LeagueManager& league = LeagueManager::sharedManager();
        league.setLastUpdateLeague(stamp);
        league.fillLeagueDataWithDictionary(leagues);
    }

    // An answer of "liga" whose user record carries `leagues` under a new
    // stamp.
    Json answerWithLeague(const Json& leagues, int status = 0)
    {
        return {{"status", status},
                {"usuario", {{"id", "1234"}, {"id_equipo", kClub}, {"escudos", 500}, {"ligas_last_update", ++stamp_},
                             {"ligas", leagues}}}};
    }
    void enqueueLeague(const Json& leagues, int status = 0)
    {
        server.server().enqueue("liga", standin::Answer::json(answerWithLeague(leagues, status)));
    }

    // The league screen opened as the home widget opens it.
    std::shared_ptr<LeagueViewController> open()
    {
        if (!tabBar) {
            showTabBar();
            // The home screen draws its menu once the club is known, which
            // brings its tab back to the root: done before, as at login.
            UserManager::sharedManager().setIdTeam(kClub);
            advance(0.1);
        }
        Navigator::shared().openLeague();
        advance(0.1);
        return KLViewController::isThisControllerAdded<LeagueViewController>();
    }

    std::vector<std::map<std::string, std::string>> leagueRequests()
    {
        std::vector<std::map<std::string, std::string>> forms;
        for (const auto& request : server.server().requestsFor("liga"))
            forms.push_back(request.form);
        return forms;
    }
    // Waits (real time, the main loop turning) until `count` requests of
    // "liga" arrived and their answers were handed over.
    bool waitForLeagueRequests(std::size_t count)
    {
        const bool arrived =
            runUntil([&] { return server.server().requestsFor("liga").size() >= count; }, 10.0);
        settle();
        return arrived;
    }
    // Every request answered and what its answer posted to the main thread
    // ran (a generous ceiling, never a fixed wait).
    void settle()
    {
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }

    std::vector<std::shared_ptr<ErrorMessageOverlay>> messages() const
    {
        std::vector<std::shared_ptr<ErrorMessageOverlay>> found;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view))
                found.push_back(message);
        return found;
    }
    std::string lastMessageText() const
    {
        auto all = messages();
        return all.empty() || !all.back()->txtView() ? std::string() : all.back()->txtView()->text();
    }

    // Pictures for people to look at use the build's rendered pictures (call
    // before the screen opens).
    static void useRenderedPictures()
    {
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }
    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        window->layoutIfNeeded();
        EXPECT_TRUE(ui::LayerRenderer::render(*window->layer(), window->bounds().size, 2, base::now())
                        ->writePNG(folder / name));
    }

    TestServer server;

private:
    int stamp_ = 100;
};
