/*
 * Opens the league screen on stored league records and a test server's queued answers, and checks
 * when it asks for fresh data, what it then draws and what it puts back on leaving. A test stores
 * a league, queues an answer if it needs a particular one, opens the screen, then lets test time
 * pass before it reads views and counts requests. The answer must be queued before opening,
 * because opening sends the request. The league manager and the loading handler are shared
 * objects, so some tests reset them before looking.
 */
#include "screens/leagues/LeagueViewControllerCore.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/leagues/LeagueSelectionOverlay.h"
#include "screens/leagues/LeagueState1.h"
#include "tests/screens/leagues/LeagueViewTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class LeagueViewControllerCoreTest : public LeagueViewTest {
protected:
    static KLRequestHandler& handler() { return *KLRequestHandler::sharedHandler(); }
};

// A loading handler that is not the status policy's spinner.
class OtherLoadingHandler : public RequestManagerLoadingHandlerProtocol {
public:
    void requestManagerWillBeginDownloadingDataOfRequestPHPName(const std::string&) override {}
    void requestManagerDidEndDownloadingDataOfRequestPHPName(const std::string&) override {}
    void requestManagerFinishedProcessingRequest(const std::string&, const std::string&) override {}
};

TEST_F(LeagueViewControllerCoreTest, ARunningLeagueWithItsRoundReadyDrawsFromTheStoredStateWithoutAsking)
{
    storeLeague(payload(runningLeague(LeagueManager::kSubstatusReady)));
    auto screen = open();
    ASSERT_TRUE(screen);
    settle();
    EXPECT_TRUE(leagueRequests().empty());
    EXPECT_EQ(screen->viewState2()->superview(), screen->view());
    EXPECT_EQ(screen->lblNameAway()->text(), "Atletico Norte");
    EXPECT_EQ(VSMSafeAccess::vsm_intForKey(screen->dataDictionary(), "jornada_actual"), 7);
}

struct AskingCase {
    const char* name;
    Json league;
};

// The stored leagues differ, but the queued answer is a ready round each time, so finding
// viewState2 afterwards proves that the answer was drawn and not the stored record.
TEST_F(LeagueViewControllerCoreTest, StatesThatMayHaveMovedOnAskTheServerWithTheSpinner)
{
    const AskingCase cases[] = {
        {"no league", Json{{"estado", 0}}},
        {"admitted", Json{{"estado", 1}, {"countdown", 3600}}},
        {"season processed", Json{{"estado", 3}, {"countdown", 3600}}},
        {"round being processed", runningLeague(LeagueManager::kSubstatusProcessing)},
    };
    for (const AskingCase& c : cases) {
        SCOPED_TRACE(c.name);
        storeLeague(payload(c.league), 1);
        enqueueLeague(payload(runningLeague(LeagueManager::kSubstatusReady)));
        // Cleared so that an overlay found after the wait was put there by this case's request and
        // not left by an earlier one.
        handler().setLoadingOverlay(nullptr);
        const std::size_t before = leagueRequests().size();
        auto screen = open();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(waitForLeagueRequests(before + 1));
        EXPECT_EQ(leagueRequests().back().at("op"), "dame_datos");
        EXPECT_TRUE(handler().loadingOverlay()) << "the spinner showed";
        // The answer's user record refilled the league: the screen draws it.
        EXPECT_EQ(LeagueManager::sharedManager().leagueSubstatus(), LeagueManager::kSubstatusReady);
        EXPECT_EQ(screen->viewState2()->superview(), screen->view());
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

// The queued answers stay in processing, so one refresh leads to the next. Opening sends request
// 1; in the loop, round 2 answers with progress 47 and round 3 with 48.
TEST_F(LeagueViewControllerCoreTest, AProcessedRoundIsAskedForAgainWithoutSpinnerUntilTheScreenLeaves)
{
    Json processing = runningLeague(LeagueManager::kSubstatusProcessing);
    processing["progreso"] = 45;
    enqueueLeague(payload(processing));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForLeagueRequests(1));
    EXPECT_EQ(screen->viewState2_1()->superview(), screen->view());
    EXPECT_TRUE(screen->isRefreshScheduled());

    // Each answer draws the processing view again, which asks again.
    for (std::size_t round = 2; round <= 3; ++round) {
        processing["progreso"] = 45 + int(round);
        enqueueLeague(payload(processing));
        handler().setLoadingOverlay(nullptr);
        // Stops half a second short of the interval: in round 2 the count must still be 1, and the
        // further 0.5 brings it to 2.
        advance(kRefreshSeconds - 0.5);
        settle();
        EXPECT_EQ(leagueRequests().size(), round - 1) << "not before the interval";
        advance(0.5);
        ASSERT_TRUE(waitForLeagueRequests(round));
        EXPECT_EQ(leagueRequests().back().at("op"), "dame_datos");
        EXPECT_FALSE(handler().loadingOverlay()) << "no spinner for the refresh";
        EXPECT_TRUE(handler().arrayRequestsWithoutSpinner().empty());
    }

    tabBar->goBackAnimated(false);
    advance(1.0);
    EXPECT_FALSE(screen->isRefreshScheduled());
    // The third answer was still processing, so a refresh was due when the screen left. Four more
    // intervals with the count held at 3 show that it was cancelled.
    for (int i = 0; i < 4; ++i)
        advance(kRefreshSeconds);
    settle();
    EXPECT_EQ(leagueRequests().size(), 3u) << "nothing after leaving";
}

TEST_F(LeagueViewControllerCoreTest, ALateAnswerAfterLeavingSchedulesNoRefresh)
{
    Json processing = runningLeague(LeagueManager::kSubstatusProcessing);
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForLeagueRequests(1));
    // The screen is covered by another; the answer of a refresh still comes.
    screen->viewWillDisappear(false);
    storeLeague(payload(processing), 50);
    // The dictionary holds only a status, so the processing view must come from the league stored
    // just before; keep that order. The view is drawn, yet no refresh follows, because the screen
    // has already been told that it is disappearing.
    screen->fillControllerWithDictionary(Json{{"status", 0}});
    EXPECT_EQ(screen->viewState2_1()->superview(), screen->view());
    EXPECT_FALSE(screen->isRefreshScheduled());
}

