/*
 * Feeds action numbers and news records to NewsPaperNew and checks where the player ends up: a
 * screen on a certain tab, an overlay, a link handed to the platform, or nothing but a line in the
 * log. The fixture registers the program's screens and shows a tab bar first, as the actions work
 * on both. Screens are found through topScreen, which looks at a tab's stack, and overlays through
 * topOverlay. Screens are then named by their interface file and overlays by their type. The later
 * tests cover what an action passes on, the closed league, the finance menu and the reading of
 * records.
 */
#include "Managers/AppConfigManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/market/PromotionCodeOverlay.h"
#include "screens/market/ShopView.h"
#include "screens/progress/ReputationOverlay.h"
#include "screens/social/MyAccountView.h"
#include "tests/screens/framework/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The deep-link actions on the application's tab bar, with every
// subsystem's screens registered as the program registers them.
class NewsPaperNewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Json texts = screenTexts();
        texts["shieldcash"]["comprar_cash"] = "Buy cash";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppNavigator::install();
        AppCardMakers::install();
        // The challenge test expects this club to be preset as the opponent.
        UserManager::sharedManager().setIdTeam(12);
        showTabBar();
    }

    // Gives null for a tab whose stack is empty, and also when the top screen is not a
    // KLViewController. It reads the given tab whether or not that tab is the one selected.
    std::shared_ptr<KLViewController> topScreen(int tab) const
    {
        const auto& stack = tabBar->getNavigationForSelection(tab)->viewControllers();
        return stack.empty() ? nullptr : std::dynamic_pointer_cast<KLViewController>(stack.back());
    }

    // The class of a screen: it is made from the interface file of its
    // class's name.
    static std::string screenName(const std::shared_ptr<KLViewController>& screen)
    {
        return screen ? screen->nibName() : std::string();
    }

    // The class of an overlay, known by its type.
    static std::string overlayClassName(const std::shared_ptr<ScreenOverlay>& overlay)
    {
        if (std::dynamic_pointer_cast<PointsViewController>(overlay))
            return PointsViewController::kNibName;
        if (std::dynamic_pointer_cast<LeagueClosedOverlay>(overlay))
            return LeagueClosedOverlay::kNibName;
        if (std::dynamic_pointer_cast<BuyShieldsOverlay>(overlay))
            return BuyShieldsOverlay::kNibName;
        if (std::dynamic_pointer_cast<ShopView>(overlay))
            return ShopView::kNibName;
        if (std::dynamic_pointer_cast<ReputationOverlay>(overlay))
            return ReputationOverlay::kNibName;
        if (std::dynamic_pointer_cast<MyAccountView>(overlay))
            return MyAccountView::kNibName;
        if (std::dynamic_pointer_cast<PromotionCodeOverlay>(overlay))
            return PromotionCodeOverlay::kNibName;
        // A null overlay fails all the casts and ends here as well, as does an overlay of a type
        // not listed. A new overlay case therefore needs its own branch above.
        return "";
    }
};

// One action number, the tab whose stack should receive the screen, and the screen's interface
// file name.
struct ScreenCase {
    int action;
    int tab;
    const char* screen;
};

TEST_F(NewsPaperNewTest, ActionsOpenTheirScreenOnItsTab)
{
    const ScreenCase cases[] = {
        {NewsPaperNew::kAuctions, 0, "AuctionViewController"},
        {NewsPaperNew::kChallenges, 0, "ChallengeViewController"},
        {NewsPaperNew::kLeague, 0, "LeagueViewController"},
        {NewsPaperNew::kTournaments, 0, "TournamentPackViewController"},
        {NewsPaperNew::kLicenses, 2, "LicensesViewController"},
        {NewsPaperNew::kSprints, 0, "SprintViewController"},
        {NewsPaperNew::kTraining, 1, "TrainingViewController"},
        {NewsPaperNew::kEmployees, 1, "EmployeeImproveViewController"},
        {NewsPaperNew::kImprovePlayer, 1, "ImprovementViewController"},
        {NewsPaperNew::kLineUp, 1, "AlignmentViewController"},
    };
    // The cases share one tab bar and nothing is popped between them, so each action also has to
    // work on top of what the earlier ones left. Only the top of the stack is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        NewsPaperNew::doNewPaperNewActionWithType(c.action);
        auto screen = topScreen(c.tab);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screenName(screen), c.screen);
        // A screen can sit on a stack without its view having been made; this makes sure the
        // action brought it that far.
        EXPECT_TRUE(screen->isViewLoaded());
    }
}

struct OverlayCase {
    int action;
    const char* overlay;
};

