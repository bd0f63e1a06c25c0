/*
 * Plays sprint matches through the real screens: the sprint screen opens, its page's play button
 * leads to the opponents, and a row's play button sends the match. Each answer is queued before
 * the tap that asks for it, and the checks then read the request log, the top controller, the
 * overlays and the round record. The round is shared between the screens, so a result stored by
 * one is seen by the others. A match answer with a summary ends back on the sprint screen, and one
 * without it leaves the opponents open.
 */
#include "screens/tournaments/SprintOpponentsViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/tournaments/SprintOpponentsCell.h"
#include "screens/tournaments/SprintResumeOverlay.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "screens/tournaments/SprintSummary.h"
#include "screens/tournaments/SprintUser.h"
#include "server/Fixtures.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/screens/tournaments/SprintTestSupport.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

namespace {

class SprintOpponentsViewControllerTest : public SprintScreenTest {
protected:
    // The sprint screen with one enrolled round, then its opponents through
    // the page's play button.
    std::shared_ptr<SprintOpponentsViewController> openOpponents()
    {
        enqueue(rounds({round(42, 3)}));
        sprint = open();
        // A null return, here or below, means a step on the way failed; callers assert on it
        // before using the screen.
        if (!sprint || !waitForRequests(1))
            return nullptr;
        advance(1.0);
        auto shown = page(*sprint, 0);
        if (!shown || !tap(*shown->sprintRoundButton()->btnPlay()))
            return nullptr;
        advance(1.0);
        return KLViewController::isThisControllerAdded<SprintOpponentsViewController>();
    }
    static std::vector<std::shared_ptr<SprintOpponentsCell>> rows(const SprintOpponentsViewController& screen)
    {
        // Rows whose cell is missing or of another type are skipped, which would shift the later
        // indexes. Tests index the result by opponent, so the first test checks that all five are
        // there. Cells are looked up anew on each call, so call it again after a change rather
        // than keeping the old list.
        std::vector<std::shared_ptr<SprintOpponentsCell>> found;
        for (int row = 0; row < int(screen.sprintRound()->rivals().size()); ++row)
            if (auto cell = std::dynamic_pointer_cast<SprintOpponentsCell>(
                    screen.tblRivals()->cellForRowAtIndexPath({0, row})))
                found.push_back(cell);
        return found;
    }
    // The fixture's match, as the stand-in server plays it.
    static Json matchAnswer(bool withSummary, int status = 0, int result = 1)
    {
        // The two numbers sit at different levels: status is that of the whole answer, while
        // result is the outcome of the match inside it. With status 0 and result 2 the request
        // succeeds and the opponent is stored as kLost.
        const auto fixture = standin::lookUpFixture(standin::defaultFixturesDir(), "sprints", "jugar_partido", "");
        Json answer = fixture.answer;
        answer["status"] = status;
        answer["datos"]["sprint"]["resultado_status"] = result;
        // The key is taken out altogether, so the answer carries no summary at all rather than an
        // empty one.
        if (!withSummary)
            answer["datos"]["sprint"].erase("resumen_sprint");
        return answer;
    }
    static std::string language()
    {
        // Read from the device rather than fixed, so the expected ordinals follow the machine the
        // test runs on. A device with no preferred language gives an empty text.
        const auto languages = device::DeviceFacts::preferredLanguages();
        return languages.empty() ? std::string() : languages.front();
    }
    std::shared_ptr<ui::ViewController> top() const { return tabBar->getNavigationForSelection(0)->topViewController(); }

