/*
 * These tests drive the prompt that invites the player to link an account, from its texts and
 * animations to the two ways of answering it. The fixture installs a local social network kit and
 * clears the stored answer before each test, because the prompt and AppConfigManager meet only
 * through that stored flag. A test opens the prompt, moves the test clock on, taps a button and
 * then reads the flag, the kit's recorder and the window. Tests that change the device or screen
 * rely on TearDown to put the phone back.
 */
#include "screens/social/SaveGameSafelyOverlay.h"

#include "Libraries/SlowBackMotionView.h"
#include "Managers/KLConnectManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/social/MyAccountView.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/social/SocialScreenTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

namespace {

class SaveGameSafelyOverlayTest : public SocialScreenTest {
protected:
    void SetUp() override
    {
        SocialScreenTest::SetUp();
        base::Installed<services::SocialNetworkKit>::replace(kit);
        // The defaults store is shared by the whole process, so an answer given in an earlier test
        // would otherwise still be there.
        base::UserDefaults::standard().setBool(false, SaveGameSafelyOverlay::kShowedDefaultsKey);
    }

    void TearDown() override
    {
        // Device and screen are process-wide too. Without this reset, the last tablet of a loop
        // would stay in place for the tests that follow.
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
        device::Screen::setMain(device::Screen::phone());
        SocialScreenTest::TearDown();
    }

    void addTexts(Json& texts) override
    {
        // The texts are merged into the section, which keeps its other entries. They are in mixed
        // case so that the capitals expected later can come only from the prompt.
        texts["mi_cuenta"].update({{"guardar_segura", "Keep your game safe"},
                                   {"conecta_facebook", "Link the social network and never lose your club"},
                                   {"mas_adelante", "Later"},
                                   {"fb_connect", "Connect"}});
    }

    std::shared_ptr<SaveGameSafelyOverlay> open()
    {
        // The zoom has only begun when this returns, so tests that tap a button first run the
        // animations on.
        auto prompt = SaveGameSafelyOverlay::make();
        prompt->show();
        return prompt;
    }

    template <class T>
    std::shared_ptr<T> shown() const
    {
        // Looks only at the window's direct subviews and passes over an overlay of the right type
        // that is no longer showing. Null means that none is on screen.
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view); overlay && overlay->isShowing())
                return overlay;
        return nullptr;
    }

    static bool answered() { return base::UserDefaults::standard().boolForKey(SaveGameSafelyOverlay::kShowedDefaultsKey); }

    std::shared_ptr<services::LocalSocialNetworkKit> kit = std::make_shared<services::LocalSocialNetworkKit>();
};

TEST_F(SaveGameSafelyOverlayTest, TheInvitationInCapitalsOverTheMovingBackgroundAndTheRisingFootballer)
{
    useRenderedPictures();
    auto prompt = open();
    EXPECT_EQ(prompt->lblSave()->text(), "KEEP YOUR GAME SAFE");
    EXPECT_EQ(prompt->lblFbConnect()->text(), "LINK THE SOCIAL NETWORK AND NEVER LOSE YOUR CLUB");
    EXPECT_EQ(prompt->btnSkip()->currentTitle(), "LATER");
    EXPECT_EQ(prompt->btnFBConnect()->currentTitle(), "CONNECT");
    ASSERT_FALSE(prompt->backgroundView()->subviews().empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<SlowBackMotionView>(prompt->backgroundView()->subviews().front()))
        << "behind everything else";

    // The rise begins between 0.69 and 0.71 seconds after opening: y is untouched at the first
    // check and smaller by the picture's full height at the second. The frame already gives the
    // final place then, and x must not change.
    const gfx::Rect player = prompt->imgPlayer()->frame();
    advance(0.69);
    EXPECT_DOUBLE_EQ(prompt->imgPlayer()->frame().y(), player.y());
    advance(0.02);
    EXPECT_DOUBLE_EQ(prompt->imgPlayer()->frame().y(), player.y() - player.height());
    EXPECT_DOUBLE_EQ(prompt->imgPlayer()->frame().x(), player.x());
    advance(2.0);
    snapshot("save_game_prompt.png");
}

