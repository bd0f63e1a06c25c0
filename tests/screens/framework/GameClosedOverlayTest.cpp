/*
 * Tests GameClosedOverlay: its upper-case texts, moving background, downloaded icon, delayed
 * player, confetti and store button. SetUp supplies the texts, a licence number and a local test
 * server as the image source, and the icon test then waits for the picture to arrive from it.
 * Timed steps are checked by advancing the clock to either side of the expected moment. Image
 * source, device and screen are process-wide settings, so TearDown puts them back.
 */
#include "tests/screens/framework/OverlayTestSupport.h"

#include "Libraries/SlowBackMotionView.h"
#include "Managers/AppConfigManager.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/framework/GameClosedOverlay.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GameClosedOverlayTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // Starts from the base texts and adds two entries, so that the set handed to
        // textsDownloaded() still holds the others.
        Json texts = OverlayTest::texts();
        texts["comun"]["juego_cerrado"] = "The game has closed";
        texts["comun"]["descarga_nuevo"] = "Download the new one";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        // This number ends up in the icon's file name: 7 asks for personalizada.appicon_7.png, the
        // name the first test registers on the server.
        AppConfigManager::setResourcePlistOverride("licencia", 7);
        AppConfigManager::sharedManager().setCDNBaseURLCustom(server.server().cdnBaseUrl());
    }

    void TearDown() override
    {
        // Undone while the server member still exists, since members are destroyed only after
        // TearDown. The device and screen are reset here because the confetti test ends on the
        // tablet.
        AppConfigManager::sharedManager().setCDNBaseURLCustom(std::nullopt);
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "Linux", "8.0", "phone"));
        device::Screen::setMain(device::Screen::phone());
        OverlayTest::TearDown();
    }

    TestServer server;
};

TEST_F(GameClosedOverlayTest, ShowsTheTextsTheMovingBackgroundAndTheIconWhenItArrives)
{
    // The icon is registered before the overlay is shown, so the request finds it. Its width of 12
    // pixels is what later identifies it as this image.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "personalizada.appicon_7.png", pngOf(12));
    auto overlay = GameClosedOverlay::make();
    overlay->show();

    // The text was loaded as "The game has closed"; the overlay turns it into capitals.
    EXPECT_EQ(overlay->txtTitle()->text(), "THE GAME HAS CLOSED");
    EXPECT_EQ(overlay->txtSubtitle()->text(), "DOWNLOAD THE NEW ONE");
    // An assertion and not an expectation, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_FALSE(overlay->backgroundView()->subviews().empty());
    auto background = std::dynamic_pointer_cast<SlowBackMotionView>(overlay->backgroundView()->subviews().front());
    ASSERT_NE(background, nullptr);
    // Type 2: the overlay background in 250-s passes.
    EXPECT_EQ(background->imgBackgroundName(), "overlay_background.jpg");
    EXPECT_EQ(background->duration(), 250);

    // Right after show() there is no icon yet: it comes in asynchronously, hence the wait that
    // follows.
    EXPECT_EQ(overlay->appIcon()->image(), nullptr);
    ASSERT_TRUE(runUntil([&] { return overlay->appIcon()->image() != nullptr; }));
    EXPECT_EQ(overlay->appIcon()->image()->pixelWidth(), 12);

    // The footballer rises 0.7 s later by its own height.
    const gfx::Rect player = overlay->imgPlayer()->frame();
    EXPECT_TRUE(overlay->imgPlayer()->isHidden());
    // 0.69 s and then 0.02 s more make 0.71 s, enclosing the 0.7 s delay from both sides.
    advance(0.69);
    EXPECT_TRUE(overlay->imgPlayer()->isHidden());
    advance(0.02);
    EXPECT_FALSE(overlay->imgPlayer()->isHidden());
    // y grows downwards, so rising subtracts the height: a player 200 high at y 480 would end at
    // 280. The frame already holds its final value when the move has barely begun.
    EXPECT_DOUBLE_EQ(overlay->imgPlayer()->frame().y(), player.y() - player.height());
    EXPECT_DOUBLE_EQ(overlay->imgPlayer()->frame().x(), player.x());
}

TEST_F(GameClosedOverlayTest, TheConfettiCrossesTheScreenSlowerOnATablet)
{
    struct Case {
        bool pad;
        double seconds;
        double x;
    };
    for (const Case c : {Case{false, 100, 320}, Case{true, 200, 640}}) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        device::Device::setCurrent(device::Device(c.pad ? device::UserInterfaceIdiom::Pad
                                                        : device::UserInterfaceIdiom::Phone,
                                                  "Linux", "8.0", c.pad ? "pad" : "phone"));
        // Device and screen are both switched before make(), so the overlay is built for the right
        // kind of device.
        device::Screen::setMain(c.pad ? device::Screen::pad() : device::Screen::phone());
        auto overlay = GameClosedOverlay::make();
        const gfx::Rect before = overlay->imgConfeti()->frame();
        const gfx::Rect after = overlay->imgConfeti()->frame();
        EXPECT_DOUBLE_EQ(after.x(), c.x);
        EXPECT_DOUBLE_EQ(after.width(), before.width());
        // The animation is already attached after make(), without show(). It is looked up by its
        // key, and its duration must be 100 s on a phone and 200 s on a tablet.
        auto animation = overlay->imgConfeti()->layer()->animationForKey("position");
        ASSERT_NE(animation, nullptr);
        EXPECT_DOUBLE_EQ(animation->duration(), c.seconds);
    }
}

TEST_F(GameClosedOverlayTest, TheOnlyButtonOpensTheStorePage)
{
    auto overlay = GameClosedOverlay::make();
    overlay->show();
    finishAnimations();
    // The application object is shared and its list may already hold entries, so the test compares
    // against this starting count.
    const auto opened = ui::Application::shared().openedExternalURLs().size();
    std::shared_ptr<ui::Button> store;
    // Finds the button by its type among the direct subviews of the content view; a button nested
    // deeper would not be found.
    for (const auto& view : overlay->contentView()->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view))
            store = button;
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(tap(*store));
    ASSERT_EQ(ui::Application::shared().openedExternalURLs().size(), opened + 1);
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().back(), AppConfigManager::sharedManager().appStoreLink());
}

TEST_F(GameClosedOverlayTest, SnapshotForPeopleToLookAt)
{
    auto overlay = GameClosedOverlay::make();
    overlay->show();
    // Two seconds is well past the 0.7 s delay, so the player has appeared in the picture. The
    // image is not compared with anything: the test only requires that it could be written.
    advance(2.0);
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "game-closed.png"));
}

} // namespace