    // Kept so that tests can reach its pages and check that closing the opponents comes back to
    // this same screen.
    std::shared_ptr<SprintViewController> sprint;
};

TEST_F(SprintOpponentsViewControllerTest, RowsShowEachOpponentAndItsResult)
{
    auto screen = openOpponents();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->txtOpponents()->text(), "Opponents");
    EXPECT_EQ(screen->lblPlayed()->text(), "Played 2/10");
    const auto shown = rows(*screen);
    ASSERT_EQ(shown.size(), 5u);
    struct Row {
        // One flag serves both the cover and the result picture, since the two show and hide
        // together.
        bool covered;
        std::string stamp;
        int rank;
    };
    // The two covered rows, a win and a draw, are the 2 in "Played 2/10"; the other three have no
    // picture name.
    const Row expected[] = {{true, "button_win.png", 3}, {false, "", 9}, {true, "button_draw.png", 21},
                            {false, "", 2}, {false, "", 14}};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(!shown[k]->deselectedView()->isHidden(), expected[k].covered);
        EXPECT_EQ(!shown[k]->imgResult()->isHidden(), expected[k].covered);
        EXPECT_EQ(shown[k]->resultImageName(), expected[k].stamp);
        EXPECT_EQ(shown[k]->txtRank()->text(), "RANK");
        // The position as a masculine ordinal of the device's language.
        EXPECT_EQ(shown[k]->lblRank()->text(),
                  base::format::ordinal(expected[k].rank, base::format::Gender::Masculine, language()));
        // Compared through the formatter, so the check holds whatever separators it puts in 1200.
        EXPECT_EQ(shown[k]->lblAttack()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200));
        EXPECT_EQ(shown[k]->lblDefense()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(980));
    }
    EXPECT_EQ(shown[0]->lblName()->text(), "RIVAL 501");
}

TEST_F(SprintOpponentsViewControllerTest, AMatchShowsItsResultStampsTheRowAndTheSummaryClosesTheScreen)
{
    auto screen = openOpponents();
    ASSERT_TRUE(screen);
    // The match changes this record in place, so the pointer taken now shows the new state and
    // count later, and can be compared with the round the summary holds.
    const auto roundShown = screen->sprintRound();
    // Opening the screens has already sent requests. The count so far is also the index of the
    // next one, so requests()[asked] is the match.
    const std::size_t asked = requests().size();
    // Two answers, used in order: the match now, and the rounds that the sprint screen asks for
    // when it is shown again.
    enqueue(matchAnswer(true, 0, 2));
    enqueue(rounds({round(42, 3)}));
    ASSERT_TRUE(tap(*rows(*screen)[1]->btnPlay()));
    ASSERT_TRUE(waitForRequests(asked + 1));
    EXPECT_EQ(requests()[asked].at("op"), "jugar_partido");
    // Row 1 is the second opponent, after 501, and the ids travel as text.
    EXPECT_EQ(requests()[asked].at("id_rival"), "502");
    EXPECT_EQ(requests()[asked].at("id_sprint"), "42");

    auto result = std::dynamic_pointer_cast<MatchResultsViewController>(top());
    ASSERT_TRUE(result);
    EXPECT_TRUE(UserManager::sharedManager().isChallengeAnmationShowing());
    EXPECT_EQ(roundShown->rivals()[1]->state(), SprintUser::kLost);
    // Two matches were played before this one, so the record says 3 at once, while the label
    // catches up with the row.
    EXPECT_EQ(roundShown->playedMatches(), 3);
    ASSERT_TRUE(roundShown->sprintSummary());
    EXPECT_EQ(roundShown->sprintSummary()->actualRankingPoints(), 390);
    // The row changes a second after the answer.
    EXPECT_TRUE(rows(*screen)[1]->deselectedView()->isHidden());
    // A little over the one-second delay, so the row's change has run when it is checked.
    advance(1.1);
    EXPECT_FALSE(rows(*screen)[1]->deselectedView()->isHidden());
    EXPECT_EQ(rows(*screen)[1]->resultImageName(), "button_lost.png");
    EXPECT_EQ(screen->lblPlayed()->text(), "Played 3/10");

    // Back from the result: the summary, and closing it goes back to the
    // sprint screen, which asks for the rounds again.
    tabBar->getNavigationForSelection(0)->popViewController(false);
    advance(0.5);
    auto summary = std::dynamic_pointer_cast<SprintResumeOverlay>(topOverlay());
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->sprintRound(), roundShown);
    finishAnimations();
    ASSERT_TRUE(tap(*summary->btnAceptar()));
    advance(1.0);
    // Closing the summary also takes the opponents screen off the stack; nothing here pops it.
    EXPECT_EQ(top(), sprint);
    EXPECT_TRUE(waitForRequests(asked + 2));
    EXPECT_EQ(requests().back().at("op"), "dame_datos");
}

