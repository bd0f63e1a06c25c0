/*
 * Opens a pack's tournament list and works the buttons of its pages, checking both the form that
 * reaches the server and what the strip shows after the answer. A test queues an answer, taps,
 * waits until the total of requests has grown and then advances the clock, because the bars, the
 * strip and a rebuilt list need time to settle. Where only the request matters, the answer is a
 * refusal, so that no other screen opens. A refreshed list may replace its pages, so tests fetch
 * them again with pages() after it. Tests that repeat on every device go back to the home screen
 * at the end of each round, where openList() starts.
 */
#include "screens/tournaments/TournamentViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCountdownTimerLabel.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Paths.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/PlayTournamentViewController.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentAwardsOverlay.h"
#include "screens/tournaments/TournamentPackView.h"
#include "screens/tournaments/TournamentPackViewController.h"
#include "screens/tournaments/TournamentScoreboardOverlay.h"
#include "screens/tournaments/TournamentScreens.h"
#include "screens/tournaments/TournamentView.h"
#include "tests/screens/framework/ScreenTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/screens/tournaments/TournamentScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

class TournamentViewControllerTest : public TournamentScreenTest {};

TEST_F(TournamentViewControllerTest, APackOpensItsTournamentsAndTheSamePackIsAskedForAgain)
{
    auto screen = openList(list(Json::array({tournament(11, 2), tournament(12, 1), tournament(13, 0)}), 2));
    ASSERT_TRUE(screen);
    // Entry 0 is the request of the pack screen passed on the way. Opened by the pack's picture,
    // the list asks with -1, which names no page, and the answer's 2 then chooses the third one.
    auto form = requests()[1];
    EXPECT_EQ(form.at("op"), "dame_datos");
    EXPECT_EQ(form.at("id_pack"), "101");
    EXPECT_EQ(form.at("ultimo_torneo"), "-1");
    EXPECT_EQ(screen->idPack(), "101");
    EXPECT_EQ(header->lblCurrentController()->text(), "Tournaments");

    const auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->lblName()->text(), "Cup 11");
    EXPECT_EQ(shown[2]->lblTournamentType()->text(), "League");
    EXPECT_EQ(screen->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(screen->pageControl()->currentPage(), 2);
    // Pages lie side by side, each as wide as the strip, so page 2 starts two widths in.
    EXPECT_EQ(screen->scrollView()->contentOffset().x, 2 * screen->scrollView()->frame().size.width);

    // A cup of the pack asks for its own page; the list keeps asking for it.
    server.server().enqueue("torneos", standin::Answer::json(list(Json::array({tournament(11, 2)}))));
    // The cup is handed over through the creating call, with the screen already open, and the
    // request goes out when the view appears; the test calls viewWillAppear() itself for that.
    TournamentViewController::createControllerAutomaticallyWithNibName(TournamentViewController::kNibName, "101", 1);
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitForRequests(3));
    form = requests()[2];
    EXPECT_EQ(form.at("id_pack"), "101");
    EXPECT_EQ(form.at("ultimo_torneo"), "1");
    // The new answer replaces the three pages instead of adding to them.
    EXPECT_EQ(pages(*screen).size(), 1u);
}

