/*
 * Checks that the real wiring connects the navigator's calls and the home's answers to the right
 * screens and overlays. SetUp installs that wiring and then points the test's screen host at its
 * own window. The tests call Navigator::shared() or the home as a menu, a push or a server answer
 * would, and look for the result in a tab's navigation stack or as the top overlay. Where an
 * overlay takes time to go, the clock is advanced before the next step.
 */
#include "app/CoreWiring.h"
#include "app/HelpView.h"
#include "Managers/UserManager.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/ui/NavigationController.h"
#include "app/VSMAccountView.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/leagues/PrizesOverlay.h"
#include "screens/market/AuctionMessageOverlay.h"
#include "screens/market/AuctionViewController.h"
#include "screens/market/BankViewController.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/market/DailyGiftView.h"
#include "screens/market/LicensesViewController.h"
#include "screens/market/MegaPremioView.h"
#include "screens/market/PromotionCodeOverlay.h"
#include "screens/market/ShopView.h"
#include "screens/progress/ReputationManagerOverlay.h"
#include "screens/progress/ReputationOverlay.h"
#include "screens/social/MessagesOverlay.h"
#include "screens/social/MyAccountView.h"
#include "screens/social/SaveGameSafelyOverlay.h"
#include "screens/social/PartnersViewController.h"
#include "screens/social/ZendeskView.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/ImprovementViewController.h"
#include "screens/squad/TrainingViewController.h"
#include "screens/squad/WoWAnimationOverlay.h"
#include "screens/squad/records/FootballersList.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentPackViewController.h"
#include "tests/screens/framework/ScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The other subsystems' screens and overlays as the composition root
// registers them, on the application's tab bar.
class SubsystemScreensWiringTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Comes before the window is set below, so that what the test puts in the host is what the
        // screens find.
        installCoreWiring();
        // The window, tab bar and headers of this test, not the application's
        // (the wiring leaves the test's screen host in place).
        TestScreenHost::install().windowView = [this] { return window; };
        showTabBar();
    }
};

TEST_F(SubsystemScreensWiringTest, EveryScreenTheMenusAndActionsOpenComesOnItsTab)
{
    // One way into a screen: the navigator's method, kept as a member pointer so that the loop can
    // call it, and the class expected. The class also carries the tab selection on which its
    // screen belongs.
    struct Route {
        const char* name;
        void (Navigator::*open)();
        KLViewController::ScreenClass screen;
    };
    const Route routes[] = {
        {"alignment", &Navigator::openAlignment, KLViewController::screenClass<AlignmentViewController>()},
        {"training", &Navigator::openTraining, KLViewController::screenClass<TrainingViewController>()},
        {"improvement", &Navigator::openImprovement, KLViewController::screenClass<ImprovementViewController>()},
        {"employee", &Navigator::openEmployeeImprove, KLViewController::screenClass<EmployeeImproveViewController>()},
        {"league", &Navigator::openLeague, KLViewController::screenClass<LeagueViewController>()},
        {"packs", &Navigator::openTournamentPacks, KLViewController::screenClass<TournamentPackViewController>()},
        {"sprints", &Navigator::openSprints, KLViewController::screenClass<SprintViewController>()},
        {"auctions", &Navigator::openAuctions, KLViewController::screenClass<AuctionViewController>()},
        {"licences", &Navigator::openLicenses, KLViewController::screenClass<LicensesViewController>()},
        {"bank", &Navigator::openBank, KLViewController::screenClass<BankViewController>()},
        {"partners", &Navigator::openPartners, KLViewController::screenClass<PartnersViewController>()},
    };
    // The routes run one after another on the same tab bar, with nothing put back between them, so
    // each opens over whatever the one before left.
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        (Navigator::shared().*route.open)();
        // Gives a transition time to end before the stack is read.
        advance(1.0);
        // The stack is looked up by the selection that the class names, not by the tab showing. A
        // screen of the right class pushed on another tab therefore fails here.
        auto top = tabBar->getNavigationForSelection(route.screen.selection)->topViewController();
        ASSERT_TRUE(top);
        EXPECT_TRUE(route.screen.isInstance(*top));
    }
}

TEST_F(SubsystemScreensWiringTest, TheHomeOpensTheDailyGiftOnceWhileItShows)
{
    // A gift still to be taken: hasRecibidoHoy is "0" and the one bonus has recogido 0. The answer
    // with "1" used first below opens nothing.
    const Json daily = {{"hasRecibidoHoy", "0"},
                        {"day_inRow", 0},
                        {"bonus", Json::array({{{"tipo", 1}, {"cantidad", 10}, {"recogido", 0}, {"desc", "10"}}})}};
    // Counts the gift views that sit directly in the window; each match adds 1, as the comparison
    // gives a bool.
    auto dailies = [this] {
        int count = 0;
        for (const auto& view : window->subviews())
            count += std::dynamic_pointer_cast<DailyGiftView>(view) != nullptr;
        return count;
    };
    home->configDaily({{"hasRecibidoHoy", "1"}});
    EXPECT_EQ(dailies(), 0);
    home->configDaily(daily);
    home->configDaily(daily);
    EXPECT_EQ(dailies(), 1) << "a second answer with the gift pending opens no second one";
    auto shown = std::dynamic_pointer_cast<DailyGiftView>(topOverlay());
    ASSERT_TRUE(shown);
    // The overlay is given the bonus array alone, not the whole answer.
    EXPECT_EQ(shown->arrayDaily(), daily["bonus"]);
    shown->hide();
    // Lets the closing finish; until the old view has gone, another answer may count as a repeat
    // and open nothing.
    advance(1.0);
    home->configDaily(daily);
    EXPECT_EQ(dailies(), 1) << "once it has gone, the next answer opens it again";
}