// The round page's "Jugar" (enrolling, charged in energy) and "Recoger"
// (the prize), and an opponent's play, each tapped twice quickly: one
// request, no error over the success.
TEST_F(SprintOpponentsViewControllerTest, TwoQuickTapsOnEachSprintControlSendItOnce)
{
    struct Case {
        const char* name;
        int state;
        bool collect; // else the enrolment
        Json answer;
    };
    const Case cases[] = {
        {"enrol", SprintRound::kStateOpen, false, rounds({round(42, SprintRound::kStateEnrolled)})},
        {"collect", SprintRound::kStatePrizeWaiting, true, {{"status", 0}, {"datos", Json::object()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enqueue(rounds({round(42, c.state)}));
        sprint = open();
        ASSERT_TRUE(sprint);
        ASSERT_TRUE(waitForRequests(1));
        advance(1.0);
        // Drops the request for the rounds from the log, so that the count of one and
        // requests()[0] below concern the tap alone.
        server.server().clearRequests();
        enqueue(c.answer);
        // A refusal waits behind the success. If the second tap sent a request too, it would get
        // this answer and the error would cover the result.
        enqueue({{"status", 1}, {"mensaje", "Already done"}});
        const auto& buttons = *page(*sprint, 0)->sprintRoundButton();
        ASSERT_TRUE(doubleTapCentre(*window, c.collect ? *buttons.btnCollect() : *buttons.btnInscription()));
        // Waiting for a count of one could end before a second request came in, so the test waits
        // for the handling to finish and counts afterwards.
        ASSERT_TRUE(waitForRequestsHandled());
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(requests()[0].at("op"), c.collect ? "recoger_premio" : "inscribir");
        EXPECT_FALSE(std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay()));
        // The refusal is still queued when only one request went out, and the next case's opening
        // would otherwise receive it in place of its rounds.
        server.server().clearQueuedAnswers();
        if (auto overlay = topOverlay())
            overlay->hide();
        finishAnimations();
        tearDownScreens();
    }

    auto screen = openOpponents();
    ASSERT_TRUE(screen);
    const std::size_t asked = requests().size();
    // The same check for a match: its answer first, then a refusal that only a second request
    // would reach.
    enqueue(matchAnswer(true));
    enqueue({{"status", 1}, {"mensaje", "No energy"}});
    ASSERT_TRUE(doubleTapCentre(*window, *rows(*screen)[1]->btnPlay()));
    ASSERT_TRUE(waitForRequestsHandled());
    ASSERT_EQ(requests().size(), asked + 1);
    EXPECT_EQ(requests()[asked].at("op"), "jugar_partido");
    EXPECT_TRUE(std::dynamic_pointer_cast<MatchResultsViewController>(top()));
    EXPECT_FALSE(std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay()));
}

TEST_F(SprintOpponentsViewControllerTest, WithoutASummaryTheScreenStaysAndAnOldSummaryIsNeverShown)
{
    auto screen = openOpponents();
    ASSERT_TRUE(screen);
    const std::size_t asked = requests().size();
    enqueue(matchAnswer(false));
    ASSERT_TRUE(tap(*rows(*screen)[3]->btnPlay()));
    ASSERT_TRUE(waitForRequests(asked + 1));
    ASSERT_TRUE(std::dynamic_pointer_cast<MatchResultsViewController>(top()));
    // The match itself counted; only the summary is absent, and that decides whether the screen
    // closes after the result.
    EXPECT_FALSE(screen->sprintRound()->sprintSummary());
    tabBar->getNavigationForSelection(0)->popViewController(false);
    // Long enough for the row's delayed change and for a summary to have appeared, so the checks
    // below don't pass merely by being early.
    advance(1.5);
    EXPECT_EQ(top(), screen);
    EXPECT_FALSE(std::dynamic_pointer_cast<SprintResumeOverlay>(topOverlay()));
    EXPECT_FALSE(rows(*screen)[3]->deselectedView()->isHidden());

    // A summary left on the round from an earlier visit stays unseen. Back
    // on the rounds, the screen asks for them again; its page is tapped once
    // they are in (before, the loading cover or the old pages take the tap).
    const std::size_t before = requests().size();
    enqueue(rounds({round(42, 3)}));
    tabBar->getNavigationForSelection(0)->popViewController(false);
    ASSERT_TRUE(waitForRequests(before + 1));
    advance(1.0);
    auto shown = page(*sprint, 0);
    ASSERT_TRUE(shown);
    auto kept = shown->sprintRound();
    ASSERT_TRUE(kept);
    // Even a blank summary would do to bring up the overlay if opening the opponents left it on
    // the round.
    kept->setSprintSummary(std::make_shared<SprintSummary>());
    ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnPlay()));
    advance(0.5);
    auto again = std::dynamic_pointer_cast<SprintOpponentsViewController>(top());
    ASSERT_TRUE(again);
    // The play button builds a new screen, and the round it was given has lost the planted summary
    // by the time it shows.
    EXPECT_NE(again, screen);
    EXPECT_FALSE(kept->sprintSummary());
    EXPECT_FALSE(std::dynamic_pointer_cast<SprintResumeOverlay>(topOverlay()));
}

