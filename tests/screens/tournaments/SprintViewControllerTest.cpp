/*
 * Runs the sprint screen against queued server answers and checks its requests, its strip of round
 * pages, its analytics events and the screens it opens. A test queues an answer with enqueue,
 * triggers the request by opening the screen, tapping a button or coming back to it, then waits
 * for the request before it looks at the result. The answer has to be queued before the action
 * that uses it. Time moves through advance, which also lets scrolling and clocks run. Pages are
 * looked up again after an answer, since the strip may have built new ones.
 */
#include "screens/tournaments/SprintViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "screens/tournaments/ClockTickerView.h"
#include "screens/tournaments/SprintCollectOverlay.h"
#include "screens/tournaments/SprintOpponentsViewController.h"
#include "screens/tournaments/SprintRewardsViewController.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "tests/screens/tournaments/SprintTestSupport.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

namespace {

using SprintViewControllerTest = SprintScreenTest;

TEST_F(SprintViewControllerTest, TheHomeEntryAsksForTheRoundsAndShowsTheLastRunningOne)
{
    // The running round to land on is 43, in state 2 at index 2, so the expected offset is two
    // page widths. Round 44 comes after it but is in state 1 with 3600 seconds still to go, so it
    // must not win by being last.
    enqueue(rounds({round(41, 5), round(42, 3), round(43, 2), round(44, 1, 0, 0, 3600)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(requests()[0].at("op"), "dame_datos");
    EXPECT_EQ(header->lblCurrentController()->text(), "Sprints");
    EXPECT_EQ(screen->title(), "Road to the ring");
    ASSERT_EQ(screen->dataSource().size(), 4u);
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 4);
    EXPECT_FALSE(screen->firstLoad());
    advance(1.0);
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 2 * screen->scrollView()->frame().size.width);
    EXPECT_EQ(screen->pageControl()->currentPage(), 2);

    // A later answer keeps the page the user is on.
    enqueue(rounds({round(41, 5), round(42, 3), round(43, 2), round(44, 1)}));
    screen->requestSprintRounds();
    ASSERT_TRUE(waitForRequests(2));
    advance(1.0);
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 2 * screen->scrollView()->frame().size.width);
}

TEST_F(SprintViewControllerTest, WithoutARunningRoundOrRoundsTheStripStaysOnTheFirstPage)
{
    struct Case {
        const char* name;
        Json answer;
        std::size_t rounds;
    };
    // States 5, 1 and 6 do not count as running, so three pages are built and the strip stays at
    // offset 0. The third case gives the round as a bare record instead of an array, which must
    // still make one page. The last has a good status but no round data at all, and must read as
    // an empty list.
    const Case cases[] = {
        {"no running round", rounds({round(41, 5), round(42, 1), round(43, 6)}), 3},
        {"no rounds", rounds(Json::array()), 0},
        {"one round as a record", rounds(round(41, 3)), 1},
        {"no data", Json{{"status", 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tearDownScreens();
        enqueue(c.answer);
        auto screen = open();
        ASSERT_TRUE(screen);
        // Waiting for firstLoad to clear shows that this screen's own answer was handled, however
        // many requests the earlier cases sent.
        ASSERT_TRUE(runUntil([&] { return !screen->firstLoad(); }, 10.0));
        advance(1.0);
        EXPECT_EQ(screen->dataSource().size(), c.rounds);
        EXPECT_EQ(screen->pageControl()->numberOfPages(), int(c.rounds));
        EXPECT_EQ(screen->scrollView()->contentOffset().x, 0);
    }
}

TEST_F(SprintViewControllerTest, EnrollingSendsTheRoundPaysItsCostAndOpensItsOpponents)
{
    enqueue(rounds({round(41, 5), round(43, 2, 0, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    advance(1.0);
    // Round 43 sits at index 1 and is the one in state 2, so the strip has moved to it during the
    // second above.
    auto shown = page(*screen, 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->sprintRoundButton()->lblCost()->text(), "15");
    // The answer to an enrolment is a whole new list of rounds, in which 43 has gone from state 2
    // to state 3. It is queued before the tap because the tap sends the request.
    enqueue(rounds({round(41, 5), round(43, 3, 0, 30)}));
    ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnInscription()));
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(requests()[1].at("op"), "inscribir");
    EXPECT_EQ(requests()[1].at("id_sprint"), "43");
    // The energy spent is a challenge's (7 here), not the round's own cost (15), and the round is the area.
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, double>>{{"EnergiaGastada:Road", 7}}));
    EXPECT_EQ(analytics->queuedEvents()[0].arguments.value("area", ""), "43");
    EXPECT_EQ(screen->dataSource()[1]->state(), SprintRound::kStateEnrolled);
    auto opponents =
        std::dynamic_pointer_cast<SprintOpponentsViewController>(screen->navigationController()->topViewController());
    ASSERT_TRUE(opponents);
    // This compares the objects, not their ids: the opponents screen must hold the round from the
    // new list, so the data source has to be replaced before that screen opens.
    EXPECT_EQ(opponents->sprintRound(), screen->dataSource()[1]);
}

TEST_F(SprintViewControllerTest, AnEnrolmentAnswerWithoutTheRoundOpensNoOpponents)
{
    enqueue(rounds({round(43, 2, 0, 0)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    advance(1.0);
    auto shown = page(*screen, 0);
    ASSERT_TRUE(shown);
    // The answer lists round 50 alone, so the enrolled round 43 cannot be found in it. The new
    // list is still taken over, but there is no round to open opponents for and the sprint screen
    // stays on top.
    enqueue(rounds({round(50, 3)}));
    ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnInscription()));
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen);
    EXPECT_EQ(screen->dataSource()[0]->roundId(), 50);
}

TEST_F(SprintViewControllerTest, AnAnnouncedRoundCannotBeEnrolledAndCountsDownToItsStart)
{
    // The start lies 2 * 3600 + 61 = 7261 seconds ahead, the number the page's clock must show at
    // first.
    enqueue(rounds({round(44, 1, 0, 0, 2 * 3600 + 61)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    auto shown = page(*screen, 0);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->clockTickerView()->isHidden());
    EXPECT_TRUE(shown->clockTickerView()->isRunning());
    EXPECT_EQ(shown->clockTickerView()->remainingTime(), 2 * 3600 + 61);
    EXPECT_FALSE(shown->sprintRoundButton()->desactiveView()->isHidden());
    EXPECT_FALSE(shown->sprintRoundButton()->btnInscription()->isUserInteractionEnabled());
    // The switched-off button takes no finger: a tap there meets what lies under it.
    EXPECT_NE(tapWhereItLies(*shown->sprintRoundButton()->btnInscription()).get(),
              shown->sprintRoundButton()->btnInscription().get());
    // Gives a wrongly sent enrolment time to reach the server, otherwise the count below could
    // pass too early. The one request is the list asked for on opening.
    waitForRequestsHandled();
    EXPECT_EQ(requests().size(), 1u);

    // Back from the background an hour later the page's clock starts again
    // from the round's reading: an hour less. (The answer may have come in
    // during an earlier fraction of a second on the clock.)
    const int before = screen->dataSource()[0]->comingSoonTime();
    // One second of slack covers the fraction mentioned above. The last check starts from this
    // reading, so 7261 must become 3661 and 7260 must become 3660.
    EXPECT_GE(before, 2 * 3600 + 60);
    advance(3600);
    // The clock is stopped by hand so that finding it running afterwards can be put down to the
    // notification.
    shown->clockTickerView()->stopClock();
    base::NotificationCenter::defaultCenter().post(ui::kApplicationDidBecomeActiveNotification);
    shown = page(*screen, 0);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->clockTickerView()->isRunning());
    EXPECT_EQ(shown->clockTickerView()->remainingTime(), before - 3600);
}

TEST_F(SprintViewControllerTest, APageThatLeavesTheStripStopsItsClock)
{
    enqueue(rounds({round(44, 1, 0, 0, 500), round(45, 5), round(46, 5), round(47, 5)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    // Holding this pointer keeps the view alive after the strip drops it, so its clock can still
    // be examined at the end.
    auto first = page(*screen, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->clockTickerView()->isRunning());
    // Jumping three pages on takes page 0 far enough out of sight for the strip to let it go;
    // page() then finds nothing at index 0.
    screen->scrollView()->setContentOffset({3 * screen->scrollView()->frame().size.width, 0});
    advance(0.5);
    EXPECT_FALSE(page(*screen, 0));
    EXPECT_FALSE(first->clockTickerView()->isRunning());
}

TEST_F(SprintViewControllerTest, CollectingActsOnlyOnASuccess)
{
    struct Case {
        int status;
        bool collected;
    };
    // Statuses 0 and 99 both count as success. With 604 and 100 the round must stay as it was,
    // with its collect button still there and nothing logged.
    const Case cases[] = {{0, true}, {99, true}, {604, false}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        tearDownScreens();
        // A fresh recorder for each case keeps the events of an earlier success out of the check
        // that a failure logs nothing.
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        enqueue(rounds({round(42, 4, 340, 12)}));
        auto screen = open();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(runUntil([&] { return !screen->firstLoad(); }, 10.0));
        advance(1.0);
        // The count is taken before the tap, so the wait below is for one request more than this
        // screen had already caused.
        const std::size_t asked = requests().size();
        auto shown = page(*screen, 0);
        ASSERT_TRUE(shown);
        EXPECT_FALSE(shown->sprintRoundButton()->btnCollect()->isHidden());
        // The data is empty in every case, so the finished state checked below is not read from a
        // round in the answer; it has to follow from the status.
        enqueue({{"status", c.status}, {"datos", Json::object()}, {"mensaje", "Not now"}});
        ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnCollect()));
        ASSERT_TRUE(waitForRequests(asked + 1));
        EXPECT_EQ(requests().back().at("op"), "recoger_premio");
        EXPECT_EQ(requests().back().at("id_sprint"), "42");
        const auto round = screen->dataSource()[0];
        shown = page(*screen, 0);
        ASSERT_TRUE(shown);
        // A refused collection may put a message overlay on top. The cast gives null for that one,
        // so a non-null result means the prize overlay itself.
        auto overlay = std::dynamic_pointer_cast<SprintCollectOverlay>(topOverlay());
        if (c.collected) {
            EXPECT_EQ(round->state(), SprintRound::kStateFinished);
            EXPECT_TRUE(shown->sprintRoundButton()->btnAwards()->isHidden());
            EXPECT_FALSE(shown->sprintRoundButton()->btnOnlyAwards()->isHidden());
            EXPECT_TRUE(shown->sprintRoundButton()->btnCollect()->isHidden());
            ASSERT_TRUE(overlay);
            EXPECT_EQ(overlay->sprintRound(), round);
            EXPECT_EQ(events(), (std::vector<std::pair<std::string, double>>{{"Cash:Road", 9000}}));
        } else {
            EXPECT_EQ(round->state(), SprintRound::kStatePrizeWaiting);
            EXPECT_FALSE(shown->sprintRoundButton()->btnCollect()->isHidden());
            EXPECT_FALSE(overlay);
            EXPECT_TRUE(events().empty());
        }
        // The status policy's message and the prize overlay go.
        while (auto shownOverlay = topOverlay())
            shownOverlay->removeFromSuperview();
    }
}

TEST_F(SprintViewControllerTest, PlayAndPrizesOpenTheirScreensWithTheRound)
{
    // State 3 is the enrolled state, whose page offers both the play and the prizes button used
    // here.
    enqueue(rounds({round(42, 3)}));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForRequests(1));
    advance(1.0);
    auto shown = page(*screen, 0);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnPlay()));
    auto opponents = KLViewController::isThisControllerAdded<SprintOpponentsViewController>();
    ASSERT_TRUE(opponents);
    EXPECT_EQ(opponents->sprintRound(), screen->dataSource()[0]);
    EXPECT_EQ(opponents->lblPlayed()->text(), "Played 2/10");

    // Back on the sprint screen, which asks for the rounds again.
    enqueue(rounds({round(42, 3)}));
    // Coming back makes the sprint screen ask again, which is why an answer is queued first and a
    // second request awaited. The page is then fetched anew, as the old pointer may belong to a
    // replaced view.
    opponents->navigationController()->popViewController(false);
    ASSERT_TRUE(waitForRequests(2));
    advance(1.0);
    shown = page(*screen, 0);
    ASSERT_TRUE(shown);
    ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnAwards()));
    auto prizes =
        std::dynamic_pointer_cast<SprintRewardsViewController>(screen->navigationController()->topViewController());
    ASSERT_TRUE(prizes);
    EXPECT_EQ(prizes->sprintRound(), screen->dataSource()[0]);
}

} // namespace