TEST_F(SubsystemScreensWiringTest, PushesAndLinksReachThePartnersWithTheirCodeAndTheAuctionOutcome)
{
    Navigator::shared().showPartnersWithCode("KOLV-0042");
    const auto& stack = tabBar->getNavigationForSelection(PartnersViewController::kSelection)->viewControllers();
    // The screen is on the stack as soon as the call returns: the clock is not advanced before
    // this.
    auto partners = std::dynamic_pointer_cast<PartnersViewController>(stack.back());
    ASSERT_TRUE(partners);
    EXPECT_EQ(partners->autocompleteString(), "KOLV-0042");

    // The values all differ, so two handed on in the wrong order, such as the player's and the
    // manager's names, show up in the checks below.
    Navigator::shared().showAuctionMessage(AuctionMessageOverlay::kSold, "Rui", "Marta", 125000, "77");
    auto outcome = std::dynamic_pointer_cast<AuctionMessageOverlay>(topOverlay());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->isShowing());
    EXPECT_EQ(outcome->type(), AuctionMessageOverlay::kSold);
    EXPECT_EQ(outcome->playerName(), "Rui");
    EXPECT_EQ(outcome->managerName(), "Marta");
    EXPECT_EQ(outcome->money(), 125000);
    EXPECT_EQ(outcome->idPlayer(), "77");
}

TEST_F(SubsystemScreensWiringTest, TheSectionOpenersShowTheirOverlayOnThatSection)
{
    Navigator::shared().showZendeskView(4);
    auto support = std::dynamic_pointer_cast<ZendeskView>(topOverlay());
    ASSERT_TRUE(support);
    // The number passed to the navigator must arrive unchanged as the overlay's section.
    EXPECT_EQ(support->section(), 4);

    Navigator::shared().showHelpView(HelpView::kSectionHelp);
    auto help = std::dynamic_pointer_cast<HelpView>(topOverlay());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->section(), HelpView::kSectionHelp);
}

TEST_F(SubsystemScreensWiringTest, TheMessageTrayShowsItsInterstitialToUsersWhoSeeThem)
{
    // Kept here as well as installed, so that the calls recorded on it can be read after the trays
    // have closed.
    auto interstitials = std::make_shared<services::LocalInterstitialNetwork>();
    base::Installed<services::InterstitialNetwork>::replace(interstitials);
    // The user without ads goes first and must add nothing to the recorder, which is not cleared
    // between the two rounds.
    for (bool seesAds : {false, true}) {
        UserManager::sharedManager().setShowChartBoostAd(seesAds);
        auto tray = MessagesOverlay::make();
        tray->show();
        tray->show(); // already showing: nothing more
        EXPECT_TRUE(tray->isShowing());
        tray->hide();
        // The first tray has to be gone before the second opens.
        finishAnimations();
    }
    const auto shown = interstitials->recorder().callsNamed("showInterstitial");
    // Four calls of show() in all, two for each user, lead to one interstitial: none for the user
    // without ads, and none for the repeated call on a tray already showing.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(interstitials->showing(), MessagesOverlay::kInterstitialLocation);
    // Only one was asked for in advance, too: neither the first user nor the repeated show() adds
    // a request.
    EXPECT_EQ(interstitials->recorder().countOf("cacheInterstitial"), 1u);
}

TEST_F(SubsystemScreensWiringTest, TheHomeShowsTheWelcomeSquadAndIsToldOnceWhenItCloses)
{
    // Keyed by the footballer's id as text, with the same id as a number inside; two entries, so
    // the list must count 2.
    const Json squad = {{"7", {{"id", 7}, {"nombre", "Keeper"}, {"posicion", 1}}},
                        {"8", {{"id", 8}, {"nombre", "Back"}, {"posicion", 2}}}};
    int told = 0;
    Navigator::shared().showWelcomeSquad(
        FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOwnSquad, FootballersList::kOrderByPlace,
                                                       Footballer::Reminders::Never),
        [&told] { ++told; });
    auto welcome = std::dynamic_pointer_cast<WoWAnimationOverlay>(topOverlay());
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(welcome->isShowing());
    EXPECT_EQ(welcome->footballersList()->amountOfFootballers(), 2);
    // Reloads of the desktop are held off while the welcome squad is up. The flag must fall again
    // on closing, or the hold would outlast the overlay.
    EXPECT_TRUE(UserManager::sharedManager().cancelReloadDesktop());
    welcome->hide();
    // No time passes after hide(): the callback has run and the flag is cleared by the time it
    // returns.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(UserManager::sharedManager().cancelReloadDesktop());
}

} // namespace