TEST_F(SprintOpponentsViewControllerTest, ARefusedMatchChangesNothing)
{
    struct Case {
        const char* name;
        Json answer;
    };
    Json noResult = matchAnswer(true);
    // Status 0 and the summary remain, so this answer looks like a success until the match itself
    // is read.
    noResult["datos"]["sprint"].erase("resultado");
    // The second case is a full match answer apart from its status, so a match and a summary in it
    // must be ignored as well.
    const Case cases[] = {
        {"not enough energy", {{"status", 4}, {"mensaje", "No energy"}}},
        {"a status that reaches the screen", matchAnswer(true, 604)},
        {"no match in the answer", noResult},
    };
    // One screen serves the three cases. That works because a refusal leaves the round as it was,
    // so each case starts from 2 played and an opponent not yet played.
    auto screen = openOpponents();
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = requests().size();
        enqueue(c.answer);
        ASSERT_TRUE(tap(*rows(*screen)[1]->btnPlay()));
        ASSERT_TRUE(waitForRequests(asked + 1));
        // Outlasts the one-second delay of a row's change, so a late stamp would be caught too.
        advance(1.5);
        EXPECT_EQ(top(), screen);
        EXPECT_FALSE(UserManager::sharedManager().isChallengeAnmationShowing());
        EXPECT_EQ(screen->sprintRound()->rivals()[1]->state(), SprintUser::kNotPlayed);
        EXPECT_EQ(screen->sprintRound()->playedMatches(), 2);
        EXPECT_FALSE(screen->sprintRound()->sprintSummary());
        EXPECT_TRUE(rows(*screen)[1]->deselectedView()->isHidden());
        // An overlay left by one refusal would lie over the row that the next case taps.
        while (auto overlay = topOverlay())
            overlay->removeFromSuperview();
    }
}

TEST_F(SprintOpponentsViewControllerTest, SnapshotOfTheOpponents)
{
    useRenderedPictures();
    auto screen = openOpponents();
    ASSERT_TRUE(screen);
    // The picture is taken after the downloads, so it doesn't depend on how fast they arrive.
    waitForDownloadsHandled();
    advance(0.5);
    snapshot("sprint_opponents.png");
}

} // namespace
