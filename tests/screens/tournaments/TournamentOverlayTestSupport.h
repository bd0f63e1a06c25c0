/*
 * Prepares everything a tournament overlay needs to run in a test: texts, a signed-in user with a
 * club, picture downloads from a local server and a recorder for analytics. SetUp builds on
 * ScreenTest and then fills the shared managers, and TearDown and resetSharedState undo parts of
 * it, so a test that resets in the middle has to call SetUp again before it shows an overlay. The
 * remaining members put pictures on the server, count their downloads, and tell which picture a
 * view shows whether or not the built resources exist.
 */
#pragma once

#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/base/Paths.h"
#include "platform/gfx/Image.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayerRenderer.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/DesignEvents.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/BuildPaths.h"

#include <filesystem>
#include <string>
#include <vector>

// The tournament overlays on a phone key window with the stand-in server's
// content network, user 1234 of club 7, the tournament texts and analytics
// that records.
class TournamentOverlayTest : public ScreenTest {
protected:
    static constexpr int kUserId = 1234;
    // The club's own pictures carry this id at the end of their names, so tests that add such
    // pictures must use the same number.
    static constexpr int kUserTeam = 7;

    void SetUp() override
    {
        // Comes first so that the resources directory is already set when the base class builds
        // its window and screens.
        useRenderedPictures();
        ScreenTest::SetUp();
        AppNavigator::install();
        AppCardMakers::install();
        I18nManager::sharedManager().textsDownloaded(tournamentTexts(), Json::array());
        UserManager& user = UserManager::sharedManager();
        user.setUserId(std::to_string(kUserId));
        user.setIdTeam(kUserTeam);
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        config.setCDNBaseURLCustom(server.server().cdnBaseUrl());
        // The fixture keeps a pointer to the installed recorder, which is how designEvents reads
        // what the code under test has logged.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        // Undoes useRenderedPictures, after the base class has taken its screens down.
        base::setResourcesDirectory({});
    }

    void resetSharedState() override
    {
        ScreenTest::resetSharedState();
        // Uninstalls the recorder, though the fixture's own pointer stays set. Events reach a
        // recorder again after the next SetUp.
        base::Installed<services::GameAnalytics>::replace(nullptr);
    }

    static Json tournamentTexts()
    {
        // Starts from the general screen texts. The "torneos", "levelup" and "clasificacion"
        // sections are assigned whole, while "comun" gets single entries so that its other texts
        // survive.
        Json texts = screenTexts();
        texts["torneos"] = {{"oro", "Gold"},
                            {"plata", "Silver"},
                            {"bronce", "Bronze"},
                            {"quedar_primero", "Finish first"},
                            {"quedar_segundo", "Finish second"},
                            {"quedar_tercero", "Finish third"},
                            {"no_trophy_msg", "No cup this time"},
                            {"grupo", "Group $$$"},
                            {"reforzar_equipo", "Reinforce"},
                            {"final", "Final"},
                            {"tercer_puesto", "Third place"},
                            {"dieciseisavos_final", "Round of 32"},
                            {"octavos_final", "Round of 16"},
                            {"cuartos_final", "Quarter-finals"},
                            {"semifinal", "Semi-finals"},
                            {"pasar_eliminatorias", "Knockout draw"}};
        texts["levelup"] = {{"has_conseguido", "You won"}};
        texts["comun"]["recoger"] = "Collect";
        texts["comun"]["continuar"] = "Continue";
        texts["comun"]["nombre"] = "Name";
        texts["clasificacion"] = {{"pos", "Pos"}, {"ptos", "Pts"}, {"pj", "P"}, {"pg", "W"},
                                  {"pe", "D"},    {"pp", "L"},     {"gf", "GF"}, {"gc", "GA"}};
        return texts;
    }

    // A picture of the content network, as the device asks for it.
    void addPicture(const std::string& name, int size)
    {
        // The picture is a blank square, so its size is the one thing by which a test can tell it
        // from others. The name gets the current device's prefix, so the device must be chosen
        // before this is called.
        auto bytes = gfx::Image::blank(size, size)->encodePNG();
        server.server().addImage(AppConfigManager::getDeviceImageBaseName() + name,
                                 std::string(bytes.begin(), bytes.end()));
    }
    // The downloads of that content-network picture the server received.
    std::size_t downloadsOf(const std::string& name)
    {
        // Counts requests and not distinct pictures, so a picture fetched twice gives 2. The path
        // must match exactly, including the prefix of the device in force now.
        std::size_t found = 0;
        for (const auto& request : server.server().requests())
            if (request.path == "/cdn/" + AppConfigManager::getDeviceImageBaseName() + name)
                ++found;
        return found;
    }
    // Lets the downloads in flight reach the main thread (real time).
    void settleDownloads() { waitForDownloadsHandled(); }

    // The resource picture, or its placeholder when the pictures are not
    // rendered.
    static bool shows(const ui::ImageView& view, const std::string& name)
    {
        // With an image present, it must be the very object that the name lookup returns, so a
        // downloaded replacement does not match. Without one, the layer's record of the name it
        // could not find is compared instead.
        return view.image() ? view.image() == gfx::Image::named(name) : view.layer()->missingContentsName() == name;
    }

    // The leading :: is needed because this member hides the free function of the same name, and
    // the member takes no arguments.
    std::vector<std::string> designEvents() const { return ::designEvents(analytics->queuedEvents()); }

    void snapshot(const std::string& name)
    {
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        // A picture that cannot be written fails the test but lets it go on to its other checks.
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / name));
    }
    static void useRenderedPictures()
    {
        // Without a built images folder the directory is left as it is, and shows() then goes by
        // the missing picture's name.
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    // Created with the fixture, before SetUp runs, so its address is ready when the configuration
    // asks for it.
    TestServer server;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
};
