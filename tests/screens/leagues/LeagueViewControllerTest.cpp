/*
 * Checks what the league screen shows for a league that is waiting to start, running, being
 * processed, live, finished or between seasons, and where its buttons lead. openOn works from the
 * stored record, while openAnswered also queues the same record as the server's answer and waits
 * for the request. The state views take turns under the screen's own view, so tests ask onScreen
 * which one is attached. Loops that open several screens go back and advance a second before
 * opening the next. The last tests save pictures and switch the device to check the processing
 * bar's width.
 */
#include "screens/leagues/LeagueViewController.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "screens/leagues/LeagueState1.h"
#include "screens/leagues/LeagueState3.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/records/MatchResults.h"
#include "tests/screens/leagues/LeagueViewTestSupport.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

class LeagueViewControllerTest : public LeagueViewTest {
protected:
    // The screen opened on a league stored as the user record left it.
    std::shared_ptr<LeagueViewController> openOn(const Json& career, const Json& premium = nullptr)
    {
        // A test that needs a particular answer must queue it before calling this, since opening
        // the screen may already send the request.
        storeLeague(payload(career, premium));
        auto screen = open();
        settle();
        return screen;
    }
    // The screen opened on `leagues` stored and answered again by the league
    // request it makes; null unless that request went out and was answered.
    std::shared_ptr<LeagueViewController> openAnswered(const Json& leagues)
    {
        storeLeague(leagues, 1);
        enqueueLeague(leagues);
        // Some tests call this in a loop and the recorded requests add up, so the wait is for one
        // more than the count before opening.
        const std::size_t before = leagueRequests().size();
        auto screen = open();
        if (screen && !waitForLeagueRequests(before + 1)) {
            // The fatal ASSERT macros work only in functions returning void. This one records the
            // failure and returns null, and the caller's ASSERT_TRUE then ends the test.
            ADD_FAILURE() << "the league screen's request was not answered";
            return nullptr;
        }
        return screen;
    }
    // A state view counts as shown only when it is a direct child of the screen's view. A view
    // that is null or was never attached gives false, so tests can ask about states that were not
    // drawn.
    static bool onScreen(LeagueViewController& screen, const std::shared_ptr<ui::View>& view)
    {
        return view && view->superview() == screen.view();
    }
    static bool spinning(const ui::View& view) { return view.layer()->animationForKey("10") != nullptr; }
};

TEST(LeagueViewControllerLayoutTest, ProgressWidthsAndCaptionRounds)
{
    // The width is the percentage of the track, held to 0..100 and rounded to a whole point. 45 of
    // 228 is 102.6, so 103; 45 of 456 is 205.2, so 205. The tablet width is therefore not simply
    // twice the phone's.
    struct Width {
        int percent;
        double phone, tablet;
    } widths[] = {{45, 103, 205}, {0, 0, 0}, {100, 228, 456}, {150, 228, 456}, {-5, 0, 0}, {1, 2, 5}};
    for (const Width& w : widths) {
        SCOPED_TRACE(w.percent);
        EXPECT_EQ(LeagueViewController::progressWidth(w.percent, 228), w.phone);
        EXPECT_EQ(LeagueViewController::progressWidth(w.percent, 456), w.tablet);
    }
    // The caption shows the smaller of the current round and the number of rounds: 19 of 18 reads
    // 18, and with no rounds at all it reads 0.
    EXPECT_EQ(LeagueViewController::captionRound(7, 18), 7);
    EXPECT_EQ(LeagueViewController::captionRound(19, 18), 18);
    EXPECT_EQ(LeagueViewController::captionRound(31, 30), 30);
    EXPECT_EQ(LeagueViewController::captionRound(1, 0), 0);
}