TEST_F(SaveGameSafelyOverlayTest, TheConfettiDriftsSlowerOnATablet)
{
    struct Case {
        bool pad;
        double seconds, x;
    } cases[] = {{false, 100, 320}, {true, 200, 640}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        // Device and screen are set before the prompt is made, since the confetti's place and
        // duration are expected to follow them.
        device::Device::setCurrent(device::Device(c.pad ? device::UserInterfaceIdiom::Pad
                                                        : device::UserInterfaceIdiom::Phone,
                                                  "Linux", "8.0", c.pad ? "pad" : "phone"));
        device::Screen::setMain(c.pad ? device::Screen::pad() : device::Screen::phone());
        auto prompt = SaveGameSafelyOverlay::make();
        const gfx::Rect before = prompt->imgConfeti()->frame();
        EXPECT_DOUBLE_EQ(prompt->imgConfeti()->frame().x(), c.x);
        EXPECT_DOUBLE_EQ(prompt->imgConfeti()->frame().y(), before.y());
        // The duration is read from the layer's animation, which spares the test from running 100
        // or 200 seconds of clock.
        auto animation = prompt->imgConfeti()->layer()->animationForKey("position");
        ASSERT_NE(animation, nullptr);
        EXPECT_DOUBLE_EQ(animation->duration(), c.seconds);
    }
}

// On every device the prompt is drawn at the device's measures across the
// whole screen, top to bottom (on the 568-pt phone it once kept the 480-pt
// phone's height): its texts and buttons lie on it, the footballer rises to
// stand on the screen's bottom edge, and "later" takes its tap.
TEST_F(SaveGameSafelyOverlayTest, OnEveryDeviceThePromptFillsTheScreenAndLaterTakesItsTap)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        // The previous device's tap left the flag set. Unless it is cleared, the check of the
        // answer at the end of this pass would succeed without a tap.
        base::UserDefaults::standard().setBool(false, SaveGameSafelyOverlay::kShowedDefaultsKey);
        // The window is made after becomeDevice so that it belongs to the device under test, and
        // open() then works on this new window.
        window = ui::Window::make();
        window->makeKeyAndVisible();
        auto prompt = open();
        advance(1.1); // the zoom in, then the footballer's rise
        const ui::View& panel = *prompt->contentView();
        expectPanelDrawnForDevice(panel, *window, each);
        const std::shared_ptr<ui::View> parts[] = {prompt->lblSave(), prompt->lblFbConnect(), prompt->btnFBConnect(),
                                                   prompt->btnSkip(), prompt->imgPlayer()};
        for (const auto& part : parts)
            EXPECT_TRUE(liesWithin(*part, panel)) << describe(part.get());
        // Bounds are converted to window coordinates before comparing, so the panel's own offset
        // counts. On a screen 568 points high, the bottom edges of both panel and footballer must
        // come out at 568.
        const double height = each.screen.height();
        EXPECT_EQ(panel.convertRectToView(panel.bounds(), window.get()).maxY(), height);
        const ui::View& player = *prompt->imgPlayer();
        EXPECT_EQ(player.convertRectToView(player.bounds(), window.get()).maxY(), height);
        EXPECT_TRUE(tap(*prompt->btnSkip()));
        finishAnimations();
        EXPECT_TRUE(answered());
        EXPECT_FALSE(prompt->isShowing());
    }
}

TEST_F(SaveGameSafelyOverlayTest, LaterClosesItAnswered)
{
    auto prompt = open();
    finishAnimations();
    EXPECT_TRUE(tap(*prompt->btnSkip()));
    finishAnimations();
    EXPECT_TRUE(answered());
    EXPECT_FALSE(prompt->isShowing());
    // Declining must leave the network alone, so no session may have been requested.
    EXPECT_EQ(kit->recorder().countOf("openSession"), 0u);
}

TEST_F(SaveGameSafelyOverlayTest, ConnectOpensMyAccountAndTheLoginDialogAndClosesAnswered)
{
    auto prompt = open();
    finishAnimations();
    EXPECT_TRUE(tap(*prompt->btnFBConnect()));
    finishAnimations();
    EXPECT_TRUE(shown<MyAccountView>());
    EXPECT_EQ(kit->recorder().countOf("openSession"), 1u) << "the login dialog";
    EXPECT_TRUE(answered());
    EXPECT_FALSE(prompt->isShowing());
}

// Answered once, it is not asked again until a logout clears the answer, so
// the next user is asked too.
TEST_F(SaveGameSafelyOverlayTest, ItIsAskedOnceBetweenLogouts)
{
    AppConfigManager& config = AppConfigManager::sharedManager();
    ASSERT_TRUE(config.shouldAlertSaveGameSafely());
    auto prompt = open();
    // Hiding is enough to count as an answer: no button is tapped here, yet the question is not
    // due again.
    prompt->hide();
    EXPECT_FALSE(config.shouldAlertSaveGameSafely());

    UserManager::sharedManager().cleanUserData();
    EXPECT_TRUE(config.shouldAlertSaveGameSafely());

    // The logout has just cleared the answer, so a false result here can come only from the linked
    // account.
    KLConnectManager::sharedManager().setVsmData({{"id_vsm", 7}, {"nick", "mk"}});
    EXPECT_FALSE(config.shouldAlertSaveGameSafely()) << "a linked account is never asked";
}

} // namespace
