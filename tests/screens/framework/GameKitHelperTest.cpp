/*
 * Tests how GameKitHelper takes the player from the leaderboard entry through sign-in to the
 * board. The fake outcome set on the shared GameCenter decides how sign-in ends; the tests then
 * look at the helper's state, the controller presented over the selected navigation, and the
 * stored flag. A cancelled sign-in is remembered, so the next entry asks a question that leads to
 * Game Center. Scores pass through the helper only once the player is authenticated.
 */
#include "tests/screens/framework/ScreenTestSupport.h"

#include "Managers/AppConfigManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/GameCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/GameKitHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = device::GameCenter::Outcome;

// Adds the question's text, a leaderboard category and a visible tab bar to the screen fixture.
// The tab bar matters because presented() looks through its selected navigation.
class GameKitHelperTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Json texts = screenTexts();
        texts["alertas"] = {{"game_center", "Open Game Center?"}};
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppConfigManager::sharedManager().setConfigLeaderboardCategory("kolvane.experience");
        showTabBar();
    }

    // Looks up the shared object on every call and does not keep a reference, so it stays right
    // after a test resets the registry.
    static GameKitHelper& helper() { return GameKitHelper::sharedGameKitHelper(); }
    static device::GameCenter& gameCenter() { return device::GameCenter::shared(); }
    // Reads the stored flag: 1 after a sign-in that came through the leaderboard entry, 0 in the
    // other outcomes tested here.
    static std::int64_t activeFlag()
    {
        return base::UserDefaults::standard().integerForKey(GameKitHelper::kActiveDefaultsKey);
    }
    // Null when nothing is presented. It needs showTabBar() to have run, which SetUp takes care
    // of.
    std::shared_ptr<ui::ViewController> presented() const
    {
        return tabBar->getNavigationSelected()->presentedViewController();
    }
};

TEST_F(GameKitHelperTest, TheLeaderboardEntryDependsOnHowSigningInEnds)
{
    struct Case {
        const char* name;
        Outcome outcome;
        // boardShown and somethingPresented are separate because the sign-in screen is also
        // presented: that row expects a controller but no leaderboard.
        bool authenticated, cancelled, boardShown, somethingPresented;
        std::int64_t flag;
    };
    const std::vector<Case> cases = {
        {"signed in", Outcome::Authenticated, true, false, true, true, 1},
        {"sign-in screen", Outcome::LoginView, false, false, false, true, 0},
        {"cancelled", Outcome::Cancelled, false, true, false, false, 0},
        {"failing", Outcome::Failing, false, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both objects keep state from the previous row, such as a sign-in or a cancel, so each
        // row starts with new ones. The flag lives in the user defaults and outlasts them, so it
        // is cleared separately.
        base::SharedRegistry::reset<GameKitHelper>();
        base::SharedRegistry::reset<device::GameCenter>();
        base::UserDefaults::standard().setInteger(0, GameKitHelper::kActiveDefaultsKey);
        // Set after the reset, because the reset would discard an outcome given to the earlier
        // object.
        gameCenter().setOutcome(c.outcome);
        helper().verGameCenterwithCategory("kolvane.experience");
        advance(1.0);
        EXPECT_EQ(helper().isGameCenterUserAuthenticated(), c.authenticated);
        EXPECT_EQ(helper().isGameCenterCancelled(), c.cancelled);
        EXPECT_EQ(gameCenter().leaderboardsShown(),
                  c.boardShown ? std::vector<std::string>{"kolvane.experience"} : std::vector<std::string>{});
        EXPECT_EQ(presented() != nullptr, c.somethingPresented);
        EXPECT_EQ(activeFlag(), c.flag);
        if (auto shown = presented()) {
            // Removes what this row presented. Otherwise the sign-in screen would still be up when
            // the cancelled row expects nothing.
            tabBar->getNavigationSelected()->dismissViewController(false);
            advance(1.0);
        }
    }
}

TEST_F(GameKitHelperTest, TheLeaderboardOpensOnceAfterTheFirstSignInAndItsDoneButtonClosesIt)
{
    gameCenter().setOutcome(Outcome::Authenticated);
    helper().verGameCenterwithCategory("kolvane.experience");
    advance(1.0);
    ASSERT_NE(presented(), nullptr);
    EXPECT_EQ(presented(), helper().presentedLeaderboard());
    helper().gameCenterViewControllerDidFinish();
    advance(1.0);
    EXPECT_EQ(presented(), nullptr);

    // A later sign-in (back from the background, say) opens nothing.
    helper().authenticateLocalPlayer();
    advance(1.0);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(gameCenter().leaderboardsShown().size(), 1u);
}

TEST_F(GameKitHelperTest, AfterACancelTheEntryAsksAndYesOpensGameCenter)
{
    gameCenter().setOutcome(Outcome::Cancelled);
    helper().verGameCenterwithCategory("kolvane.experience");
    // The cancel is the precondition for the rest of the test: it makes the same call below ask a
    // question instead of trying to sign in.
    ASSERT_TRUE(helper().isGameCenterCancelled());
    ASSERT_TRUE(helper().lastError());
    EXPECT_EQ(helper().lastError()->code, device::GameCenter::kErrorCancelled);

    helper().verGameCenterwithCategory("kolvane.experience");
    finishAnimations();
    // The cast also checks the kind of overlay: it gives null if the top one is of another class,
    // and the test stops there.
    auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(topOverlay());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->type(), GameKitHelper::kAskTypeOpenGameCenter);
    EXPECT_EQ(question->txtView()->text(), "Open Game Center?");
    // The question's yes is its action button (the yes/no pair is hidden).
    ASSERT_TRUE(question->btnYes()->isHidden());
    EXPECT_TRUE(tap(*question->btnRemove()));
    ASSERT_FALSE(ui::Application::shared().openedExternalURLs().empty());
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().back(), GameKitHelper::kGameCenterURL);

}

TEST_F(GameKitHelperTest, ScoresAreReportedOnlyWhileSignedIn)
{
    // Sent before sign-in, this score is dropped and not queued. After signing in, the list holds
    // a single score, 175, with no 150 ahead of it.
    helper().submitScore(150, "kolvane.experience");
    EXPECT_TRUE(gameCenter().reportedScores().empty());
    EXPECT_FALSE(helper().lastScore());

    gameCenter().setOutcome(Outcome::Authenticated);
    helper().authenticateLocalPlayer();
    helper().submitScore(175, "kolvane.experience");
    ASSERT_EQ(gameCenter().reportedScores().size(), 1u);
    EXPECT_EQ(gameCenter().reportedScores().front().value, 175);
    EXPECT_EQ(gameCenter().reportedScores().front().category, "kolvane.experience");
    // lastScore() was empty after the refused score, so it records what was really reported and
    // not what was attempted.
    EXPECT_EQ(helper().lastScore()->value, 175);
    // Silent sign-in at a later start does not write the flag.
    EXPECT_EQ(activeFlag(), 0);
}

} // namespace