TEST_F(LeagueViewControllerTest, TheRoundReadyShowsTheNextMatchTheUsersPlaceAndTheCountdown)
{
    // The arguments after the substatus are the round, the number of rounds and the countdown in
    // seconds: round 7 of 18, played in 3725 seconds.
    auto screen = openOn(runningLeague(LeagueManager::kSubstatusReady, 7, 18, 3725));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(onScreen(*screen, screen->viewState2()));
    EXPECT_FALSE(onScreen(*screen, screen->viewState2_1()));
    EXPECT_FALSE(onScreen(*screen, screen->viewState1()));
    EXPECT_EQ(screen->txtJornadaX()->text(), "ROUND 7 | PLAYED IN...");
    EXPECT_EQ(screen->lblNameLocal()->text(), "Kolvane FC");
    EXPECT_EQ(screen->lblPosLocal()->text(), "4th");
    EXPECT_EQ(screen->lblPosAway()->text(), "2nd");
    EXPECT_EQ(screen->txtPosLocal()->text(), "Pos.");
    EXPECT_EQ(screen->lblTitDivision()->text(), "3rd Division - Group 2");
    EXPECT_EQ(screen->lblPosition()->text(), "Position: 4th");
    EXPECT_EQ(screen->btnRanking()->currentTitle(), "Standings");
    EXPECT_TRUE(screen->btnMatch()->isHidden());
    EXPECT_TRUE(screen->imgLightDirect()->isHidden());
    EXPECT_FALSE(screen->lblPlaysIn()->isHidden());
    EXPECT_TRUE(screen->lblPlaysIn()->isRunning());
    // The countdown is already running while the screen settles, so the test accepts up to five
    // seconds less than the stored 3725.
    EXPECT_LE(screen->lblPlaysIn()->timeToEnd(), 3725);
    EXPECT_GE(screen->lblPlaysIn()->timeToEnd(), 3720);
    EXPECT_FALSE(screen->imgBackground()->isHighlighted());
    EXPECT_FALSE(screen->btnRound()->isSelected());
}

TEST_F(LeagueViewControllerTest, ThePremiumLeagueLooksGoldAndNamesThePremiumPosition)
{
    Json premium = runningLeague(LeagueManager::kSubstatusReady);
    premium["visitante"] = side(99, 4, "Premium Rival", 1);
    auto screen = openOn(runningLeague(LeagueManager::kSubstatusReady), premium);
    ASSERT_TRUE(screen);
    // The test never sets the selection itself; with a premium league stored, the screen opens
    // with 1 selected.
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), 1);
    EXPECT_EQ(screen->lblNameAway()->text(), "Premium Rival");
    // The premium league has its own place, 9th, where the career league alone shows 4th. A mix-up
    // of the two records would show here.
    EXPECT_EQ(screen->lblPosition()->text(), "Position: 9th");
    EXPECT_TRUE(screen->imgBackground()->isHighlighted());
    EXPECT_TRUE(screen->imgBackTitle()->isHighlighted());
    EXPECT_TRUE(screen->backRound()->isHighlighted());
    for (const auto& button : {screen->btnRanking(), screen->btnRound(), screen->btnAwards()})
        EXPECT_TRUE(button->isSelected());
}

TEST_F(LeagueViewControllerTest, TheHeaderSwitchFlipsToTheOtherLeagueAndIgnoresTapsUntilItIsDrawn)
{
    Json premium = runningLeague(LeagueManager::kSubstatusReady);
    premium["visitante"] = side(99, 4, "Premium Rival", 1);
    auto screen = openOn(runningLeague(LeagueManager::kSubstatusReady), premium);
    ASSERT_TRUE(screen);
    advance(1.0);
    auto button = header->btnAction();
    ASSERT_TRUE(button->isUserInteractionEnabled());
    // The header passes its button's tap to this delegate. The cast takes the screen's
    // HeaderViewDelegate base, whose address may differ from that of the screen object itself.
    ASSERT_EQ(header->headerDelegate().get(), static_cast<HeaderViewDelegate*>(screen.get()));

    ASSERT_TRUE(tap(*button));
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), 0);
    // The league being seen has to follow the league selected, or the header switch and the drawn
    // match would speak of different leagues.
    EXPECT_EQ(LeagueManager::sharedManager().leagueCurrentSeeing(), 0);
    EXPECT_EQ(screen->lblNameAway()->text(), "Atletico Norte");
    EXPECT_TRUE(screen->viewState2()->layer()->animationForKey("transition"));
    EXPECT_FALSE(button->isUserInteractionEnabled());
    // The switch is off while the flip is drawn: the finger meets the header.
    EXPECT_NE(tapWhereItLies(*button).get(), button.get());
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), 0) << "a fast second tap finds the switch closed";
    // Just past the flip, the switch takes taps again. This second tap goes from 0 back to 1 and
    // closes the switch once more for its own flip.
    advance(0.61);
    EXPECT_TRUE(tap(*button));
    EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), 1);
    EXPECT_FALSE(button->isUserInteractionEnabled());
}