TEST_F(LeagueViewControllerCoreTest, LeavingGivesTheSpinnerBackAndHidesTheLeagueSwitch)
{
    storeLeague(payload(runningLeague(LeagueManager::kSubstatusReady), runningLeague(LeagueManager::kSubstatusReady)));
    auto screen = open();
    ASSERT_TRUE(screen);
    advance(1.0);
    EXPECT_GE(header->btnAction()->alpha(), 1.0) << "the switch shows for a premium league";
    // The request manager hands its handler out as a weak pointer, so this local keeps the other
    // handler alive while the screen leaves.
    auto other = std::make_shared<OtherLoadingHandler>();
    VSMRequestManager::sharedManager().setLoadingHandler(other);

    tabBar->goBackAnimated(false);
    advance(1.0);
    EXPECT_EQ(VSMRequestManager::sharedManager().loadingHandler().lock().get(), &handler());
    EXPECT_LT(header->btnAction()->alpha(), 1.0);
}

TEST_F(LeagueViewControllerCoreTest, WithoutAChoiceAPremiumPlayerIsAskedWhileTheCareerLeagueShows)
{
    Json career = runningLeague(LeagueManager::kSubstatusReady);
    Json premium = runningLeague(LeagueManager::kSubstatusReady);
    premium["visitante"] = side(99, 4, "Premium Rival", 1);
    storeLeague(payload(career, premium));
    // -1 means that no league has been chosen. It stays -1 while the question is open; tapping the
    // special league sets it to 1 and redraws from the stored premium record, without a request.
    LeagueManager::sharedManager().setLeagueSelected(-1);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto overlay = screen->selectionOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(screen->lblNameAway()->text(), "Atletico Norte") << "the career league behind the question";
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), -1);

    finishAnimations();
    ASSERT_TRUE(tap(*overlay->btnSpecialLeague()));
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), 1);
    EXPECT_EQ(screen->lblNameAway()->text(), "Premium Rival");
    EXPECT_TRUE(screen->imgBackground()->isHighlighted());
    EXPECT_TRUE(leagueRequests().empty());
}

// With a single league there is nothing to ask, so the choice goes from -1 to 0 and no overlay is
// made.
TEST_F(LeagueViewControllerCoreTest, WithoutAChoiceOrAPremiumLeagueTheCareerLeagueIsChosen)
{
    storeLeague(payload(runningLeague(LeagueManager::kSubstatusReady)));
    LeagueManager::sharedManager().setLeagueSelected(-1);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->selectionOverlay());
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), 0);
}

TEST_F(LeagueViewControllerCoreTest, AnAnswerThePolicyRefusesLeavesTheScreenAsItWas)
{
    storeLeague(payload(Json{{"estado", 1}, {"countdown", 3600}}));
    server.server().enqueue("liga", standin::Answer::json({{"status", 3}}));
    auto screen = open();
    ASSERT_TRUE(screen);
    // Whether the admitted view is already up at this point is left open. The test records it and
    // requires only that the refused answer, status 3, does not change it.
    const bool drawnFirst = screen->viewState1()->superview() == screen->view();
    ASSERT_TRUE(waitForLeagueRequests(1));
    EXPECT_EQ(screen->viewState1()->superview() == screen->view(), drawnFirst);
    EXPECT_EQ(lastMessageText(), "Not enough shields");
}

} // namespace
