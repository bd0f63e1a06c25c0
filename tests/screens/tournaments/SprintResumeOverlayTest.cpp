/*
 * Tests the summary shown after a sprint match by moving a clock forward and reading labels,
 * frames and flips at chosen moments. The fixture installs the texts, builds a summary as JSON and
 * opens the overlay on a round that holds it, leaving the clock where the animation starts, and
 * the times in the test bodies count from there. The sequence checked runs through the rows, their
 * total, the round points, the position and the badge, one after another. Closing has to cut that
 * sequence short and report back to the caller. One case reaches the summary through local play
 * instead, from the opponents list and back.
 */
#include "screens/tournaments/SprintResumeOverlay.h"

#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/tournaments/SprintOpponentsCell.h"
#include "screens/tournaments/SprintOpponentsViewController.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "screens/tournaments/SprintResumeAwardView.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintSummary.h"
#include "screens/tournaments/SprintUser.h"
#include "tests/screens/tournaments/SprintTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

class SprintResumeOverlayTest : public SprintScreenTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the section read on the next line and the text set copied
        // below both start from what it leaves in place.
        SprintScreenTest::SetUp();
        Json texts = I18nManager::getTextsWithSection("sprints");
        texts["victorias"] = "Win";
        texts["racha_ganados"] = "Streak";
        texts["total_ganados"] = "Wins in total";
        texts["puntos"] = "pts";
        Json all = screenTexts();
        // The section goes back as the copy read above with four keys set, so the texts it already
        // held survive the replacement.
        all["sprints"] = texts;
        all["comun"]["btn_aceptar"] = "Accept";
        I18nManager::sharedManager().textsDownloaded(all, Json::array());
    }
    void TearDown() override
    {
        // The override is static, so one left by the Spanish test would change the ordinals
        // expected by tests that run after it.
        device::DeviceFacts::setPreferredLanguages(std::nullopt);
        SprintScreenTest::TearDown();
    }

    struct Points {
        // 30 + 20 + 50 = 100, with each part above zero, so the default summary has three rows and
        // takes the round points from 100 to 200.
        int victory = 30, streak = 20, total = 50;
    };
    static Json summaryOf(Points points, const std::string& before = "B", const std::string& after = "A",
                          int pastPosition = 12, int position = 9)
    {
        // The current points are derived from the parts, so they agree with the rows: {30, 0, 50}
        // gives 180 and {-5, -2, -1} gives 92. The counts 1, 3 and 10 stay the same even when the
        // points are zero, which shows that a missing row is decided by its points and not by its
        // count.
        return {{"categoria_ranking", after},
                {"categoria_anterior_ranking", before},
                {"posicion_ranking", position},
                {"posicion_anterior_ranking", pastPosition},
                {"ptos_actual", 100 + points.victory + points.streak + points.total},
                {"ptos_anterior", 100},
                {"ptos_victoria", points.victory},
                {"ptos_victorias_seguidas", points.streak},
                {"ptos_victorias_totales", points.total},
                {"num_victoria", 1},
                {"num_victoria_seguidas", 3},
                {"num_victoria_totales", 10}};
    }
    // The overlay shown for a round holding the summary; the clock then
    // stands at the end of its opening, where the animation starts.
    std::shared_ptr<SprintResumeOverlay> showSummary(const Json& summary)
    {
        // Held by the fixture, so the round outlives the overlay's closing and stays until the
        // next call replaces it.
        shownRound = SprintRound::initWithDictionary(round(42, 3));
        shownRound->setSprintSummary(SprintSummary::initWithDictionary(summary));
        // The callback captures the fixture, so it must not run after the test object is gone.
        auto overlay = SprintResumeOverlay::showWithSprintRound(shownRound, [this] { ++completions; });
        // A time t in the tests is therefore t + 0.31 s after the opening began: a check made
        // after a further 0.75 s falls at 1.06 s.
        advance(0.31);
        return overlay;
    }
    static std::string language()
    {
        const auto languages = device::DeviceFacts::preferredLanguages();
        // Calling front() on an empty list is undefined, so no preferred language becomes an empty
        // code.
        return languages.empty() ? std::string() : languages.front();
    }
    static std::string ordinal(int value)
    {
        // Uses the device's current language, so the expected text follows the same setting as the
        // label and holds whether or not a test overrides it.
        return base::format::ordinal(value, base::format::Gender::Masculine, language());
    }
    static double labelX(const SprintResumeAwardView& row, int k)
    {
        // The x is in the row's own coordinates. A negative value is left of the row, where a view
        // waits before it slides in, and arrayFrames() holds the place where it comes to rest.
        return row.orderedAnimationViews()[std::size_t(k)]->frame().x();
    }

    std::shared_ptr<SprintRound> shownRound;
    // Adds up over all overlays of one test, so a test that closes two of them expects 2 at the
    // end.
    int completions = 0;
};