TEST_F(TournamentViewControllerTest, EachStateShowsItsPanel)
{
    Json cooldown = tournament(21, 2);
    cooldown["cooldown"] = 3600;
    cooldown["coste_cooldown"] = 1500;
    Json negative = tournament(29, 2);
    negative["cooldown"] = -30;
    const Json tournaments = Json::array({
        tournament(20, 2),                       // open, no cooldown
        cooldown,                                // open, an hour to wait
        tournament(22, 1),                       // blocked
        tournament(23, 0, 0, 1, 10),             // league, round 1 of 10
        tournament(24, 0, 0, 6, 10),             // league, round 6 of 10
        tournament(25, 0, 2, -5, 3),             // groups, quarter-finals
        tournament(26, 0, 0, 11, 10),            // league over: award ready
        tournament(27, 0, 2, 2, 0),              // no rounds: an empty bar
        tournament(28, 7),                       // an unknown state
        negative,                                // a cooldown already over
        tournament(30, 0, 2, 999, 3),            // a group tournament on a garbled round
    });
    auto screen = openList(list(tournaments));
    ASSERT_TRUE(screen);
    const auto shown = pages(*screen);
    // The cases below are matched to the pages by index, so the counts must be equal before the
    // loop starts.
    ASSERT_EQ(shown.size(), tournaments.size());
    advance(1.0); // the bars' animations

    enum Panel { Ready, Cooldown, Blocked, Ongoing, None };
    struct Case {
        Panel panel;
        std::string round;
        double bar; // -1: hidden
        std::string play;
    };
    // The bar shows the rounds already played on a track of 178: round 1 gives 0, round 6 of 10
    // gives 5 / 10 * 178 = 89, and round 11 fills it. Round 999 of 3 stops at 178 instead of
    // running past the track, and a total of 0 gives an empty bar. The quarter-finals, sent as
    // round -5, have no bar at all.
    const Case cases[] = {
        {Ready, "", -1, ""},
        {Cooldown, "", -1, ""},
        {Blocked, "", -1, ""},
        {Ongoing, "Round 1 of 10", 0, "Go on"},
        {Ongoing, "Round 6 of 10", 89, "Go on"},
        {Ongoing, "Quarter-finals", -1, "Go on"},
        {Ongoing, "Over", 178, "Collect"}, // every round played: a full bar
        {Ongoing, "Group round 2", 0, "Go on"},
        {None, "", -1, ""},
        {Ready, "", -1, ""},
        {Ongoing, "Group round 999", 178, "Go on"},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& page = *shown[i];
        const Case& c = cases[i];
        EXPECT_EQ(page.viewReady()->isHidden(), c.panel != Ready);
        EXPECT_EQ(page.viewCooldown()->isHidden(), c.panel != Cooldown);
        EXPECT_EQ(page.viewBlocked()->isHidden(), c.panel != Blocked);
        EXPECT_EQ(page.viewOngoing()->isHidden(), c.panel != Ongoing);
        // On the other panels the round, the bar and the play button are hidden with their parent,
        // so their contents are not compared.
        if (c.panel != Ongoing)
            continue;
        EXPECT_EQ(page.lblRound()->text(), c.round);
        // The bar and the track under it are hidden together; an empty bar, with a width of 0,
        // still shows its track.
        EXPECT_EQ(page.progressRoundView()->isHidden(), c.bar < 0);
        EXPECT_EQ(page.progressRoundBackgroundImage()->isHidden(), c.bar < 0);
        if (c.bar >= 0) {
            EXPECT_EQ(page.progressWidth(), c.bar);
        }
        // Being past the last round offers the award only for the league here: the group
        // tournament on round 999 of 3 has a full bar but still says "Go on".
        EXPECT_EQ(page.btnPlayTournament()->currentTitle(), c.play);
    }
    EXPECT_EQ(shown[2]->lblBlocked()->text(), "Blocked");
    // The hour counts down from the answer: a few seconds have gone by.
    int left = 3600;
    // Counts down from 3600 until the text for that time is the one on the label, and so finds the
    // second being shown: if the label stands at 3598, `left` ends as 3598. When nothing matches,
    // it stops at 3590 and the assertion below fails.
    while (left > 3590 && shown[1]->lblTimer()->text() != *VSMCountdownTimerLabel::textForTime(left, 6))
        --left;
    ASSERT_GT(left, 3590) << shown[1]->lblTimer()->text();
    EXPECT_EQ(shown[1]->btnStopCooldown()->currentTitle(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1500));
    EXPECT_EQ(shown[0]->btnEnterTournament()->currentTitle(), "Enter");
    // The countdown runs on the shared timer.
    advance(2.0);
    // Measured from the second found above and not from 3600, so the time taken to open the list
    // does not matter.
    EXPECT_EQ(shown[1]->lblTimer()->text(), *VSMCountdownTimerLabel::textForTime(left - 2, 6));
}