TEST_F(NewsPaperNewTest, ActionsShowTheirOverlay)
{
    // Two pairs of actions share an overlay, the shop ones and the shield and cash ones. Here only
    // the type is compared; the argument that tells them apart is checked in the next test.
    const OverlayCase cases[] = {
        {NewsPaperNew::kShopEquipments, "ShopView"},   {NewsPaperNew::kShop, "ShopView"},
        {NewsPaperNew::kBuyShields, "BuyShieldsOverlay"}, {NewsPaperNew::kBuyCash, "BuyShieldsOverlay"},
        {NewsPaperNew::kPointsTable, "PointsViewController"}, {NewsPaperNew::kPromotionCode, "PromotionCodeOverlay"},
        {NewsPaperNew::kMyAccount, "MyAccountView"},   {NewsPaperNew::kReputation, "ReputationOverlay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        NewsPaperNew::doNewPaperNewActionWithType(c.action);
        auto overlay = topOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlayClassName(overlay), c.overlay);
        EXPECT_TRUE(overlay->isShowing());
        // The overlay must be gone before the next round. Otherwise an action that opened nothing
        // could pass with the overlay of the case before, as the two shop cases expect the same
        // type.
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(NewsPaperNewTest, ActionsGiveTheirOverlayItsArgument)
{
    // The overlays are not hidden between these actions, so topOverlay has to give the newest one.
    // The shop shows it: the same type is asked first for the equipment section and then must deny
    // it.
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kShopEquipments);
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopView>(topOverlay())->isEquipmentsSection());
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kShop);
    EXPECT_FALSE(std::dynamic_pointer_cast<ShopView>(topOverlay())->isEquipmentsSection());
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kBuyShields);
    EXPECT_EQ(std::dynamic_pointer_cast<BuyShieldsOverlay>(topOverlay())->buyType(), BuyShieldsOverlay::kBuyShields);
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kBuyCash);
    auto cash = std::dynamic_pointer_cast<BuyShieldsOverlay>(topOverlay());
    EXPECT_EQ(cash->buyType(), BuyShieldsOverlay::kBuyCash);
    // The text comes from the comprar_cash entry that SetUp adds.
    EXPECT_EQ(cash->txtBuyShieldsCash()->text(), "Buy cash");
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kMyAccount);
    EXPECT_EQ(std::dynamic_pointer_cast<MyAccountView>(topOverlay())->section(), 0);
}

TEST_F(NewsPaperNewTest, ChallengesPresetTheUsersClubExceptInTheMultiClubEdition)
{
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kChallenges);
    EXPECT_EQ(std::dynamic_pointer_cast<ChallengeViewController>(topScreen(0))->enemyTeamSelected(), 12);

    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    // Makes sure the override really counts as the multi-club edition before the result below is
    // read as its effect.
    ASSERT_TRUE(AppConfigManager::isBoxLicence());
    // The preset reaches a new screen only: leave the first one.
    tabBar->getNavigationForSelection(0)->popToRootViewController(false);
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kChallenges);
    // Zero stands for no club chosen, although the user's club is still 12.
    EXPECT_EQ(std::dynamic_pointer_cast<ChallengeViewController>(topScreen(0))->enemyTeamSelected(), 0);
}

TEST_F(NewsPaperNewTest, TheLeagueActionShowsTheClosedPanelWhileTheLeagueIsClosed)
{
    LeagueManager::sharedManager().fillLeagueDataWithDictionary(Json{{"datos", {{"estado", 4}}}});
    // Ties the raw estado value to the constant the action compares with, so a change to either
    // stops the test here.
    ASSERT_EQ(LeagueManager::sharedManager().leagueStatus(), NewsPaperNew::kLeagueClosedStatus);

    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kLeague);
    auto overlay = topOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlayClassName(overlay), "LeagueClosedOverlay");
    // Only the root is left on the tab: the panel appears instead of the league screen, not over
    // it.
    EXPECT_EQ(stackSize(0), 1u);
}

