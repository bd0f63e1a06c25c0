/*
 * A base fixture for tests of the home screen: it prepares texts, user and routes, shows the tab
 * bar, and lets a test feed the home an answer and read which routes it took. The order in the
 * setup matters, because the home already asks for routes while it is being shown. Derived tests
 * compare the recorded strings, which keep the order of the calls.
 */
#pragma once

#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/UserDefaults.h"
#include "screens/framework/RootViewController.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <memory>
#include <string>
#include <vector>

// The home screen as the application shows it after login: the tab bar with
// the home tab selected, a manager with a name and a team, and every route
// the home answer takes recorded as "<opener>[:detail]" instead of showing.
class HomeScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Starts from the shared screen texts and adds the home's keys to the copy, so that
        // everything is handed over in one call below.
        Json texts = screenTexts();
        texts["seccion"]["btn_fichajes"] = "Signings";
        texts["seccion"]["btn_jugar_partido"] = "Challenge";
        texts["seccion"]["torneos"] = "Tournaments";
        texts["seccion"]["sprints"] = "Sprints";
        texts["mejorar"] = {{"mejorando_nivel", "Improving to level &PARAM1&"},
                            {"completar_mejora", "Finish &PARAM1& now for &PARAM2& shields?"}};
        texts["comun"]["finalizar"] = "Finish";
        texts["comun"]["jornada"] = "Round";
        texts["alertas"] = {{"aviso", "Notice"}, {"contenido_adicional", "Download extra content?"}};
        texts["liga"] = {{"ir_a_liga", "Go to league"},     {"finalizada", "Finished"},
                         {"btn_vacantes", "Vacancies"},     {"siguiente_liga", "Next league"},
                         {"se_juega_en", "played in"},      {"procesando_a_secas", "processing"},
                         {"ver_partido", "Watch the match"}, {"en_directo", "live"}};
        texts["clasificacion"] = {{"pos", "Pos"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // The warnings already seen, so that a fill shows them only when a
        // test asks for them.
        base::UserDefaults::standard().setBool(true, "SAVE_GAME_SAFELY_SHOWED");
        base::UserDefaults::standard().setBool(true, "LANGUAGE_SUPPORT_WARNING_SHOWED");
        UserManager& user = UserManager::sharedManager();
        user.setName("Manager");
        // The team id turns up in recorded routes: a tap that opens the challenges is recorded as
        // "challenges:7".
        user.setIdTeam(7);
        user.setPlaying(1);
        // Must come before the tab bar is shown, or the routes asked for during the first showing
        // would not be recorded.
        recordRoutes();
        showTabBar();
    }

    void recordRoutes()
    {
        TestNavigator& routes = TestNavigator::install();
        // Each route holds its own copy of this small function, which points back to the fixture
        // and so must not outlive it.
        auto record = [this](std::string call) { opened.push_back(std::move(call)); };
        // Panel, countdown and type are joined by colons, so an empty object with 600 and 4 gives
        // "mission:{}:600:4". The caller gets a null overlay back, as nothing is shown.
        routes.missionOverlay = [record](const Json& panel, int countdown, int type) {
            record("mission:" + panel.dump() + ":" + std::to_string(countdown) + ":" + std::to_string(type));
            return std::shared_ptr<ScreenOverlay>();
        };
        routes.pointsAnimation = [record](const Json&) { record("points"); };
        // Keeps the squad and the closing callback without calling it, so the test decides when
        // the welcome ends.
        routes.welcomeSquad = [record, this](std::shared_ptr<FootballersList> squad, std::function<void()> closed) {
            record("welcome");
            welcomeSquad = std::move(squad);
            welcomeClosed = std::move(closed);
        };
        routes.dailyGift = [record](const Json&) { record("daily"); };
        routes.helpToAcceptTerms = [record] { record("terms"); };
        routes.tips = [record](int section) { record("tips:" + std::to_string(section)); };
        routes.matchResults = [record](const std::shared_ptr<MatchResults>&, bool) { record("matchResults"); };
        routes.teamSheet = [record](int rival, int team, bool, auto) {
            record("sheet:" + std::to_string(rival) + ":" + std::to_string(team));
        };
    }

    void TearDown() override
    {
        // The callback and the squad are released before the base class takes the screens down, so
        // nothing they hold stays alive past that point.
        welcomeClosed = {};
        welcomeSquad.reset();
        ScreenTest::TearDown();
    }

    // "alerta_soporte" and such need their 2 s.
    void fill(const Json& datos) { home->fillWithDictionary({{"status", 0}, {"datos", datos}}); }

    // Also holds what the home asked for while it was being shown, so a test that expects an exact
    // list clears it first.
    std::vector<std::string> opened;
    std::shared_ptr<FootballersList> welcomeSquad;
    std::function<void()> welcomeClosed;
};