// The round bar fills the track drawn under it, which is twice as wide on a
// tablet: a phone's width there would stop a finished league's bar halfway.
TEST_F(TournamentViewControllerTest, OnEveryDeviceTheRoundBarFillsItsTrack)
{
    // One league halfway and one finished are enough to tell a bar scaled to the device's track
    // from one with a fixed width.
    const Json tournaments = Json::array({tournament(24, 0, 0, 6, 10), tournament(26, 0, 0, 11, 10)});
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const double track = each.idiom == device::UserInterfaceIdiom::Pad ? 356 : 178;
        auto screen = openList(list(tournaments));
        ASSERT_TRUE(screen);
        advance(1.0); // the bars' animations
        const auto shown = pages(*screen);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0]->progressRoundBackgroundImage()->frame().size.width, track);
        // Round 6 means five rounds played, so the bar is half the track: 89 on a phone and 178 on
        // a tablet, the latter being the whole width of a phone's.
        EXPECT_EQ(shown[0]->progressWidth(), std::round(track / 2)) << "five rounds of ten played";
        EXPECT_EQ(shown[1]->progressWidth(), track) << "every round played";
        // The next device starts again from the home screen, so the screens opened for this one
        // are popped first.
        tabBar->getNavigationForSelection(0)->popToRootViewController(false);
        advance(0.5);
    }
}

TEST_F(TournamentViewControllerTest, APageThatOfferedAnAwardOffersToGoOnOnceTheTournamentIsEnteredAgain)
{
    // Round 11 of 10 means that every round has been played, which is what makes the button offer
    // the award.
    auto screen = openList(list(Json::array({tournament(26, 0, 0, 11, 10)})));
    ASSERT_TRUE(screen);
    ASSERT_EQ(pages(*screen).size(), 1u);
    EXPECT_EQ(pages(*screen)[0]->btnPlayTournament()->currentTitle(), "Collect");

    // Back from the play screen: the list is asked again and the same page
    // now shows the fresh entry's first round.
    server.server().enqueue("torneos", standin::Answer::json(list(Json::array({tournament(26, 0, 0, 1, 10)}))));
    const std::size_t asked = requests().size();
    // Calling viewWillAppear() stands for the return from the play screen: it is what makes the
    // list ask again.
    screen->viewWillAppear(false);
    ASSERT_TRUE(waitForRequests(asked + 1));
    // The pages are fetched anew on each try, because the refreshed list may replace them while
    // the test is waiting.
    ASSERT_TRUE(runUntil([&] { return pages(*screen)[0]->lblRound()->text() == "Round 1 of 10"; }));
    EXPECT_EQ(pages(*screen)[0]->btnPlayTournament()->currentTitle(), "Go on");
}

