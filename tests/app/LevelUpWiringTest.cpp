/*
 * Follows a level reached from the user record to the overlay on the window, with the
 * application's real wiring in between. Each test passes a server answer to
 * UserManager::pharseUser(), which shows the overlay during the call unless a match animation
 * holds it back. The result is then read from the window's subviews, where a later view lies above
 * an earlier one. The last test goes on to the overlay's share button and the social network's
 * login.
 */
#include "app/CoreWiring.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/UserManager.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/ui/Button.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/progress/LevelUpOverlay.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

// A level reached in the user record, as the composition root shows it on
// the application's window.
class LevelUpWiringTest : public ScreenTest {
protected:
    // The base set-up comes first because it provides the window. The host is then told to use
    // that window, through a function that reads the member when called and so follows a later
    // change of it.
    void SetUp() override
    {
        ScreenTest::SetUp();
        installCoreWiring();
        TestScreenHost::install().windowView = [this] { return window; };
        showTabBar();
    }

    // Returns the window's direct subviews of type T in stacking order, the topmost last. Overlays
    // nested deeper are not found.
    template <class T>
    std::vector<std::shared_ptr<T>> overlaysOf() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& view : window->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view))
                found.push_back(overlay);
        return found;
    }
};

// One answer carries both a level ("sube_nivel") and an item ("mensaje"), which gives two
// overlays. The item's must end up on top, so that the player sees it first and the level after
// it.
TEST_F(LevelUpWiringTest, ALevelReachedShowsItsOverlayWithTheItemsCongratulationOnTop)
{
    UserManager& user = UserManager::sharedManager();
    user.pharseUser({{"usuario",
                      {{"nivel", 8},
                       {"sube_nivel", {{"bonus", {{"tipo", 2}, {"cantidad", 300}}}}},
                       {"mensaje", {{"tipo", 4}, {"nombre", "Botas"}}}}}});
    // Read straight after the call, without advancing time: the overlays are put up while the
    // answer is being read.
    const auto levelUps = overlaysOf<LevelUpOverlay>();
    ASSERT_EQ(levelUps.size(), 1u);
    EXPECT_TRUE(levelUps[0]->isShowing());
    EXPECT_TRUE(user.levelUpDictionary().is_null()) << "shown, so forgotten";
    EXPECT_TRUE(std::dynamic_pointer_cast<CongratulationsOverlay>(topOverlay())) << "the item's congratulation on top";

    // Another level in a later answer stacks a second overlay.
    user.pharseUser({{"usuario", {{"nivel", 9}, {"sube_nivel", {{"desbloqueado", {{"referencia", "liga"}}}}}}}});
    const auto stacked = overlaysOf<LevelUpOverlay>();
    ASSERT_EQ(stacked.size(), 2u);
    // The later level lies above the earlier one and above the item's congratulation.
    EXPECT_EQ(topOverlay(), stacked[1]);
    EXPECT_EQ(stacked[1]->referenceUnlock(), "liga");
}

// While the flag is set the level is kept and not shown. It is not lost: showOverlaysIfNeeded()
// puts it up once the flag is down, without a second answer from the server.
TEST_F(LevelUpWiringTest, ALevelReachedDuringAMatchAnimationWaitsForItsEnd)
{
    UserManager& user = UserManager::sharedManager();
    user.setIsChallengeAnmationShowing(true);
    user.pharseUser({{"usuario", {{"nivel", 4}, {"sube_nivel", {{"bonus", {{"tipo", 1}, {"cantidad", 5}}}}}}}});
    EXPECT_TRUE(overlaysOf<LevelUpOverlay>().empty());
    user.setIsChallengeAnmationShowing(false);
    user.showOverlaysIfNeeded();
    EXPECT_EQ(overlaysOf<LevelUpOverlay>().size(), 1u);
}

// "Red social" without a linked account offers the link, as the save-game
// prompt's connect button does: my account opens and the network's login
// dialog over it; nothing is posted meanwhile.
TEST_F(LevelUpWiringTest, ShareWithoutALinkedAccountOffersTheLink)
{
    auto kit = std::make_shared<services::LocalSocialNetworkKit>();
    // Replaced before the button is tapped, so that the recorder sees each call made to the
    // network.
    base::Installed<services::SocialNetworkKit>::replace(kit);
    // The login dialog will end as cancelled, so no account gets linked during the test.
    services::LocalSocialNetworkKit::storeSetting(services::LocalSocialNetworkKit::Session::Cancelled);
    std::vector<int> accountsOpened;
    TestNavigator::install().myAccount = [&accountsOpened](int section) { accountsOpened.push_back(section); };
    KLFacebookManager::sharedManager().storeLastResponseInfo({{"tipo", 3}, {"titulo", "Level 9!"}});
    // The test means nothing with a linked account, so it stops here if there is one.
    ASSERT_FALSE(KLConnectManager::sharedManager().isConnectedToFacebook());

    UserManager::sharedManager().pharseUser({{"usuario", {{"nivel", 9}, {"sube_nivel", {{"bonus", {{"tipo", 2}, {"cantidad", 300}}}}}}}});
    const auto levelUps = overlaysOf<LevelUpOverlay>();
    ASSERT_EQ(levelUps.size(), 1u);
    // The overlay's entrance has to be over before its button is tapped.
    finishAnimations();
    // Relies on the share button being the last subview of the level view. The title check below
    // catches a change in that order.
    auto share = std::dynamic_pointer_cast<ui::Button>(levelUps[0]->levelUpView()->subviews().back());
    ASSERT_TRUE(share);
    ASSERT_EQ(share->currentTitle(), "Red social");
    ASSERT_TRUE(tap(*share));
    // Runs what the tap left waiting on the main loop, without moving the clock on.
    advance(0);

    // My account was opened once, on section 0.
    EXPECT_EQ(accountsOpened, std::vector<int>{0});
    EXPECT_EQ(kit->recorder().countOf("openSession"), 1u) << "the network's login dialog";
    EXPECT_EQ(kit->recorder().countOf("startGraphRequest"), 0u);
    // Takes the test's kit out again, so that it does not stay installed for later tests.
    base::Installed<services::SocialNetworkKit>::replace(nullptr);
}

} // namespace
