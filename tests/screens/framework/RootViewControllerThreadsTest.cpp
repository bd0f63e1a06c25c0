#include "tests/screens/framework/HomeScreenTestSupport.h"

#include "Managers/KLFranchiseManager.h"
#include "Managers/StoreKitManager.h"
#include "platform/base/NotificationCenter.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/YourTeamPresentationOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// The home request against the stand-in server over loopback, its timing
// on the manual clock.
class RootViewControllerThreadsTest : public HomeScreenTest {
protected:
    void SetUp() override
    {
        HomeScreenTest::SetUp();
        VSMRequestManager& manager = VSMRequestManager::sharedManager();
        // gtest builds a new fixture, and so a new server_, for each test, while the request
        // manager carries over; its base URL has to be pointed at the current server again.
        manager.setURLBase(server_.baseUrl());
        manager.setShowLog(false);
        manager.setErrorHandler(KLRequestHandler::sharedHandler());
        manager.setLoadingHandler(KLRequestHandler::sharedHandler());
        AppConfigManager::sharedManager().setIsLoaded(true);
        // No user record parsed: an ended beginner offer would force every
        // appearance to reload at once.
        UserManager::sharedManager().setPlaying(0);
        // A flag left set by an earlier test would turn the first appearance into an immediate
        // reload and upset the timing checks.
        UserManager::sharedManager().setForzeReloadDesktop(false);
        // Home answers that change nothing, in place of the local-play
        // fixture (its offer would force the next reload).
        for (int k = 0; k < 3; ++k)
            server().enqueue("escritorio", Answer::json({{"status", 0}, {"datos", Json::object()}}));
    }

    standin::StandInServer& server() { return server_.server(); }

    // Until every request has ended and its answer has been handed over.
    void settle()
    {
        // On a timeout ASSERT_TRUE leaves only this helper; the calling test carries on with its
        // own expectations.
        ASSERT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }

    // Counts the home endpoint alone, whereas waitForRequests is given no endpoint, just a number.
    std::size_t homeRequests() { return server_.server().requestsFor("escritorio").size(); }

    // The home screen filled by the application and shown.
    void fillFromDelegate()
    {
        // Filling comes before the appearance, because an appearance of an unfilled screen
        // requests nothing.
        home->fillWithDictionaryFromDelegate({{"status", 0}, {"datos", Json::object()}});
        home->viewDidAppear(false);
    }

    void selectTab(int tab)
    {
        tabBar->setSelectedIndex(tab);
        // This second also counts toward a pending reload: left 2 s after appearing, the home
        // screen is 3 s into its 5 s delay on return.
        advance(1.0);
    }

    TestServer server_;
};

TEST_F(RootViewControllerThreadsTest, AnAppearanceAsksForTheHomeDataFiveSecondsLater)
{
    // Drops the neutral answers queued by SetUp, which would otherwise be served ahead of the one
    // carrying the unread count of 4.
    server().clearQueuedAnswers();
    server().enqueue("escritorio", Answer::json({{"status", 0}, {"datos", {{"num_mensajes_no_leidos", 4}}}}));
    fillFromDelegate();
    // Stops just short of the delay; the later 0.2 brings the total to 5.1 s and crosses it.
    // Settling in between lets a request sent too early show up in the count.
    advance(4.9);
    settle();
    EXPECT_EQ(homeRequests(), 0u);
    advance(0.2);
    ASSERT_TRUE(server().waitForRequests(1, 5.0));
    settle();
    ASSERT_EQ(homeRequests(), 1u);
    EXPECT_EQ(server().requestsFor("escritorio")[0].form.count("op"), 0u);
    // The answer is dispatched; it schedules no further request.
    EXPECT_EQ(UserManager::sharedManager().numUnreadMessages(), 4);
    advance(10.0);
    settle();
    EXPECT_EQ(homeRequests(), 1u);
}

TEST_F(RootViewControllerThreadsTest, AForcedReloadGoesAtOnceAndClearsTheFlag)
{
    // Filled directly, since fillFromDelegate would also show the screen before the flag is set
    // and start the delayed reload instead.
    home->fillWithDictionaryFromDelegate({{"status", 0}, {"datos", Json::object()}});
    UserManager::sharedManager().setForzeReloadDesktop(true);
    home->viewDidAppear(false);
    ASSERT_TRUE(server().waitForRequests(1, 5.0));
    settle();
    EXPECT_FALSE(UserManager::sharedManager().forzeReloadDesktop());
    EXPECT_FALSE(home->isReloadScheduled());
    // Passes the five-second mark, so a delayed reload left behind by the immediate one would show
    // as a second request.
    advance(6.0);
    settle();
    EXPECT_EQ(homeRequests(), 1u);
}

TEST_F(RootViewControllerThreadsTest, LeavingTheHomeTabWithinFiveSecondsSendsNothing)
{
    fillFromDelegate();
    advance(2.0);
    selectTab(KLTabBarControllerCore::kClubTab);
    // The tab change itself must drop the pending reload, before its time comes.
    EXPECT_FALSE(home->isReloadScheduled());
    advance(10.0);
    settle();
    EXPECT_EQ(homeRequests(), 0u);

    // Forced while another tab shows: nothing is sent, the flag is cleared
    // all the same.
    UserManager::sharedManager().setForzeReloadDesktop(true);
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    settle();
    EXPECT_FALSE(UserManager::sharedManager().forzeReloadDesktop());
    EXPECT_EQ(homeRequests(), 0u);
}

