#pragma once

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/device/DeviceFacts.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/records/MatchResults.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The league's standings, rounds and prizes screens on the home tab: the
// request manager on the stand-in server with the status policy, a
// logged-in manager (id 1234, club 1) in the third division, group 2, and
// the league texts. Team sheets are recorded, not opened, unless a test
// opens the real one.
class LeagueTablesTest : public ScreenTest {
protected:
    static constexpr int kUserId = 1234;
    // Club 1: the club whose pictures the stand-in content network draws.
    static constexpr int kUserTeam = 1;

    struct SheetOpened {
        int idRival = 0;
        int idTeam = 0;
        bool fromTournament = false;
        Navigator::Challenged challenged;
    };

    void SetUp() override
    {
        ScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setShowLog(false);
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        AppConfigManager::sharedManager().setIsLoaded(true);
        I18nManager::sharedManager().textsDownloaded(leagueTexts(), Json::array());
        UserManager& user = UserManager::sharedManager();
        user.setUserId(std::to_string(kUserId));
        user.setIdTeam(kUserTeam);
        user.setLeagueDivision(3);
        user.setLeagueGroup(2);
        user.setLeaguePosition(5);
        user.setLeaguePositionSpecial(2);
        device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"en"});
        TestNavigator::install().teamSheet = [this](int idRival, int idTeam, bool fromTournament,
                                                    Navigator::Challenged challenged) {
            sheets.push_back({idRival, idTeam, fromTournament, std::move(challenged)});
        };
        showTabBar();
        // Touches go to the screens, not to the overlay tests' empty root.
        root->removeFromSuperview();
    }

    void resetSharedState() override
    {
        ScreenTest::resetSharedState();
    }

    static Json leagueTexts()
    {
        Json texts = screenTexts();
        texts["liga"] = {{"division", "Division"}, {"grupo", "Group"}, {"resultado", "Result"},
            {"equipo_local", "Home team"}, {"equipo_visitante", "Away team"}, {"se_juega_en", "Plays in"},
            {"campeon", "Champion"}};
        texts["comun"]["posicion"] = "Position";
        texts["comun"]["clasificacion"] = "Standings";
        texts["comun"]["jornada"] = "Round";
        texts["comun"]["premios"] = "Prizes";
        texts["comun"]["partidos"] = "Matches";
        texts["comun"]["nombre"] = "Name";
        texts["comun"]["mas_info"] = "More info";
        texts["comun"]["jornada_de"] = "Round $$$ of";
        texts["comun"]["p_hora"] = "h";
        texts["comun"]["p_min"] = "m";
        texts["comun"]["p_seg"] = "s";
        texts["clasificacion"] = {{"pos", "Pos"}, {"ptos", "Pts"}, {"pj", "P"}, {"pg", "W"}, {"pe", "D"}, {"pp", "L"},
            {"gf", "GF"}, {"gc", "GA"}, {"ya_en_primera", "Already in the first"}, {"asciende_a", "Up to division $$$"},
            {"desciende_a", "Down to division $$$"}, {"otros_premios", "Other prizes"}, {"clasificado", "place"},
            {"asciende", "Promoted"}, {"permanencia", "Stays"}, {"desciende", "Relegated"}};
        texts["seccion"]["retos"] = "Challenges";
        return texts;
    }

    // The content network of the stand-in server (club pictures included).
    void useContentNetwork()
    {
        AppConfigManager::sharedManager().setCDNBaseURL(server.server().cdnBaseUrl());
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    }

    // A picture of the content network, as the device asks for it.
    void addPicture(const std::string& name, int size)
    {
        auto bytes = gfx::Image::blank(size, size)->encodePNG();
        server.server().addImage(
            AppConfigManager::getDeviceImageBaseName() + name, std::string(bytes.begin(), bytes.end()));
    }
    // The downloads of that content-network picture the server received.
    std::size_t downloadsOf(const std::string& name)
    {
        std::size_t found = 0;
        for (const auto& request : server.server().requests())
            if (request.path == "/cdn/" + AppConfigManager::getDeviceImageBaseName() + name)
                ++found;
        return found;
    }
    // Lets the downloads in flight reach the main thread (real time).
    void settleDownloads()
    {
        waitForDownloadsHandled();
    }

    // Pictures for people to look at are drawn with the build's rendered
    // pictures when it has them (call before the screen opens).
    static void useRenderedPictures()
    {
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    void snapshot(const std::string& name)
    {
        advance(1.0);
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        window->layoutIfNeeded();
        EXPECT_TRUE(ui::LayerRenderer::render(*window->layer(), window->bounds().size, 1, base::now())
                        ->writePNG(folder / name));
    }

    // The resource picture, or its placeholder when the pictures are not
    // rendered.
    static bool shows(const ui::ImageView& view, const std::string& name)
    {
        return view.image() ? view.image() == gfx::Image::named(name) : view.layer()->missingContentsName() == name;
    }

    // A finger down and up near the left end of a table row (clear of its
    // buttons), through the window; fails the test when the finger would
    // land on another view than the row. Returns whether it reached the row.
    bool tapRow(ui::TableView& table, ui::IndexPath indexPath)
    {
        table.layoutIfNeeded();
        const auto cell = table.cellForRowAtIndexPath(indexPath);
        const gfx::Rect rect = table.rectForRowAtIndexPath(indexPath);
        const gfx::Point p = table.convertPointToView({rect.x() + 4, rect.y() + rect.height() / 2}, window.get());
        window->layoutIfNeeded();
        const auto hit = window->hitTest(p, nullptr);
        const bool reached = cell && hit && (hit == cell || hit->isDescendantOfView(cell.get()));
        EXPECT_TRUE(reached) << "a tap at (" << p.x << ", " << p.y << ") reaches " << describe(hit.get())
                             << ", not the row";
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
        return reached;
    }

    // The screen on top of the home tab's stack.
    std::shared_ptr<ui::ViewController> topOfHome() const
    {
        return tabBar->getNavigationForSelection(0)->topViewController();
    }
    // How many result screens the home tab's stack holds.
    std::size_t resultScreensOnHome() const
    {
        std::size_t found = 0;
        for (const auto& controller : tabBar->getNavigationForSelection(0)->viewControllers())
            if (std::dynamic_pointer_cast<MatchResultsViewController>(controller))
                ++found;
        return found;
    }

    // A played match of the user against manager 55 (club 9).
    static Json playedMatch(int home, int away)
    {
        return {{"local", {{"id", kUserId}, {"id_equipo", kUserTeam}, {"nombre", "Kolvane FC"}, {"goles", home}}},
            {"visitante", {{"id", 55}, {"id_equipo", 9}, {"nombre", "Rivals"}, {"goles", away}}},
            {"goles", Json::array()}};
    }

    TestServer server;
    std::vector<SheetOpened> sheets;
};