TEST_F(LeagueViewControllerTest, TheProcessingViewShowsTheBarTheCountAndTheTip)
{
    // A progress of 0 or below shows the spinner and hides the count. Above 0 the bar and the
    // count show, and only the bar is capped: 150 fills the 228 track but still reads "150%".
    struct Case {
        int progress;
        bool spinner;
        double width;
        const char* label;
    } cases[] = {{0, true, 0, nullptr}, {45, false, 103, "45%"}, {150, false, 228, "150%"}, {-5, true, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Json league = runningLeague(LeagueManager::kSubstatusProcessing);
        league["progreso"] = c.progress;
        league["jornada"] = "Round 7";
        league["consejo"] = "Rest your keepers.";
        // The league is queued as the answer too, because a round being processed makes the screen
        // ask. An answer with other values would replace the progress and texts under test.
        auto screen = openAnswered(payload(league));
        ASSERT_TRUE(screen);
        advance(1.0);
        EXPECT_TRUE(onScreen(*screen, screen->viewState2_1()));
        EXPECT_FALSE(onScreen(*screen, screen->viewState2()));
        EXPECT_EQ(screen->imgSpinner()->isHidden(), !c.spinner);
        if (c.spinner) {
            EXPECT_TRUE(spinning(*screen->imgSpinner()));
        }
        EXPECT_EQ(screen->lblProgress()->isHidden(), c.spinner);
        if (c.label) {
            EXPECT_EQ(screen->lblProgress()->text(), c.label);
        }
        EXPECT_EQ(screen->progressView()->frame().width(), c.width);
        // The left edge stays at 46 for every progress, so the bar grows to the right only.
        EXPECT_EQ(screen->progressView()->frame().x(), 46);
        EXPECT_EQ(screen->txtProcessing()->text(), "Round 7");
        EXPECT_EQ(screen->txtTipsTitle()->text(), "Tips");
        EXPECT_EQ(screen->txtTipsView()->text(), "Rest your keepers.");
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

TEST_F(LeagueViewControllerTest, TheCountdownToTheNextRoundEndsInTheProcessingCaptionWithoutAsking)
{
    auto screen = openOn(runningLeague(LeagueManager::kSubstatusReady, 7, 18, 5));
    ASSERT_TRUE(screen);
    // Six seconds carry the five-second countdown past its end.
    advance(6.0);
    settle();
    EXPECT_TRUE(screen->lblPlaysIn()->isHidden());
    EXPECT_FALSE(screen->lblPlaysIn()->isRunning());
    EXPECT_EQ(screen->txtJornadaX()->text(), "ROUND 7 | PROCESSING");
    // The end of the countdown moves the shared manager's substatus from ready to processing by
    // itself. The screen changes only its caption: it sends no request and plans no refresh.
    EXPECT_EQ(LeagueManager::sharedManager().leagueSubstatus(), LeagueManager::kSubstatusProcessing);
    EXPECT_TRUE(leagueRequests().empty());
    EXPECT_FALSE(screen->isRefreshScheduled());
}

TEST_F(LeagueViewControllerTest, ALiveMatchIsShownWithTheRoundReadyAndOpensTheMatch)
{
    // The league is stored as processing with the current round one past the last, 31 of 30. The
    // live match must win over the first, and the caption must hold the second to 30.
    Json league = runningLeague(LeagueManager::kSubstatusProcessing, 31, 30);
    league["directo"] = 1;
    league["countdown_directo"] = 600;
    league["local_directo"] = side(1234, kClub, "Kolvane FC", 4);
    league["visitante_directo"] = side(55, 5, "Live Rival", 6);
    // The last match is filed under "30", the last round, and not under the current round 31.
    league["jornadas"]["30"] = {{"ultimo_partido", {{"datos", {{"local", side(1234, kClub, "Kolvane FC", 4)}}}}}};
    // A round being processed is asked for; the answer brings the same.
    enqueueLeague(payload(league));
    auto screen = openOn(league);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForLeagueRequests(1));
    // Although the record says processing, the live flag makes the manager report ready, which is
    // why viewState2 is drawn instead of the processing view.
    EXPECT_EQ(LeagueManager::sharedManager().leagueSubstatus(), LeagueManager::kSubstatusReady);
    EXPECT_TRUE(onScreen(*screen, screen->viewState2()));
    EXPECT_EQ(screen->txtJornadaX()->text(), "ROUND 30 | LIVE");
    EXPECT_EQ(screen->lblNameAway()->text(), "Live Rival");
    EXPECT_FALSE(screen->btnMatch()->isHidden());
    EXPECT_FALSE(screen->btnMatchVS()->isHidden());
    EXPECT_TRUE(screen->imgLightDirect()->isAnimating());
    EXPECT_EQ(screen->imgLightDirect()->animationDuration(), 1.0);
    EXPECT_TRUE(screen->lblPlaysIn()->isHidden());
    ASSERT_TRUE(LeagueManager::sharedManager().matchResults());

    // The lambda lets the helper move test time on until the button can be hit; a tap sent too
    // early could miss it.
    ASSERT_TRUE(waitUntilTappable(*window, *screen->btnMatch(), [this](double s) { advance(s); }));
    ASSERT_TRUE(tapCentre(*window, *screen->btnMatch()));
    advance(0.5);
    // Opening the match uses up the live flag. With the rounds already past the last one, the
    // league is then marked as finished.
    EXPECT_EQ(LeagueManager::sharedManager().directo(), 0);
    EXPECT_EQ(LeagueManager::sharedManager().finalizada(), 1);
    EXPECT_TRUE(KLViewController::isThisControllerAdded<MatchResultsViewController>());
}

TEST_F(LeagueViewControllerTest, AFinishedLeagueShowsItsCaptionInsteadOfAMatch)
{
    // Round 19 of 18 with a countdown of 0 is a league that has run out, and the finished flag
    // decides the drawing even though the substatus is ready.
    Json league = runningLeague(LeagueManager::kSubstatusReady, 19, 18, 0);
    league["finalizada"] = 1;
    auto screen = openOn(league);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->lblLeagueFinish()->text(), "League finished");
    // The name and the shield are emptied rather than checked for being hidden; the views in the
    // list below must be hidden.
    EXPECT_EQ(screen->lblNameLocal()->text(), "");
    EXPECT_FALSE(screen->imgShieldLocal()->image());
    // The element type is spelled out because the list mixes pointers to different view classes,
    // from which a common type can't be deduced.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             screen->icoVS(), screen->txtJornadaX(), screen->lblPosLocal(), screen->btnMatch(), screen->lblPlaysIn()})
        EXPECT_TRUE(view->isHidden());
}

TEST_F(LeagueViewControllerTest, ASideOpensItsTeamSheetOnlyWithAManagerAndAClub)
{
    Json league = runningLeague(LeagueManager::kSubstatusReady);
    // The away side has a club but manager id 0, so there is no team sheet to open for it.
    league["visitante"] = side(0, 3, "Nobody", 2);
    auto screen = openOn(league);
    ASSERT_TRUE(screen);
    // Each side's shield and name is a button (the state views stand apart,
    // so no other state lies over them).
    ASSERT_TRUE(waitUntilTappable(*window, *screen->viewState2(), [this](double s) { advance(s); }));
    // The points are in viewState2's own coordinates: x 251 falls on the away side at the right, x
    // 69 on the local side at the left.
    ASSERT_TRUE(tapAt(*window, *screen->viewState2(), {251, 132}));
    // A request would need time to go out, so the check for none is meaningful only after
    // settling.
    settle();
    EXPECT_TRUE(server.server().requestsFor("ficha_equipo").empty());
    ASSERT_TRUE(tapAt(*window, *screen->viewState2(), {69, 132}));
    ASSERT_TRUE(runUntil([&] { return !server.server().requestsFor("ficha_equipo").empty(); }, 10.0));
    const auto form = server.server().requestsFor("ficha_equipo").back().form;
    EXPECT_EQ(form.at("id_usuario"), "1234");
    EXPECT_EQ(form.at("id_juego"), std::to_string(kClub));
    // The sheet shows with its answer; the test ends after it, not while
    // the answer is still on its way.
    EXPECT_TRUE(runUntil([&] { return topOverlay() != nullptr; }, 10.0));
    settle();
}

TEST_F(LeagueViewControllerTest, TheThreeButtonsOpenTheirScreensWithTheLeagueShown)
{
    std::vector<std::string> opened;
    TestNavigator& subscreens = TestNavigator::install();
    // The navigator's functions only note what would have been opened. The league screen stays in
    // front, and the three taps can follow one another.
    subscreens.leagueRanking = [&](const Json& ranking, int type) {
        opened.push_back("ranking " + std::to_string(ranking.size()) + " " + std::to_string(type));
    };
    subscreens.leagueRounds = [&](const Json& rounds, int current, int type) {
        opened.push_back("rounds " + std::to_string(rounds.size()) + " " + std::to_string(current) + " " +
                         std::to_string(type));
    };
    subscreens.leaguePrizes = [&](int type) { opened.push_back("prizes " + std::to_string(type)); };
    auto screen = openOn(runningLeague(LeagueManager::kSubstatusReady));
    ASSERT_TRUE(screen);
    advance(1.0);
    ASSERT_TRUE(tap(*screen->btnRanking()));
    ASSERT_TRUE(tap(*screen->btnRound()));
    ASSERT_TRUE(tap(*screen->btnAwards()));
    // The ranking has 1 entry, there are 18 rounds with 7 as the current one, and the closing 0 in
    // each string is the career league.
    EXPECT_EQ(opened, (std::vector<std::string>{"ranking 1 0", "rounds 18 7 0", "prizes 0"}));
}

TEST_F(LeagueViewControllerTest, AnAdmittedUserSeesTheCountdownToTheStart)
{
    auto screen = openOn(Json{{"estado", 1}, {"countdown", 7200}});
    ASSERT_TRUE(screen);
    const auto& state1 = screen->viewState1();
    EXPECT_TRUE(onScreen(*screen, state1));
    EXPECT_FALSE(onScreen(*screen, screen->viewState2()));
    EXPECT_EQ(state1->txtCongrats()->text(), "Congratulations");
    EXPECT_EQ(state1->txtAdmited()->text(), "You are in the league");
    EXPECT_TRUE(state1->lblFinishTime()->isRunning());
    EXPECT_LE(state1->lblFinishTime()->timeToEnd(), 7200);
    EXPECT_GE(state1->lblFinishTime()->timeToEnd(), 7190);
    // Without a premium league there is nothing to switch to, so the header button is not fully
    // shown.
    EXPECT_LT(header->btnAction()->alpha(), 1.0);
}

TEST_F(LeagueViewControllerTest, AStartAlreadyPastCountsNothing)
{
    // The same past start is queued as the answer, so the label is checked after both the stored
    // record and the reply have had their turn.
    enqueueLeague(payload(Json{{"estado", 1}, {"countdown", -40}}));
    auto screen = openOn(Json{{"estado", 1}, {"countdown", -40}});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForLeagueRequests(1));
    const auto& label = screen->viewState1()->lblFinishTime();
    // A start 40 seconds ago is held to 0, so the label shows no minus sign, and it is not left
    // running.
    EXPECT_EQ(label->timeToEnd(), 0);
    EXPECT_EQ(label->text().find('-'), std::string::npos) << label->text();
    advance(2.0);
    EXPECT_FALSE(label->isRunning());
}