TEST_F(TournamentViewControllerTest, ThePageActionsSendTheirOpsWithTheTournament)
{
    Json cooldown = tournament(31, 2);
    cooldown["cooldown"] = 90;
    cooldown["coste_cooldown"] = 40;
    auto screen = openList(list(Json::array({tournament(30, 2), cooldown, tournament(32, 0, 0, 3, 10),
                                             tournament(33, 0, 0, 11, 10)})));
    ASSERT_TRUE(screen);
    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 4u);

    struct Step {
        int page;
        std::function<const std::shared_ptr<ui::Button>&(const TournamentView&)> button;
        std::string op;
    };
    // Pages 2 and 3 use the same button and differ only in the round. In round 3 of 10 it asks for
    // the tournament's data, in round 11 of 10 it ends the tournament. The getters are given as
    // member pointers, which std::function calls on the page it receives.
    const Step steps[] = {
        {0, &TournamentView::btnEnterTournament, "dame_datos"},
        {2, &TournamentView::btnPlayTournament, "dame_datos"},
        {3, &TournamentView::btnPlayTournament, "terminar_torneo"},
        {1, &TournamentView::btnStopCooldown, "eliminar_cooldown"},
    };
    // Refusals, so that nothing but the request happens.
    std::size_t sent = requests().size();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.op);
        server.server().enqueue("torneos", standin::Answer::json({{"status", 604}, {"mensaje", "No"}}));
        ASSERT_TRUE(tapOnPage(*screen, step.page, step.button));
        // `sent` goes up by one with each step, so every tap has to bring a request of its own; an
        // earlier one cannot satisfy the wait.
        ASSERT_TRUE(waitForRequests(++sent));
        const auto form = requests().back();
        EXPECT_EQ(form.at("op"), step.op);
        // The ids were given in page order starting at 30, so the tap on page 3 has to send 33.
        // This shows that the button acts for its own page and not for the first one.
        EXPECT_EQ(form.at("id_torneo"), std::to_string(30 + step.page));
        advance(1.0);
        // The refusal's message lies over the page and would take the next step's tap, so it is
        // closed before going on.
        if (auto overlay = topOverlay())
            overlay->hide();
        finishAnimations();
    }
    EXPECT_TRUE(analytics->queuedEvents().empty()) << "a refused skip spends nothing";
    // The tap on "Enter" was refused as well, so the play screen must not have been opened by it.
    EXPECT_FALSE(KLViewController::isThisControllerAdded<PlayTournamentViewController>());
}

// "Recoger premio" and the cooldown's skip (paid in shields) tapped twice
// quickly send once: the second answer put an error over the first.
TEST_F(TournamentViewControllerTest, TwoQuickTapsOnAPageButtonSendItOnce)
{
    Json cooldown = tournament(61, 2);
    cooldown["cooldown"] = 90;
    cooldown["coste_cooldown"] = 40;
    auto screen = openList(list(Json::array({tournament(60, 0, 0, 11, 10), cooldown})));
    ASSERT_TRUE(screen);
    struct Step {
        int page;
        std::function<const std::shared_ptr<ui::Button>&(const TournamentView&)> button;
        std::string op;
    };
    const Step steps[] = {
        {0, &TournamentView::btnPlayTournament, "terminar_torneo"},
        {1, &TournamentView::btnStopCooldown, "eliminar_cooldown"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.op);
        const std::size_t sent = requests().size();
        // Two refusals are queued so that a second request, if one were sent, would be answered
        // like the first and its message could be seen below.
        server.server().enqueue("torneos", standin::Answer::json({{"status", 604}, {"mensaje", "No"}}));
        server.server().enqueue("torneos", standin::Answer::json({{"status", 604}, {"mensaje", "No"}}));
        showPage(*screen, step.page);
        std::shared_ptr<ui::Button> button;
        // The button is looked up after the strip has turned, and kept by a shared pointer for the
        // double tap. It stays null if the page is not there, which the assertion catches.
        for (const auto& page : pages(*screen))
            if (page->positionInScroll() == step.page)
                button = step.button(*page);
        ASSERT_TRUE(button);
        ASSERT_TRUE(doubleTapCentre(*window, *button));
        ASSERT_TRUE(waitForRequestsHandled());
        // The count must be exact. A wait for at least one request would end just as well with
        // two, so the test first lets all requests be handled and then compares.
        ASSERT_EQ(requests().size(), sent + 1);
        EXPECT_EQ(requests().back().at("op"), step.op);
        advance(1.0);
        if (auto overlay = topOverlay())
            overlay->hide();
        finishAnimations();
        // One overlay has been hidden by now; a second refusal would have left another message
        // behind it.
        EXPECT_FALSE(question()) << "one refusal, one message";
        // The second refusal is still queued when only one request was sent. It is removed so that
        // it cannot answer the next step's request.
        server.server().clearQueuedAnswers();
    }
}