// Follows the default summary from the first row to the last flip. Each row takes 1.5 s, so the
// total reads 30, 50 and 100 just after 1.5, 3.0 and 4.5 s. The waits add up, so changing one of
// them moves the moment of every check below it.
TEST_F(SprintResumeOverlayTest, ThreeRowsAddUpThenThePointsThePositionAndTheBadgeFollow)
{
    auto overlay = showSummary(summaryOf({}));
    ASSERT_TRUE(overlay);
    // Has to stop the test on failure, since the loop below indexes three rows.
    ASSERT_EQ(overlay->pointLines(), 3);
    const auto& rows = overlay->arrayMoveViews();
    const std::string texts[] = {"Win", "Streak", "Wins in total"};
    const std::string counts[] = {"1", "3", "10"};
    const std::string points[] = {"30", "20", "50"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[std::size_t(k)]->txtVictory()->text(), texts[k]);
        EXPECT_EQ(rows[std::size_t(k)]->lblVictoryNumber()->text(), counts[k]);
        EXPECT_EQ(rows[std::size_t(k)]->lblPoints()->text(), points[k]);
        EXPECT_EQ(rows[std::size_t(k)]->txtPoints()->text(), "pts");
    }
    EXPECT_EQ(overlay->lblRound()->text(), "ROUND 42");
    EXPECT_EQ(overlay->txtYourPoints()->text(), "YOUR POINTS");
    EXPECT_EQ(overlay->btnAceptar()->currentTitle(), "Accept");
    // The rule under the last row, the total on it.
    EXPECT_DOUBLE_EQ(overlay->imgShortLine()->frame().y(), rows[2]->frame().y() + 2 * rows[2]->frame().height());
    EXPECT_DOUBLE_EQ(overlay->lblTotalPoints()->frame().y(), overlay->imgShortLine()->frame().y());
    // Before the first row is added the total is zero and the round points and position are the
    // earlier ones. The gained points already hold their text, although they appear only at 6.3 s.
    EXPECT_EQ(overlay->lblTotalPoints()->text(), "+0");
    EXPECT_EQ(overlay->lblPoints()->text(), "100");
    EXPECT_EQ(overlay->lblPosition()->text(), ordinal(12));
    EXPECT_EQ(overlay->lblPointsAdded()->text(), "+100");

    // The second row waits outside until its count has slid in.
    advance(1.6);
    EXPECT_LT(labelX(*rows[1], 2), 0);
    EXPECT_EQ(overlay->lblTotalPoints()->text(), "+30");
    advance(0.3); // 1.9 s: the second row's points come in
    EXPECT_DOUBLE_EQ(labelX(*rows[1], 2), rows[1]->arrayFrames()[2].x());
    advance(1.15); // 3.05 s
    EXPECT_EQ(overlay->lblTotalPoints()->text(), "+50");
    advance(1.5); // 4.55 s: the last row added, the total pulses
    EXPECT_EQ(overlay->lblTotalPoints()->text(), "+100");
    EXPECT_EQ(overlay->accumulatedPoints(), 100);
    // The a entry of the transform is its horizontal scale. It holds the pulse's value 0.05 s
    // after the last row is added and is back at 1.0 by 5.3 s.
    EXPECT_DOUBLE_EQ(overlay->lblTotalPoints()->transform().a, SprintResumeOverlay::kTotalPulse);
    // The round points must wait for the pulse to end, so they may not be counting yet.
    EXPECT_FALSE(overlay->lblPoints()->isCounting());
    advance(0.75); // 5.3 s: the pulse is over and the round points count
    EXPECT_DOUBLE_EQ(overlay->lblTotalPoints()->transform().a, 1.0);
    EXPECT_TRUE(overlay->lblPoints()->isCounting());
    advance(1.0); // 6.3 s: counted; the gained points rise
    EXPECT_EQ(overlay->lblPoints()->text(), "200");
    EXPECT_DOUBLE_EQ(overlay->lblPointsAdded()->alpha(), 1.0);
    // The gained points come to rest directly above the round points, with the right edges in
    // line.
    EXPECT_DOUBLE_EQ(overlay->lblPointsAdded()->frame().maxX(), overlay->lblPoints()->frame().maxX());
    EXPECT_DOUBLE_EQ(overlay->lblPointsAdded()->frame().y(),
                     overlay->lblPoints()->frame().y() - overlay->lblPointsAdded()->frame().height());
    EXPECT_FALSE(overlay->lblPosition()->isCounting());
    advance(0.5); // 6.8 s: the position counts
    EXPECT_TRUE(overlay->lblPosition()->isCounting());
    advance(1.0); // 7.8 s: the position as an ordinal, the first flip
    EXPECT_EQ(overlay->lblPosition()->text(), ordinal(9));
    ASSERT_TRUE(overlay->flipView());
    // B to A is two steps, so there are three frames and the view rests on index 2. The index
    // falls with each flip: 1 here, then 0 for the new category.
    EXPECT_EQ(overlay->flipView()->currentFrame(), 1);
    advance(0.9);
    EXPECT_EQ(overlay->flipView()->currentFrame(), 0);
    advance(5.0);
    // Five more seconds show that the flipping ends at the last frame and does not wrap around.
    EXPECT_EQ(overlay->flipView()->currentFrame(), 0);
    // The end of the animation does not close the overlay, so nothing has been reported yet.
    EXPECT_EQ(completions, 0);
}