TEST_F(NewsPaperNewTest, TheFinanceActionsOpenTheMenuThenItsChildOnTheFinancesTab)
{
    // Nothing has opened the finances tab yet, so the child to open has to wait until the menu
    // exists. The pending number must be back at 0 once the bank is on the stack.
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kBank);
    EXPECT_EQ(tabBar->selectedIndex(), FinanceController::kSelection);
    const auto& stack = tabBar->getNavigationForSelection(2)->viewControllers();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<FinanceController>(stack.front()));
    EXPECT_EQ(screenName(topScreen(2)), "BankViewController");
    EXPECT_EQ(FinanceController::pendingControllerSon(), 0);

    // The menu is there now: the partners open at once, once.
    tabBar->setSelectedIndex(0);
    NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kPartners);
    EXPECT_EQ(tabBar->selectedIndex(), FinanceController::kSelection);
    EXPECT_EQ(screenName(topScreen(2)), "PartnersViewController");
    // The number has to be used up on this path too. If it stayed set, the next return to the tab
    // would open the partners again, which the steps below would show as a second screen.
    EXPECT_EQ(FinanceController::pendingControllerSon(), 0);
    // Coming back to the tab (which trims it to its menu) opens no child again.
    tabBar->setSelectedIndex(0);
    tabBar->setSelectedIndex(2);
    EXPECT_EQ(stackSize(2), 1u);
}

TEST_F(NewsPaperNewTest, NumbersWithoutAnActionOpenNothingAndSaySo)
{
    // The last value is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit an int, and the mixed types would not form one list.
    for (int action : {1, 13, 15, 24, 99, -1, -2147483647 - 1}) {
        SCOPED_TRACE(action);
        testing::internal::CaptureStderr();
        NewsPaperNew::doNewPaperNewActionWithType(action);
        // GoogleTest allows one capture of the error stream at a time, so each round ends its own
        // before checking anything.
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("action " + std::to_string(action) + " opens nothing"), std::string::npos);
        EXPECT_FALSE(topOverlay());
        // A tab may hold its root or still be empty, so at most one screen is allowed on each; a
        // second would mean the action had opened something.
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_LE(stackSize(tab), 1u);
        EXPECT_TRUE(ui::Application::shared().openedExternalURLs().empty());
    }
}

// A link and whether it should reach the platform.
struct LinkCase {
    const char* link;
    bool opened;
};

// Only a usable link reaches the platform; an empty or broken one is logged
// and opens nothing.
TEST_F(NewsPaperNewTest, TheLinkActionOpensUsableLinksOnly)
{
    // The refused ones fail in different ways: no scheme, a scheme with nothing after it, a space
    // in the host, a line break at the end, or a scheme that is not accepted. A mailto link passes
    // only with an address.
    const LinkCase cases[] = {
        {"https://www.example.com/news?id=3", true},
        {"http://127.0.0.1:8080/page", true},
        {"mailto:support@example.com", true},
        {"", false},
        {"not a link", false},
        {"www.example.com", false},
        {"http://", false},
        {"https://exa mple.com/", false},
        {"javascript:alert(1)", false},
        {"https://example.com/\n", false},
        {"mailto:", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The list of opened links grows through the loop, so each case is measured from its own
        // start: the three usable links add one each and the others leave the count as it was.
        const auto before = ui::Application::shared().openedExternalURLs().size();
        testing::internal::CaptureStderr();
        NewsPaperNew::doNewPaperNewActionWithType(NewsPaperNew::kOpenLink, c.link);
        const std::string logged = testing::internal::GetCapturedStderr();
        const auto& opened = ui::Application::shared().openedExternalURLs();
        if (c.opened) {
            // Stops the test on a wrong count, since back() on an empty list would be undefined.
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_EQ(opened.back(), c.link);
        } else {
            EXPECT_EQ(opened.size(), before);
            EXPECT_NE(logged.find("[NewsPaperNew] link action without a usable link"), std::string::npos);
        }
    }
}

TEST_F(NewsPaperNewTest, ARecordReadsItsKeysAndWithoutTypeIsTheLinkAction)
{
    // The record mixes its value types on purpose: the number 7 must come out as the text "7", the
    // null date as an empty text, and the absent type as the link action.
    const auto news = NewsPaperNew::initWithDictionary(
        Json{{"titulo", "Derby"}, {"desc", "Tonight"}, {"imagen", 7}, {"enlace", "https://example.com/a"},
             {"fecha", nullptr}});
    EXPECT_EQ(news.title(), "Derby");
    EXPECT_EQ(news.description(), "Tonight");
    EXPECT_EQ(news.imageName(), "7");
    EXPECT_EQ(news.date(), "");
    EXPECT_EQ(news.type(), NewsPaperNew::kOpenLink);
    news.doNewPaperNewAction();
    // Comparing the whole list shows that the record's own link was opened, and just once.
    EXPECT_EQ(ui::Application::shared().openedExternalURLs(), (std::vector<std::string>{"https://example.com/a"}));

    // Not a record at all: an empty one.
    const auto garbage = NewsPaperNew::initWithDictionary(Json::array({1, 2}));
    EXPECT_EQ(garbage.type(), NewsPaperNew::kOpenLink);
    EXPECT_EQ(garbage.title(), "");
}

} // namespace