TEST_F(TournamentViewControllerTest, LeavingAsksFirstAndTheListIsRebuiltLater)
{
    auto screen = openList(list(Json::array({tournament(40, 0, 0, 3, 10), tournament(41, 2)})));
    ASSERT_TRUE(screen);
    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 2u);
    const std::size_t sent = requests().size();

    ASSERT_TRUE(tap(*shown[0]->btnLeaveTournament()));
    finishAnimations();
    auto asked = question();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->txtView()->text(), "Leave the tournament?");
    ASSERT_TRUE(tap(*asked->btnNo()));
    finishAnimations();
    // Gives a request sent by mistake the time to arrive before the count is compared.
    waitForRequestsHandled();
    EXPECT_EQ(requests().size(), sent) << "no sends nothing";

    ASSERT_TRUE(tap(*shown[0]->btnLeaveTournament()));
    finishAnimations();
    asked = question();
    ASSERT_TRUE(asked);
    // Queued only after "No" has been tried, and before the tap on "Yes" that uses it. The answer
    // is the list without the tournament that was left.
    server.server().enqueue("torneos", standin::Answer::json(list(Json::array({tournament(41, 2)}))));
    ASSERT_TRUE(tap(*asked->btnYes()));
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(requests().back().at("op"), "abandonar_torneo");
    EXPECT_EQ(requests().back().at("id_torneo"), "40");
    // The answer has been handled by now, so it is the screen that holds back the rebuild. The
    // checks close in on the 0.4 s from both sides: still two tournaments at once and after 0.3 s,
    // one after 0.45 s.
    EXPECT_EQ(screen->arrayTournaments().size(), 2u) << "not before 0.4 s";
    advance(0.3);
    EXPECT_EQ(screen->arrayTournaments().size(), 2u);
    advance(0.15);
    ASSERT_EQ(screen->arrayTournaments().size(), 1u);
    EXPECT_EQ(screen->arrayTournaments()[0]->myId(), 41);
    EXPECT_EQ(pages(*screen).size(), 1u);
}

TEST_F(TournamentViewControllerTest, SkippingTheCooldownIsLoggedAndRebuildsTheList)
{
    Json cooldown = tournament(50, 2);
    cooldown["cooldown"] = 600;
    cooldown["coste_cooldown"] = 25;
    auto screen = openList(list(Json::array({cooldown})));
    ASSERT_TRUE(screen);
    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 1u);
    // The same tournament comes back without its cooldown, so the page should change from the
    // waiting panel to the ready one.
    server.server().enqueue("torneos", standin::Answer::json(list(Json::array({tournament(50, 2)}))));
    const std::size_t sent = requests().size();
    ASSERT_TRUE(tap(*shown[0]->btnStopCooldown()));
    ASSERT_TRUE(waitForRequests(sent + 1));
    EXPECT_EQ(requests().back().at("op"), "eliminar_cooldown");
    // One event for one skip, carrying the tournament's cost of 25 as its value. Together with the
    // refused skip in ThePageActionsSendTheirOpsWithTheTournament, this shows that the spending is
    // logged only when the server accepts it.
    ASSERT_EQ(analytics->queuedEvents().size(), 1u);
    EXPECT_EQ(analytics->queuedEvents()[0].arguments["eventId"], "ShieldsGastados:SaltarCooldown");
    EXPECT_EQ(analytics->queuedEvents()[0].arguments["value"].get<int>(), 25);
    EXPECT_EQ(analytics->queuedEvents()[0].arguments.value("area", ""), "50") << "the tournament";
    advance(0.5);
    // The views taken before the tap belong to the old list, so they are fetched again once the
    // rebuild has had its time.
    shown = pages(*screen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->viewReady()->isHidden());
}