// A part gets a row only when its points are above zero, and the rows that remain keep the order
// win, streak, total. With no rows the line and the total are hidden and the sequence starts
// straight at the round points.
TEST_F(SprintResumeOverlayTest, RowsFollowThePointsOfTheMatch)
{
    struct Case {
        const char* name;
        Points points;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"no streak", {30, 0, 50}, {"Win", "Wins in total"}},
        {"win only", {30, 0, 0}, {"Win"}},
        {"win and streak", {30, 20, 0}, {"Win", "Streak"}},
        {"lost match", {0, 0, 0}, {}},
        {"negative points", {-5, -2, -1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto overlay = showSummary(summaryOf(c.points));
        ASSERT_TRUE(overlay);
        std::vector<std::string> shown;
        for (const auto& row : overlay->arrayMoveViews())
            shown.push_back(row->txtVictory()->text());
        EXPECT_EQ(shown, c.texts);
        EXPECT_EQ(overlay->pointLines(), int(c.texts.size()));
        const bool rows = !c.texts.empty();
        EXPECT_EQ(overlay->imgShortLine()->isHidden(), !rows);
        EXPECT_EQ(overlay->lblTotalPoints()->isHidden(), !rows);
        if (!rows) {
            // Without rows the points count during the opening and the
            // position a second later, with nothing rising.
            EXPECT_TRUE(overlay->lblPoints()->isCounting());
            // This is 1.06 s after the opening began. The lost match still reads 100 and the
            // negative one has counted down to 92.
            advance(0.75);
            EXPECT_EQ(overlay->lblPoints()->text(), std::to_string(100 + c.points.victory + c.points.streak +
                                                                   c.points.total));
            EXPECT_TRUE(overlay->lblPosition()->isCounting());
            EXPECT_DOUBLE_EQ(overlay->lblPointsAdded()->alpha(), 0.0);
        } else {
            // Allows 1.5 s for each row and a small margin. With win and total the check falls at
            // 3.05 s and expects +80.
            advance(1.5 * double(c.texts.size()) + 0.05);
            EXPECT_EQ(overlay->lblTotalPoints()->text(), "+" + std::to_string(c.points.victory +
                                                                               std::max(c.points.streak, 0) +
                                                                               std::max(c.points.total, 0)));
        }
        // The overlay is closed and given a second to leave, so that the next case does not open
        // on top of it.
        overlay->hide();
        advance(1.0);
    }
}

// The distance is counted in places on the category scale, and n steps need n + 1 frames because
// the old category is one of them. F to A+ is 11 steps and 12 frames. An unknown new category or
// an empty old one builds no badge at all.
TEST_F(SprintResumeOverlayTest, TheBadgeFlipsOneCategoryAStepTowardTheNewOne)
{
    struct Case {
        const char* before;
        const char* after;
        int steps;
        // Also true when the category stays the same, so it has to be read together with steps to
        // tell a drop from no change.
        bool lose;
        std::size_t frames; // 0: no flip view
    };
    const Case cases[] = {
        {"B", "A", 2, false, 3}, {"B", "C+", 1, true, 2}, {"B", "B", 0, true, 1},
        {"B", "Z", 0, false, 0}, {"", "A", 0, false, 0},  {"F", "A+", 11, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        auto overlay = showSummary(summaryOf({}, c.before, c.after));
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->categoryCount(), c.steps);
        EXPECT_EQ(overlay->loseCategory(), c.lose);
        if (c.frames == 0) {
            EXPECT_FALSE(overlay->flipView());
            EXPECT_TRUE(overlay->rankView()->subviews().empty());
        } else {
            ASSERT_TRUE(overlay->flipView());
            EXPECT_EQ(overlay->flipView()->frameCount(), c.frames);
            // At rest, the old category.
            EXPECT_EQ(overlay->flipView()->currentFrame(), int(c.frames) - 1);
            // The flips begin at about 7.55 s and take 0.9 s each, with one second to spare. For F
            // to A+ that is 7.55 + 9.9 + 1.0 = 18.45 s.
            advance(7.55 + 0.9 * c.steps + 1.0);
            // Each step shows the next category; the last is the new one.
            EXPECT_EQ(overlay->flipView()->currentFrame(), c.lose ? int(c.frames) - 1 - c.steps : 0);
        }
        overlay->hide();
        advance(1.0);
    }
}

TEST_F(SprintResumeOverlayTest, ThePositionCountsBetweenSpanishOrdinals)
{
    // Set before the overlay is opened, because the position is already written as an ordinal at
    // the start.
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"es"});
    auto overlay = showSummary(summaryOf({0, 0, 0}, "B", "B", 12, 9));
    ASSERT_TRUE(overlay);
    const std::string twelfth = base::format::ordinal(12, base::format::Gender::Masculine, "es");
    // Makes sure the Spanish ordinal differs from the bare digits. Otherwise the check for "10"
    // below could not tell the two forms apart.
    EXPECT_NE(twelfth, "12");
    EXPECT_EQ(overlay->lblPosition()->text(), twelfth);
    advance(0.75); // the position counts a second after the opening began
    EXPECT_TRUE(overlay->lblPosition()->isCounting());
    advance(0.5);
    // While it counts, the label shows a bare number between 12 and 9. The ordinal form is used
    // only at the two ends.
    EXPECT_EQ(overlay->lblPosition()->text(), "10");
    advance(0.6);
    EXPECT_EQ(overlay->lblPosition()->text(), base::format::ordinal(9, base::format::Gender::Masculine, "es"));
}