TEST_F(RootViewControllerThreadsTest, NoHomeRequestUnlessFilledWithATeamAndNotCancelled)
{
    struct Case {
        const char* name;
        bool filled;
        int idTeam;
        bool cancelled;
    };
    // Each row breaks one condition and keeps the other two, so a request points to the guard that
    // failed.
    const Case cases[] = {
        {"not filled by the application", false, 7, false},
        {"no team", true, 0, false},
        {"creation flow or welcome squad", true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserManager& user = UserManager::sharedManager();
        user.setIdTeam(c.idTeam);
        user.setCancelReloadDesktop(c.cancelled);
        home->setFilledFromDelegate(c.filled);
        home->viewDidAppear(false);
        advance(5.1);
        // Calling the reload directly shows that the team and cancel conditions hold there too,
        // not just when an appearance schedules it.
        if (c.filled)
            home->reloadDesktop();
        settle();
        EXPECT_EQ(homeRequests(), 0u);
    }
}

TEST_F(RootViewControllerThreadsTest, APurchaseAndTheForegroundReloadAtOnce)
{
    fillFromDelegate();
    // The flag is unset and the clock has not moved since the appearance, so the purchase
    // notification alone must cause this request.
    base::NotificationCenter::defaultCenter().post(StoreKitManager::kDidFinishPurchaseingNotification);
    ASSERT_TRUE(server().waitForRequests(1, 5.0));
    settle();
    EXPECT_EQ(homeRequests(), 1u);

    // The application posts the foreground with the flag already set.
    UserManager::sharedManager().setForzeReloadDesktop(true);
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    // Earlier requests stay recorded, hence a wait for two in total.
    ASSERT_TRUE(server().waitForRequests(2, 5.0));
    settle();
    EXPECT_EQ(homeRequests(), 2u);
}

TEST_F(RootViewControllerThreadsTest, AClosedOverlayHonoursTheForcedReload)
{
    fillFromDelegate();
    // Removes the reload scheduled by the appearance, leaving the closed overlay as the cause of
    // whatever is counted.
    home->cancelScheduledReload();
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kHasClosedNotification);
    settle();
    EXPECT_EQ(homeRequests(), 0u) << "not forced";
    UserManager::sharedManager().setForzeReloadDesktop(true);
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kHasClosedNotification);
    ASSERT_TRUE(server().waitForRequests(1, 5.0));
    settle();
    EXPECT_FALSE(UserManager::sharedManager().forzeReloadDesktop());
}

TEST_F(RootViewControllerThreadsTest, FinishingAnImprovementAsksTheServerThenTheHomeData)
{
    home->fillWithDictionaryFromDelegate({{"status", 0}, {"datos", Json::object()}});
    home->cancelScheduledReload();
    server().enqueue("mejorar_jugador", Answer::json({{"status", 0}}));
    auto footballer = Footballer::makeFootballerWithDictionary({{"id", 41}, {"nombre", "Ruiz"}}, Footballer::kTypeOwnSquad,
                                                               Footballer::Reminders::Never);
    // Two requests follow one another, so the wait below is on the home count; waitForRequests(1)
    // would already be met by mejorar_jugador.
    home->forzeTerminateTraining(*footballer);
    // The home request follows the answer, on the main thread.
    ASSERT_TRUE(runUntil([&] { return homeRequests() == 1; }, 5.0));
    settle();
    const auto finish = server().requestsFor("mejorar_jugador");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].field("op"), "termina");
    // Here escritorio is a form field of the improvement request, which homeRequests does not
    // count.
    EXPECT_EQ(finish[0].field("escritorio"), "1");
    EXPECT_EQ(finish[0].field("jugador"), std::to_string(footballer->idUserFootballer()));
    EXPECT_EQ(homeRequests(), 1u);
}

TEST_F(RootViewControllerThreadsTest, TheChosenClubIsSentAndItsAnswerClosesThePresentation)
{
    struct Case {
        const char* name;
        std::string teamName;
        std::map<std::string, std::string> sent;
    };
    const Case cases[] = {
        {"an official club", "", {{"id_franquicia", "12"}}},
        {"an own club", "Rayo FC", {{"nombre_equipo", "Rayo FC"}, {"id_franquicia", "12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find the first one's request still recorded, ending
        // its wait early and making the size 2.
        server().clearRequests();
        home->showYourTeamPresentationOverlayWithTeam(12, c.teamName);
        auto presentation = std::dynamic_pointer_cast<YourTeamPresentationOverlay>(home->yourTeamPresentationOverlay());
        ASSERT_TRUE(presentation);
        // Queued before the press, so the answer is ready when the request arrives.
        server().enqueue("usuario_select_team", Answer::json({{"status", 0}, {"datos", Json::object()}}));
        presentation->terminarPress();
        ASSERT_TRUE(server().waitForRequests(1, 5.0));
        settle();
        const auto sent = server().requestsFor("usuario_select_team");
        ASSERT_EQ(sent.size(), 1u);
        // Compares the whole form, so an extra field fails too: an official club must not send
        // even an empty nombre_equipo.
        EXPECT_EQ(sent[0].form, c.sent);
        // The test's own shared pointer keeps the overlay alive for this check after the home
        // screen has let go of it.
        EXPECT_FALSE(presentation->isShowing());
        EXPECT_EQ(home->yourTeamPresentationOverlay(), nullptr);
        advance(1.0);
    }
}

} // namespace