TEST_F(LeagueViewControllerTest, TheSeasonProcessedShowsTheDivisionAndTheVacancies)
{
    // Divisions 3 and 10 have a badge of their own, while 0, 11 and 40 fall back to
    // "division_Da.png". The vacancies panel shows for a filled list, a single object and even a
    // plain string; an empty list or a missing key shows the picture for no vacancies.
    struct Case {
        int division;
        Json vacancies;
        const char* badge;
        bool panel;
    } cases[] = {
        {10, Json::array({{{"division", 2}, {"coste", 150}, {"cantidad", 3}}}), "division_10a.png", true},
        {11, Json{{"division", 2}, {"coste", 150}, {"cantidad", 3}}, "division_Da.png", true},
        {0, Json::array(), "division_Da.png", false},
        {40, nullptr, "division_Da.png", false},
        {3, "nonsense", "division_3a.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.division);
        UserManager::sharedManager().setLeagueDivision(c.division);
        Json league = {{"estado", 3}, {"countdown", -30}};
        // A null case leaves the key out of the record altogether, which differs from sending an
        // empty list.
        if (!c.vacancies.is_null())
            league["vacantes"] = c.vacancies;
        Json leagues = payload(league);
        // The division is written both in the user manager and in the league record, so the two
        // agree before and after the answer arrives.
        leagues["usuario_ligas"]["division"] = c.division;
        auto screen = openAnswered(leagues);
        ASSERT_TRUE(screen);
        const auto& state3 = screen->viewState3();
        EXPECT_TRUE(onScreen(*screen, state3));
        EXPECT_EQ(state3->divisionBadge(), c.badge);
        EXPECT_EQ(state3->txtStartIn()->text(), "Next league:");
        EXPECT_EQ(state3->txtPlayIn()->text(), "You will play in...");
        EXPECT_EQ(state3->viewVacantes()->isHidden(), !c.panel);
        EXPECT_EQ(state3->imgNoVacantes()->isHidden(), c.panel);
        EXPECT_TRUE(spinning(*state3->imgSpinner()));
        if (c.panel) {
            EXPECT_EQ(state3->btnVacantes()->currentTitle(), "Vacancies");
        }
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

TEST_F(LeagueViewControllerTest, DrawingTheSeasonAgainKeepsItsRunningCountdown)
{
    enqueueLeague(payload(Json{{"estado", 3}, {"countdown", 1000}}));
    auto screen = openOn(Json{{"estado", 3}, {"countdown", 1000}});
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitForLeagueRequests(1));
    const auto& label = screen->viewState3()->lblStartIn();
    ASSERT_TRUE(label->isRunning());
    advance(10.0);
    // Taken after ten seconds, so it lies below 1000. No time passes between this and the second
    // drawing, which is why the two values can be compared exactly: a restarted countdown would
    // read 1000 again.
    const int left = label->timeToEnd();
    EXPECT_LT(left, 1000);
    screen->viewState3()->drawViewWithData(Json{{"countdown", 1000}});
    EXPECT_EQ(label->timeToEnd(), left);
}

TEST_F(LeagueViewControllerTest, SnapshotsOfTheLeagueScreen)
{
    useRenderedPictures();
    Json premium = runningLeague(LeagueManager::kSubstatusReady);
    premium["visitante"] = side(99, 4, "Premium Rival", 1);
    // The last field is the league expected to be selected after opening, not one that the test
    // sets: 1 for the shot with a premium league, 0 for the others.
    struct Shot {
        const char* file;
        Json career, premium;
        int selected;
    } shots[] = {
        {"league_ready_career.png", runningLeague(LeagueManager::kSubstatusReady, 7, 18, 3725), nullptr, 0},
        {"league_ready_premium.png", runningLeague(LeagueManager::kSubstatusReady), premium, 1},
        {"league_processing.png",
         [] {
             Json league = runningLeague(LeagueManager::kSubstatusProcessing);
             league["progreso"] = 45;
             league["jornada"] = "Round 7 of 18";
             league["consejo"] = "Rest your keepers before a hard round: fitness counts.";
             return league;
         }(),
         nullptr, 0},
        {"league_state3_vacancies.png",
         Json{{"estado", 3},
              {"countdown", 86000},
              {"vacantes", Json::array({{{"division", 2}, {"coste", 150}, {"cantidad", 3}}})}},
         nullptr, 0},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        // An answer that an earlier shot queued but never asked for would otherwise be served to
        // this one, and the picture would show the wrong league.
        server.server().clearQueuedAnswers();
        storeLeague(payload(shot.career, shot.premium), 1);
        enqueueLeague(payload(shot.career, shot.premium));
        const std::size_t before = leagueRequests().size();
        auto screen = open();
        ASSERT_TRUE(screen);
        // The result is not checked, because a ready league can be drawn from its stored record
        // without a request.
        waitForLeagueRequests(before + 1);
        advance(1.0);
        EXPECT_EQ(LeagueManager::sharedManager().leagueSelected(), shot.selected);
        snapshot(shot.file);
        tabBar->goBackAnimated(false);
        advance(1.0);
        // The premium shot leaves 1 selected, while the processing shot after it expects the
        // career league, 0.
        LeagueManager::sharedManager().setLeagueSelected(0);
    }
}

// Done, the processing bar covers its track exactly, on every device: the
// tablet's track is twice as wide, and a phone's width there would stop the
// bar halfway.
TEST_F(LeagueViewControllerTest, OnEveryDeviceAFullProcessingBarCoversItsTrack)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is switched before the screen opens, so that the screen is laid out for it
        // from the start.
        becomeDevice(each, *window);
        Json league = runningLeague(LeagueManager::kSubstatusProcessing);
        league["progreso"] = 100;
        auto screen = openAnswered(payload(league));
        ASSERT_TRUE(screen);
        advance(1.0);
        const auto track = screen->viewState2_1()->viewWithTag(LeagueViewController::kProgressTrackTag);
        ASSERT_TRUE(track);
        EXPECT_EQ(track->frame().width(), each.idiom == device::UserInterfaceIdiom::Pad ? 456 : 228);
        // Whole frames are compared, so at 100 percent the bar must match its track in position
        // and height as well as in width.
        EXPECT_EQ(screen->progressView()->frame(), track->frame());
        tabBar->goBackAnimated(false);
        advance(1.0);
    }
}

TEST_F(LeagueViewControllerTest, OnATabletTheProcessingBarFillsItsWiderTrack)
{
    useRenderedPictures();
    // The device, the main screen and the window size have to agree, and they are set before the
    // screen opens; the idiom alone would leave a window of another size.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "pad"));
    device::Screen::setMain(device::Screen::pad());
    window->setFrame({0, 0, 768, 1024});
    Json league = runningLeague(LeagueManager::kSubstatusProcessing);
    league["progreso"] = 45;
    league["jornada"] = "Round 7 of 18";
    league["consejo"] = "Rest your keepers before a hard round: fitness counts.";
    auto screen = openAnswered(payload(league));
    ASSERT_TRUE(screen);
    advance(1.0);
    // 45 percent of the 456 track is 205.2, rounded to 205. A bar measured against the phone's 228
    // would be 103 wide and fail here.
    EXPECT_EQ(screen->progressView()->frame().width(), 205);
    snapshot("league_processing_tablet.png");
}

} // namespace