TEST_F(SprintResumeOverlayTest, ClosingRunsTheCompletionOnceAndStopsEveryStepToCome)
{
    auto overlay = showSummary(summaryOf({}));
    ASSERT_TRUE(overlay);
    advance(2.0);
    EXPECT_EQ(overlay->lblTotalPoints()->text(), "+30");
    // The row belongs to the overlay, which the local pointer keeps alive after it has left the
    // screen.
    const auto& lastRow = *overlay->arrayMoveViews()[2];
    ASSERT_TRUE(tap(*overlay->btnAceptar()));
    EXPECT_EQ(completions, 1);
    // Longer than the whole sequence, so any step still waiting would have run by now and changed
    // the values below.
    advance(20.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(overlay->superview());
    EXPECT_EQ(overlay->lblTotalPoints()->text(), "+30");
    EXPECT_EQ(overlay->accumulatedPoints(), 30);
    EXPECT_EQ(overlay->lblPoints()->text(), "100");
    EXPECT_FALSE(overlay->lblPoints()->isCounting());
    EXPECT_EQ(overlay->lblPosition()->text(), ordinal(12));
    EXPECT_DOUBLE_EQ(overlay->lblPointsAdded()->alpha(), 0.0);
    EXPECT_LT(labelX(lastRow, 2), 0) << "the last row's points never came in";
    // With three frames, index 2 is the old category: no flip has happened.
    EXPECT_EQ(overlay->flipView()->currentFrame(), 2);

    // Closed while counting: the count stops where it was.
    auto counting = showSummary(summaryOf({0, 0, 0}, "B", "A", 12, 2));
    ASSERT_TRUE(counting);
    // Without rows the position starts counting about a second after the opening, so 1.51 s is in
    // the middle of the count.
    advance(1.2);
    ASSERT_TRUE(counting->lblPosition()->isCounting());
    counting->hide();
    const std::string stopped = counting->lblPosition()->text();
    advance(20.0);
    EXPECT_FALSE(counting->lblPosition()->isCounting());
    EXPECT_EQ(counting->lblPosition()->text(), stopped);
    EXPECT_EQ(counting->flipView()->currentFrame(), 2);
    // Closing through hide() runs the completion as well, just as the button did for the first
    // overlay.
    EXPECT_EQ(completions, 2);
}

// Local play's matches: the stand-in server's answers rise, fall and stay.
// The user's club is known before the sprints open, as after a login: the
// home redraws itself (and takes its tab back to its root) on the first
// record that brings the club, which must not be the match's. The stand-in
// player's energy (8, a match costs 5) comes back on the server's clock,
// which the test moves a day on before each match.
TEST_F(SprintResumeOverlayTest, LocalPlaySummariesRiseFallAndStay)
{
    // The lambda keeps its own share of the clock value, so it stays valid if the server asks for
    // the time after the test body has ended. It is atomic so that it can be read from another
    // thread while the test changes it.
    auto serverNow = std::make_shared<std::atomic<long long>>(1'800'000'000);
    server.server().setPlayerClock([serverNow] { return serverNow->load(); });
    showTabBar();
    UserManager::sharedManager().setUserId("1");
    UserManager::sharedManager().setIdTeam(1);
    advance(0.1);
    Json played = round(44, 3);
    // The order of the rivals is the order of the table rows, so row k must lead to the k-th rival
    // in the cases below.
    played["rivales"] = Json::array({opponent(706, 0), opponent(702, 0), opponent(704, 0)});
    enqueue(rounds({played}));
    auto sprint = open();
    ASSERT_TRUE(sprint);
    ASSERT_TRUE(waitForRequests(1));
    advance(1.0);
    struct Case {
        int rows;
        const char* after;
        bool lose;
        int steps;
        const char* rival; // the row tapped, the k-th
    };
    // The stand-in keeps the round's standing between matches: the win
    // lifts C+ to B, the loss takes it back to C+, where the last one stays.
    const Case cases[] = {{3, "B", false, 1, "706"}, {0, "C+", true, 1, "702"}, {0, "C+", true, 0, "704"}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        auto shown = page(*sprint, 0);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(tap(*shown->sprintRoundButton()->btnPlay()));
        advance(0.5);
        auto opponents = KLViewController::isThisControllerAdded<SprintOpponentsViewController>();
        ASSERT_TRUE(opponents);
        *serverNow += 24 * 3600; // energy for the match
        // Taken before the tap, so requests()[asked] is the match request and the one after it is
        // the reload made on closing.
        const std::size_t asked = requests().size();
        auto row = std::dynamic_pointer_cast<SprintOpponentsCell>(
            opponents->tblRivals()->cellForRowAtIndexPath({0, int(k)}));
        ASSERT_TRUE(row);
        ASSERT_TRUE(tap(*row->btnPlay()));
        ASSERT_TRUE(waitForRequests(asked + 1));
        EXPECT_EQ(requests()[asked].at("id_rival"), cases[k].rival);
        // Popping the top screen without animation uncovers the summary.
        tabBar->getNavigationForSelection(0)->popViewController(false);
        advance(0.5);
        // Names the dynamic type for the failure message. The null check comes first because
        // typeid on a dereferenced null pointer throws.
        const auto classOf = [](const auto& pointer) -> std::string {
            if (!pointer)
                return "none";
            const auto& object = *pointer;
            return typeid(object).name();
        };
        auto summary = std::dynamic_pointer_cast<SprintResumeOverlay>(topOverlay());
        ASSERT_TRUE(summary) << "overlay: " << classOf(topOverlay())
                             << " top: " << classOf(tabBar->getNavigationForSelection(0)->topViewController());
        EXPECT_EQ(summary->sprintRound()->sprintSummary()->actualRankingCategory(), cases[k].after);
        EXPECT_EQ(summary->pointLines(), cases[k].rows);
        EXPECT_EQ(summary->loseCategory(), cases[k].lose);
        EXPECT_EQ(summary->categoryCount(), cases[k].steps);
        // Closing the summary asks for the rounds again, so the answer has to be queued before the
        // tap.
        enqueue(rounds({played}));
        ASSERT_TRUE(tap(*summary->btnAceptar()));
        ASSERT_TRUE(waitForRequests(asked + 2));
        advance(1.0);
        EXPECT_EQ(tabBar->getNavigationForSelection(0)->topViewController(), sprint);
    }
}

TEST_F(SprintResumeOverlayTest, PictureMidFlip)
{
    useRenderedPictures();
    auto overlay = showSummary(summaryOf({}, "C", "B+"));
    ASSERT_TRUE(overlay);
    // Stops 0.3 s into the second step, with the badge partly turned.
    advance(7.55 + 0.9 + 0.3);
    ASSERT_TRUE(overlay->flipView());
    EXPECT_TRUE(overlay->flipView()->isFlipping());
    snapshot("sprint_summary_mid_flip.png");
}

} // namespace
