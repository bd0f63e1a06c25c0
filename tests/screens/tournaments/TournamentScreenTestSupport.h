/*
 * Takes the tournament screens through real taps and requests, with a local server giving the
 * answers that a test has queued. SetUp() points the shared managers at that server and installs
 * the texts, the user and the recorders; openList() then walks from the home screen to the list
 * and hands back its controller. An answer has to be queued before the tap that asks for it. Tests
 * follow the traffic with requests() and waitForRequests(), which both count from the first
 * request the server has recorded, and reach the pages through pages() and tapOnPage().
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
#include "platform/ui/Button.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/tournaments/TournamentPackView.h"
#include "screens/tournaments/TournamentPackViewController.h"
#include "screens/tournaments/TournamentView.h"
#include "screens/tournaments/TournamentViewController.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The tournament list of a pack and its pages against the stand-in server,
// reached from the home screen's tournament button and a pack's picture.
class TournamentScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines after it use what it sets up, such as
        // `root`.
        ScreenTest::SetUp();
        root->removeFromSuperview();
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setErrorHandler(KLRequestHandler::sharedHandler());
        requests.setLoadingHandler(KLRequestHandler::sharedHandler());
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        Json texts = screenTexts();
        texts["seccion"]["torneos"] = "Tournaments";
        // The $$$ gives way to the round's number, and for a league the total is put after the
        // text: round 1 of 10 reads "Round 1 of 10". Group rounds use their own text, without a
        // total.
        texts["comun"]["jornada_de"] = "Round $$$ of";
        texts["torneos"] = {{"bloqueado", "Blocked"},
                            {"jornada_grupos", "Group round $$$"},
                            {"obtener_recompensa", "Collect"},
                            {"fin_torneo", "Over"},
                            {"entrar_torneo", "Go on"},
                            {"jugar_torneo", "Enter"},
                            {"abandonar_torneo", "Leave"},
                            {"txt_abandonar_torneo", "Leave the tournament?"},
                            {"cuartos_final", "Quarter-finals"},
                            {"pasar_eliminatorias", "Draw"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // Id 1 and club 1 are the user's in these tests, so a standings row with both is the
        // user's own.
        UserManager::sharedManager().setUserId(std::string("1"));
        UserManager::sharedManager().setIdTeam(1);
        // The result screen opens through the league subsystem's openers.
        AppNavigator::install();
        AppCardMakers::install();
        TestNavigator::install().classifiedNotice = [this](bool classified) { notices.push_back(classified); };
        // The fixture keeps its own reference to the analytics it installs, so that tests can read
        // the queued events. A new object for each test means that no earlier event is counted.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        // The resources directory is shared by all tests of the process and useRenderedPictures()
        // may have changed it, so it is set back here.
        base::setResourcesDirectory({});
    }

    // The defaults give a league in round 1 of 10. The tests use status 2 for a tournament open to
    // enter, 1 for a blocked one and 0 for one under way, and negative rounds for the draw and the
    // knockout. A cooldown is set on the returned object afterwards.
    static Json tournament(int id, int status, int type = 0, int round = 1, int total = 10)
    {
        return {{"id", id},
                {"nombre", "Cup " + std::to_string(id)},
                {"imagen", "tournament_" + std::to_string(id) + ".png"},
                {"tipo", type},
                {"tipo_txt", type == 0 ? "League" : "Groups"},
                {"estado", status},
                {"jornada_actual", round},
                {"total_jornadas", total},
                {"cooldown", 0},
                {"coste_cooldown", 0},
                {"trofeo", 0}};
    }
    // `lastTournament` is the position of a page counted from zero, not a tournament's id: with
    // ids 11, 12 and 13, a 2 opens the strip on the page of 13.
    static Json list(Json tournaments, int lastTournament = 0)
    {
        return {{"status", 0}, {"datos", {{"ultimo_torneo", lastTournament}, {"torneos", std::move(tournaments)}}}};
    }
    static Json worlds()
    {
        const Json pack = {{"id", "101"}, {"nombre", "Winter"}, {"trofeos", "1,0,2"}};
        return {{"status", 0},
                {"datos",
                 {{"mundos", Json::array({{{"nombre", "Special"}, {"ultimo_pack", 0}, {"packs", Json::array({pack})}}})}}}};
    }

    std::vector<std::map<std::string, std::string>> requests()
    {
        std::vector<std::map<std::string, std::string>> forms;
        // The pack screen asks the same address, so its request is in the list too: after the
        // first openList() of a test, entry 0 is the pack's and entry 1 the list's.
        for (const auto& request : server.server().requestsFor("torneos"))
            forms.push_back(request.form);
        return forms;
    }
    // `count` is the total since the start, not the number still to come, so callers pass the
    // earlier size plus one. A request that has arrived is not yet an answer that has been used,
    // hence the second wait.
    bool waitForRequests(std::size_t count)
    {
        const bool arrived = runUntil([&] { return server.server().requestsFor("torneos").size() >= count; }, 10.0);
        waitForRequestsHandled();
        return arrived;
    }

    // The pack screen from the home button, then the list from the pack's
    // picture (or from its cup `cup`).
    std::shared_ptr<TournamentViewController> openList(const Json& answer, int cup = -1)
    {
        // A step that fails returns null, so callers must assert on the result before using the
        // screen. `cup` is used as an index without a check and has to be one of the pack's cups.
        server.server().enqueue("torneos", standin::Answer::json(worlds()));
        showTabBar();
        advance(0.1);
        if (!tapHomeEntry("torneos", true))
            return nullptr;
        advance(0.1);
        auto packs = KLViewController::isThisControllerAdded<TournamentPackViewController>();
        if (!packs || !waitForRequests(1))
            return nullptr;
        advance(1.5);
        auto pages = packs->scrollView()->visibleViews();
        auto page = pages.empty() ? nullptr : std::dynamic_pointer_cast<TournamentPackView>(pages.front());
        if (!page)
            return nullptr;
        server.server().enqueue("torneos", standin::Answer::json(answer));
        const std::size_t before = requests().size();
        if (cup < 0)
            tap(*page->btnImgPack());
        else
            tap(*page->arrayTrophiesBtn()[std::size_t(cup)]);
        advance(0.5);
        if (!waitForRequests(before + 1))
            return nullptr;
        advance(1.5);
        return KLViewController::isThisControllerAdded<TournamentViewController>();
    }

    static std::vector<std::shared_ptr<TournamentView>> pages(const TournamentViewController& screen)
    {
        std::vector<std::shared_ptr<TournamentView>> found;
        for (const auto& item : screen.scrollView()->visibleViews())
            if (auto page = std::dynamic_pointer_cast<TournamentView>(item))
                found.push_back(page);
        // The strip's views are sorted by position, so that a test may match them one by one with
        // the tournaments it sent.
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
        return found;
    }

    // Brings the page of `index` into view.
    void showPage(TournamentViewController& screen, int index)
    {
        // Animated, as a swipe's snap is: the strip gives its pages back their
        // touches once the scroll has come to rest.
        screen.scrollView()->setContentOffset({screen.scrollView()->frame().size.width * index, 0}, true);
        advance(ui::ScrollView::kScrollAnimationDuration + 0.2);
    }

    // Turns the strip to the page of `index`, as a swipe does, and taps at
    // the centre of the button `button` picks on it.
    bool tapOnPage(TournamentViewController& screen, int index,
                   const std::function<const std::shared_ptr<ui::Button>&(const TournamentView&)>& button)
    {
        showPage(screen, index);
        // The page is found by its position in the strip and not by its index in the list, which
        // holds only the views the strip has at hand. If it is not there, the result is false and
        // nothing is tapped.
        for (const auto& page : pages(screen))
            if (page->positionInScroll() == index)
                return tap(*button(*page));
        return false;
    }

    // Null when nothing is on top or the overlay is of another class. Refusals from the server use
    // this class too, so it finds them as well as questions.
    std::shared_ptr<ErrorMessageOverlay> question() const
    {
        return std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
    }

    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        // The picture is written for people to look at and compared with nothing; the test fails
        // here only if the file cannot be written.
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / name));
    }
    static void useRenderedPictures()
    {
        // In a build without rendered pictures the directory stays as it is, and the test runs on
        // without them.
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    TestServer server;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    // The qualified (true) and eliminated (false) notices shown.
    std::vector<bool> notices;
};