// The list refreshed while the player looks at a later page (a skipped
// cooldown, the return from a match) answers with no page of its own: the
// strip stays on that page and the dots show it, on every device.
TEST_F(TournamentViewControllerTest, OnEveryDeviceARefreshedListKeepsTheDotsOnThePageShown)
{
    Json cooldown = tournament(12, 2);
    cooldown["cooldown"] = 600;
    cooldown["coste_cooldown"] = 25;
    const Json before = Json::array({tournament(11, 2), cooldown, tournament(13, 2)});
    // Same tournaments in the same order as before, with only the cooldown gone, so no page has a
    // reason to move.
    const Json after = Json::array({tournament(11, 2), tournament(12, 2), tournament(13, 2)});
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        // Both answers name page 0. While the player is on page 1 or 2, a screen that followed the
        // answer would jump back to the first page, which is what the checks below would notice.
        auto screen = openList(list(before, 0));
        ASSERT_TRUE(screen);
        // The strip and the dots keep their page separately, so both are compared with the
        // expected one.
        const auto expectDotsOnTheStripsPage = [&](int page) {
            EXPECT_EQ(screen->scrollView()->pageShown(), page);
            EXPECT_EQ(screen->pageControl()->currentPage(), page);
        };
        server.server().enqueue("torneos", standin::Answer::json(list(after, 0)));
        std::size_t sent = requests().size();
        // The return type is written out to keep the reference. Without it the lambda would return
        // a copy of the pointer, and the std::function would hand back a reference to an object
        // already gone.
        ASSERT_TRUE(tapOnPage(*screen, 1, [](const TournamentView& page) -> const std::shared_ptr<ui::Button>& {
            return page.btnStopCooldown();
        }));
        ASSERT_TRUE(waitForRequests(sent + 1));
        // Looked at twice: soon after the answer, and again when any later move of the strip has
        // ended, since the page could be right at first and change afterwards.
        advance(0.1);
        expectDotsOnTheStripsPage(1);
        advance(2.0); // past the strip's own move to the answer's page
        expectDotsOnTheStripsPage(1);

        // Back from a match on the last page.
        showPage(*screen, 2);
        server.server().enqueue("torneos", standin::Answer::json(list(after, 0)));
        sent = requests().size();
        // This refresh comes from the view appearing and not from a button, so it covers the other
        // way by which the list is asked again.
        screen->viewWillAppear(false);
        ASSERT_TRUE(waitForRequests(sent + 1));
        advance(2.0);
        expectDotsOnTheStripsPage(2);
        tabBar->getNavigationForSelection(0)->popToRootViewController(false);
        advance(0.5);
    }
}

TEST_F(TournamentViewControllerTest, EnteringHandsTheAnswerToThePlayScreen)
{
    auto screen = openList(list(Json::array({tournament(60, 2)})));
    ASSERT_TRUE(screen);
    // Entering is answered with a single tournament under "torneo", not with a list under
    // "torneos".
    const Json answer = {{"status", 0}, {"datos", {{"torneo", tournament(60, 0, 0, 1, 10)}}}};
    server.server().enqueue("torneos", standin::Answer::json(answer));
    ASSERT_TRUE(tap(*pages(*screen)[0]->btnEnterTournament()));
    ASSERT_TRUE(runUntil([] { return KLViewController::isThisControllerAdded<PlayTournamentViewController>() != nullptr; },
                         10.0));
    // The whole answer is compared, its status included: the play screen gets the dictionary as
    // the server sent it, not just the tournament inside.
    EXPECT_EQ(PlayTournamentViewController::myTournamentDataDictionary(), answer);
}

TEST_F(TournamentViewControllerTest, PicturesOfThePageStates)
{
    useRenderedPictures();
    Json cooldown = tournament(71, 2);
    cooldown["cooldown"] = 3600;
    cooldown["coste_cooldown"] = 1500;
    auto screen = openList(list(Json::array({tournament(70, 2), cooldown, tournament(72, 1),
                                             tournament(73, 0, 0, 6, 10), tournament(74, 0, 2, -5, 3),
                                             tournament(75, 0, 0, 11, 10)})));
    ASSERT_TRUE(screen);
    // The names follow the order of the tournaments above, one for each page, and the loop's 6 has
    // to grow with both.
    const char* names[] = {"ready", "cooldown", "blocked", "league", "knockout", "award"};
    for (int i = 0; i < 6; ++i) {
        showPage(*screen, i);
        // Time for the page's own animations, such as the league's bar filling, so that the
        // picture shows their end.
        advance(1.0);
        snapshot(std::string("tournament_page_") + names[i] + ".png");
    }
}

