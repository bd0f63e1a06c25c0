#include "screens/squad/TechnicalTokenFacilitiesSectionView.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "screens/squad/TechnicalTokenTrophiesSectionView.h"

#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Paths.h"
#include "platform/gfx/Image.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Button.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/records/Facility.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The own team sheet as the stand-in server's fixture answers it, its
// trophies and grounds drawn from that answer, the grounds' pictures from
// the server's content network.
class TechnicalTokenCabinetThreadsTest : public ScreenTest {
protected:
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
        UserManager::sharedManager().setUserId("1");
        UserManager::sharedManager().setIdTeam(1);
        showTabBar();
    }

    standin::StandInServer& server() { return server_.server(); }

    // Shows the sheet and waits up to ten seconds for its requests to be answered. The extra turn
    // of the main loop runs what the last answer posted there, without which the dictionary could
    // still be unfilled. A timeout is recorded as a failure but the sheet is returned all the
    // same, since GoogleTest's fatal assertions cannot be used in a function that returns a value.
    std::shared_ptr<TechnicalTokenOverlay> ownSheet()
    {
        auto sheet = TechnicalTokenOverlay::make();
        sheet->show();
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
        return sheet;
    }

    TestServer server_;
};

TEST_F(TechnicalTokenCabinetThreadsTest, TheFixtureSheetFillsTheCabinetAndTheGrounds)
{
    const std::string prefix = AppConfigManager::getDeviceImageBaseName();
    // The name holds the facility's number, counted from 1, and then its level: 1_1 belongs to
    // button 0 and 16_1 to button 15, the two buttons waited for below.
    server().addImage(prefix + "instalacion.1_1.png", pngOf(60));
    server().addImage(prefix + "instalacion.16_1.png", pngOf(60));
    auto sheet = ownSheet();
    ASSERT_TRUE(sheet->isShowing());
    const Json& user = sheet->userDictionary();

    // This section is not placed in any view, so the fill alone has to build the grid.
    auto trophies = TechnicalTokenTrophiesSectionView::make();
    trophies->fillWithUserDictionary(user, sheet->isUser(), false);
    EXPECT_FALSE(trophies->trophies(0).empty());
    EXPECT_EQ(trophies->scrollTrophies()->numberOfTotalItems(), int(trophies->trophies(0).size()));

    auto grounds = TechnicalTokenFacilitiesSectionView::make();
    grounds->fillWithUserDictionary(user, sheet->isUser(), false);
    ASSERT_EQ(grounds->facilities().size(), std::size_t(Facility::kFacilities));
    // The pictures arrive after the fill has returned, so the main loop has to turn until both are
    // set.
    ASSERT_TRUE(runUntil([&] {
        return grounds->arrayFacilities()[0]->backgroundImageForState(ui::ControlState::Normal) &&
               grounds->arrayFacilities()[15]->backgroundImageForState(ui::ControlState::Normal);
    }));
    // A picture on the button does not tell where it came from; the server's request log shows
    // that it was asked for over the content network.
    bool askedFirst = false;
    for (const auto& request : server().requests())
        askedFirst = askedFirst || request.path == "/cdn/" + prefix + "instalacion.1_1.png";
    EXPECT_TRUE(askedFirst);
}

// Pictures of the cabinet and the grounds, as they would stand in the
// sheet, for people to look at.
TEST_F(TechnicalTokenCabinetThreadsTest, Snapshots)
{
    namespace fs = std::filesystem;
    const fs::path resources = build_paths::builtResources();
    if (fs::is_directory(resources / "images"))
        base::setResourcesDirectory(resources);
    const fs::path folder = build_paths::snapshots();
    fs::create_directories(folder);
    // The grounds' pictures as the build drew them for the content network.
    const fs::path drawn = resources.parent_path() / "server" / "cdn";
    const std::string prefix = AppConfigManager::getDeviceImageBaseName();
    for (int facility = 1; facility <= Facility::kFacilities; ++facility)
        for (int level = 0; level <= 3; ++level) {
            // Names are tried for levels 0 to 3 of each facility. A file the build did not draw is
            // skipped, so the server simply has no such picture.
            const std::string name = prefix + "instalacion." + std::to_string(facility) + "_" + std::to_string(level) + ".png";
            std::ifstream in(drawn / name, std::ios::binary);
            if (in)
                server().addImage(name, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    auto sheet = ownSheet();
    ASSERT_TRUE(sheet->viewSection());
    // The sheet's own section makes room for the one to be drawn, which takes the container's
    // bounds as its frame because it is placed in the container's coordinates.
    sheet->viewSection()->removeFromSuperview();

    auto trophies = TechnicalTokenTrophiesSectionView::make();
    trophies->setFrame(sheet->viewContainer()->bounds());
    sheet->viewContainer()->addSubview(trophies);
    trophies->fillWithUserDictionary(sheet->userDictionary(), true, false);
    advance(1);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "team-sheet-trophies.png"));
    // Taken out again so that the trophies do not show in the picture of the grounds.
    trophies->removeFromSuperview();

    auto grounds = TechnicalTokenFacilitiesSectionView::make();
    grounds->setFrame(sheet->viewContainer()->bounds());
    sheet->viewContainer()->addSubview(grounds);
    grounds->fillWithUserDictionary(sheet->userDictionary(), true, false);
    // The result is not checked: if a picture is missing, this waits the full ten seconds and the
    // grounds are drawn with those that came.
    runUntil(
        [&] {
            for (const auto& button : grounds->arrayFacilities())
                if (!button->backgroundImageForState(ui::ControlState::Normal))
                    return false;
            return true;
        },
        10.0);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "team-sheet-grounds.png"));
    // The resources directory is shared by the whole process, so it is put back for the tests that
    // follow.
    base::setResourcesDirectory({});
}

} // namespace