TEST_F(TournamentViewControllerTest, TheStandingsButtonOpensTheTableOrTheBracketAndThePrizeButtonTheTiers)
{
    useRenderedPictures();
    Json league = tournament(80, 0, 0, 3, 10);
    league["clasificacion"] = Json::array({{{"id", 1}, {"id_equipo", 1}, {"nombre", "Kolvane FC"}, {"ptos", 6}},
                                           {{"id", 201}, {"id_equipo", 11}, {"nombre", "Rival"}, {"ptos", 3}}});
    league["recompensas"] = {{"oro", Json::array({{{"tipo", 2}, {"cantidad", 900}}})},
                             {"plata", Json::array({{{"tipo", 2}, {"cantidad", 500}}})},
                             {"bronce", Json::array({{{"tipo", 2}, {"cantidad", 100}}})}};
    // Round -2 is the draw still to come. The groups are sent with B first, so the letters A, B
    // expected later have to come from sorting.
    Json draw = tournament(81, 0, 2, -2, 3);
    draw["clasificacion"] = {{"B", Json::array({{{"id", 205}, {"grupo", "B"}, {"nombre", "Rival B"}}})},
                             {"A", Json::array({{{"id", 1}, {"id_equipo", 1}, {"grupo", "A"}, {"nombre", "Kolvane FC"}},
                                                {{"id", 201}, {"grupo", "A"}, {"nombre", "Rival A"}}})}};
    Json knockout = tournament(82, 0, 2, -5, 3);
    // The knockout tournament has the very same standings as the draw, so the round alone, -5
    // against -2, makes the button open something else.
    knockout["clasificacion"] = draw["clasificacion"];
    auto screen = openList(list(Json::array({league, draw, knockout})));
    ASSERT_TRUE(screen);
    auto shown = pages(*screen);
    ASSERT_EQ(shown.size(), 3u);

    ASSERT_TRUE(tapOnPage(*screen, 0, &TournamentView::btnRanking));
    finishAnimations();
    auto standings = std::dynamic_pointer_cast<TournamentScoreboardOverlay>(topOverlay());
    ASSERT_TRUE(standings);
    EXPECT_EQ(standings->arrayScoreboard().size(), 2u);
    // Each overlay is closed and its animation finished before the strip is turned, as it would
    // otherwise lie over the next page's button.
    standings->hide();
    finishAnimations();

    // The draw pending: the group standings.
    ASSERT_TRUE(tapOnPage(*screen, 1, &TournamentView::btnRanking));
    finishAnimations();
    standings = std::dynamic_pointer_cast<TournamentScoreboardOverlay>(topOverlay());
    ASSERT_TRUE(standings);
    EXPECT_EQ(standings->arrayGroupChars(), (std::vector<std::string>{"A", "B"}));
    snapshot("tournament_group_standings.png");
    standings->hide();
    finishAnimations();

    // In the knockout rounds the standings button is the bracket's.
    ASSERT_TRUE(tapOnPage(*screen, 2, &TournamentView::btnRanking));
    finishAnimations();
    EXPECT_FALSE(std::dynamic_pointer_cast<TournamentScoreboardOverlay>(topOverlay()));
    // The bracket it opened is closed before the next page's button.
    if (auto bracket = topOverlay()) {
        bracket->hide();
        finishAnimations();
    }

    // Back to the league on page 0, the only one of the three that was given rewards.
    ASSERT_TRUE(tapOnPage(*screen, 0, &TournamentView::btnAward));
    finishAnimations();
    auto tiers = std::dynamic_pointer_cast<TournamentAwardsOverlay>(topOverlay());
    ASSERT_TRUE(tiers);
    ASSERT_EQ(tiers->arrayAwards().size(), 3u);
    // The tiers run from "oro" to "bronce", so the first award is the one of 900 and the last the
    // one of 100.
    EXPECT_EQ(tiers->arrayAwards()[0]->money(), 900);
    EXPECT_EQ(tiers->arrayAwards()[2]->money(), 100);
}

} // namespace
