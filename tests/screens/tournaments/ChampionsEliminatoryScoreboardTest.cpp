/*
 * Tests the knockout bracket overlay: where ties and connectors are laid out, which round it opens
 * on and steps to, what a tie shows, and how zooming and scrolling behave. Fixtures from
 * BracketFixtures go through tournament into showBracket, and the overlay's scroll view then gives
 * the tie views and arrows to measure. Rounds are negative codes that rise towards the final, from
 * -7 for the round of 32 to -3 for the final and third place. The user's identity lives in the
 * shared UserManager, so it must be set before a bracket is opened. Overlays opened in a loop are
 * hidden, with time to close, before the next.
 */
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "screens/tournaments/EliminatoriesScrollview.h"
#include "screens/tournaments/EliminatoryMatchView.h"
#include "screens/tournaments/Tournament.h"
#include "tests/screens/tournaments/BracketTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/screens/tournaments/TournamentOverlayTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace BracketFixtures;

namespace {

// Frames of ties are in unscaled bracket coordinates, while the scroll view's offset and content
// size are scaled by the zoom. Helpers and tests divide by zoomScale before comparing the two.
class ChampionsEliminatoryScoreboardTest : public TournamentOverlayTest {
protected:
    static std::shared_ptr<Tournament> tournament(Json rounds, int currentRound)
    {
        return Tournament::initWithDictionary({{"tipo", Tournament::kTypeGroups},
                                               {"estado", 0},
                                               {"jornada_actual", currentRound},
                                               {"total_jornadas", 3},
                                               {"id", 77},
                                               {"nombre", "Winter Cup"},
                                               {"jornadas", std::move(rounds)}});
    }
    // Opens the bracket on currentRound and runs half a second so that the opening can play out.
    // Tests that measure zoom or window positions also call finishAnimations.
    std::shared_ptr<ChampionsEliminatoryScoreboard> open(Json rounds, int currentRound)
    {
        auto overlay = ChampionsEliminatoryScoreboard::showBracket(tournament(std::move(rounds), currentRound));
        advance(0.5);
        return overlay;
    }

    // Keeps the order of arrayMatchViews, so an index here serves as the tie's number: in a round
    // of 2n ties, 0 to n - 1 are the left half and the rest the right half.
    static std::vector<std::shared_ptr<EliminatoryMatchView>> tiesOf(const EliminatoriesScrollview& scroll, int round)
    {
        std::vector<std::shared_ptr<EliminatoryMatchView>> found;
        for (const auto& view : scroll.arrayMatchViews())
            if (view->myMatch()->round() == round)
                found.push_back(view);
        return found;
    }
    // The distance from one column to the next: a tie's width plus a gap of 20, cut to a whole
    // number. It holds for the phone layout; the tablet's gap is 40.
    static double n(const EliminatoryMatchView& view) { return std::trunc(view.frame().width() + 20); }

    // The user's tie of a round sits in the middle of the view once centred.
    static bool centredOn(const EliminatoriesScrollview& scroll, const EliminatoryMatchView& view)
    {
        // Offset and bounds are divided by the zoom to get the visible part in bracket
        // coordinates. At zoom 0.5, an offset of 100 starts at 200 in the bracket. The tie passes
        // when its midpoint lies inside that part.
        const double scale = scroll.zoomScale();
        const gfx::Rect visible{scroll.contentOffset().x / scale, scroll.contentOffset().y / scale,
                                scroll.bounds().width() / scale, scroll.bounds().height() / scale};
        return visible.contains(gfx::Point{view.frame().midX(), view.frame().midY()});
    }
};

TEST_F(ChampionsEliminatoryScoreboardTest, ABracketFromTheQuarterFinalsStartsItsColumnsThere)
{
    auto overlay = open(bracket(-5), -5);
    auto& scroll = *overlay->scrollView();
    const auto quarters = tiesOf(scroll, -5);
    const auto semis = tiesOf(scroll, -4);
    ASSERT_EQ(quarters.size(), 4u);
    ASSERT_EQ(semis.size(), 2u);
    const double step = n(*quarters[0]);
    // Left half in its columns; the right half mirrored past the final's room.
    EXPECT_EQ(quarters[0]->frame().x(), 0);
    EXPECT_EQ(quarters[1]->frame().x(), 0);
    // Two rounds before the final make four columns: quarters at 0, semis at one step, then 333 of
    // extra room, semis at two steps and quarters at three. With R such rounds, the right half's
    // column c stands at (2R - 1 - c) steps + 333.
    EXPECT_EQ(quarters[2]->frame().x(), 3 * step + 333);
    EXPECT_EQ(semis[0]->frame().x(), step);
    EXPECT_EQ(semis[1]->frame().x(), step + step + 333);
    EXPECT_EQ(quarters[2]->frame().y(), quarters[0]->frame().y());
    EXPECT_EQ(quarters[3]->frame().y(), quarters[1]->frame().y());
    // The arrows: the quarter-finals' pairs with the first column's
    // connector, then the semi-finals into the final.
    std::vector<std::pair<std::string, bool>> arrows;
    // Four quarter-finals give one pair on each side, hence one connector and its mirror image.
    // The list is ordered by round, left before right.
    for (const auto& arrow : scroll.arrows())
        arrows.emplace_back(arrow.imageName, arrow.mirrored);
    EXPECT_EQ(arrows, (std::vector<std::pair<std::string, bool>>{
                          {"arrow1.png", false}, {"arrow1.png", true}, {"arrow4.png", false}, {"arrow4.png", true}}));
    EXPECT_FALSE(scroll.hasRoundOf32());
    EXPECT_EQ(scroll.arrows()[0].frame.x(), quarters[0]->frame().x() + quarters[0]->frame().width());
    EXPECT_EQ(scroll.arrows()[0].frame.y(), quarters[0]->frame().midY());
    // A mirrored connector is measured from its right edge, since it has to end where the
    // right-hand tie begins.
    EXPECT_EQ(scroll.arrows()[1].frame.x() + scroll.arrows()[1].frame.width(), quarters[2]->frame().x());

    EXPECT_EQ(overlay->currentRoundSeeing(), -5);
    EXPECT_EQ(overlay->lblState()->text(), "Quarter-finals");
    EXPECT_FALSE(overlay->thereAreSixteenths());
    EXPECT_FALSE(overlay->thereAreEighters());
    EXPECT_TRUE(overlay->thereAreQuarts());
    // There is no round before the quarter-finals in this bracket, so stepping back leaves the
    // round as it is.
    tap(*overlay->btnPrevious());
    EXPECT_EQ(overlay->currentRoundSeeing(), -5);
}

TEST_F(ChampionsEliminatoryScoreboardTest, SixteenTiesInTheRoundOf32SplitIntoMirroredHalves)
{
    auto overlay = open(bracket(-7), -7);
    auto& scroll = *overlay->scrollView();
    const auto ties = tiesOf(scroll, -7);
    ASSERT_EQ(ties.size(), 16u);
    const double step = n(*ties[0]);
    const double h = ties[0]->frame().height();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const auto& frame = ties[std::size_t(i)]->frame();
        EXPECT_EQ(ties[std::size_t(i)]->myMatch()->matchNumber(), i);
        if (i < 8) {
            EXPECT_EQ(frame.x(), 0);
            // The integer division adds 10 more after every second tie, which sets the pairs
            // apart: tie 5 lies five row steps down plus 20.
            EXPECT_EQ(frame.y(), i * std::trunc(h + 10) + 10 * (i / 2));
        } else {
            // Four rounds come before the final, so the outermost right column is the eighth,
            // seven steps along, plus the final's room.
            EXPECT_EQ(frame.x(), 7 * step + 333);
            EXPECT_EQ(frame.y(), ties[std::size_t(i - 8)]->frame().y());
        }
    }
    // A later tie is centred on the two that feed it.
    const auto sixteen = tiesOf(scroll, -6);
    ASSERT_EQ(sixteen.size(), 8u);
    // Ties 2 and 3 feed tie 1 of the next round. The middle is worked out in whole numbers, as the
    // layout must do to match exactly. For a height of 50, say, they start at 130 and 190, so the
    // span is 130 to 240, its middle 185, and the later tie starts at 160.
    const int top = int(ties[2]->frame().y());
    const int bottom = int(ties[3]->frame().y() + h);
    EXPECT_EQ(sixteen[1]->frame().y(), (top + bottom) / 2 - int(h) / 2);
    EXPECT_EQ(sixteen[1]->frame().x(), step);
    EXPECT_TRUE(scroll.hasRoundOf32());
    EXPECT_EQ(scroll.arrows()[0].imageName, "arrow1.png");
    // The covered width ends at the right edge of the outermost right column, with no margin after
    // it.
    EXPECT_EQ(scroll.maxSize().width, 7 * step + 333 + ties[0]->frame().width());
}

TEST_F(ChampionsEliminatoryScoreboardTest, TheFinalSitsBetweenTheHalvesWithTheThirdPlaceUnderIt)
{
    auto overlay = open(bracket(-6), -3);
    auto& scroll = *overlay->scrollView();
    const auto semis = tiesOf(scroll, -4);
    const auto last = tiesOf(scroll, -3);
    ASSERT_EQ(last.size(), 2u);
    const auto& final = last[0]->frame();
    EXPECT_EQ(final.x(), semis[0]->frame().x() + semis[0]->frame().width() + 20);
    // The final is raised 39 above the semi-finals' top, which leaves room for the third-place
    // match beneath it, 10 below the final.
    EXPECT_EQ(final.y(), semis[0]->frame().y() - 39);
    EXPECT_EQ(last[1]->frame().x(), final.x());
    EXPECT_EQ(last[1]->frame().y(), final.y() + last[1]->frame().height() + 10);
    EXPECT_EQ(last[0]->lblFinalMatch()->text(), "Final");
    EXPECT_EQ(last[1]->lblFinalMatch()->text(), "Third place");
    // The final lies clear of the right half.
    EXPECT_LE(final.x() + final.width(), semis[1]->frame().x());
}

TEST_F(ChampionsEliminatoryScoreboardTest, ABracketOfOnlyTheLastRoundsIsNotCutOffAtTheTop)
{
    auto overlay = open(bracket(-4), -4);
    auto& scroll = *overlay->scrollView();
    for (const auto& view : scroll.arrayMatchViews())
        EXPECT_GE(view->frame().y(), 0);
    const auto last = tiesOf(scroll, -3);
    const auto semis = tiesOf(scroll, -4);
    EXPECT_EQ(last[0]->frame().y(), 0);
    // With semi-finals at 0 the final would start at -39, so the whole bracket is moved down by
    // 39. The connectors have to move with it, as the loop below checks.
    EXPECT_EQ(semis[0]->frame().y(), 39);
    for (const auto& arrow : scroll.arrows())
        EXPECT_EQ(arrow.frame.y(), semis[0]->frame().midY());
}

TEST_F(ChampionsEliminatoryScoreboardTest, TheBracketCentresOnTheUsersTieOrTheRoundsFirst)
{
    struct Case {
        const char* name;
        int userId;
        int round;
        int expectedNumber;
    };
    // Ids follow from the fixtures: round -6 numbers its managers from 200, two to a tie, so 208
    // is at home in tie (208 - 200) / 2 = 4. Round -5 starts at 300, so 303 is the away side of
    // tie 1. Their clubs are 1 and 4 while the user's club is left alone, so the tie is found by
    // id and not by club.
    const Case cases[] = {
        {"the user plays the fifth tie", 208, -6, 4},
        {"the user is not in this round", 9999, -6, 0},
        {"the quarter-finals, user away", 303, -5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before opening, because the bracket looks for the user's tie as it opens.
        UserManager::sharedManager().setUserId(std::to_string(c.userId));
        auto overlay = open(bracket(-7), c.round);
        auto& scroll = *overlay->scrollView();
        auto view = scroll.getViewOfRound(c.round);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->myMatch()->matchNumber(), c.expectedNumber);
        EXPECT_TRUE(centredOn(scroll, *view));
        overlay->hide();
        advance(0.5);
    }
}

TEST_F(ChampionsEliminatoryScoreboardTest, StepsGoThroughTheRoundsThereAreAndAFinishedBracketStartsFromItsFinal)
{
    struct Case {
        const char* name;
        int first, opened;
        std::string label;
        std::vector<std::string> steps; // "b" back, "n" next
        std::vector<int> rounds;
    };
    // Round -10 stands for a finished tournament and opens on the final. Both ends hold: "n" on -3
    // stays at -3, and "b" on the first round stays there. The semi-finals case shows that the
    // lower end depends on the rounds given, not on a fixed code.
    const Case cases[] = {
        {"finished", -6, -10, "Final", {"n", "b", "b", "b", "b", "n"}, {-3, -4, -5, -6, -6, -5}},
        {"round of 32", -7, -7, "Round of 32", {"b", "n", "n", "n", "n", "n"}, {-7, -6, -5, -4, -3, -3}},
        {"from the semi-finals", -4, -4, "Semi-finals", {"b", "n", "b"}, {-4, -3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto overlay = open(bracket(c.first), c.opened);
        EXPECT_EQ(overlay->lblState()->text(), c.label);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            if (c.steps[i] == "b")
                ASSERT_TRUE(tap(*overlay->btnPrevious()));
            else
                ASSERT_TRUE(tap(*overlay->btnNext()));
            advance(0.5);
            EXPECT_EQ(overlay->currentRoundSeeing(), c.rounds[i]) << "step " << i;
            EXPECT_EQ(overlay->lblState()->text(), Tournament::getChampionsRoundName(c.rounds[i]).value_or("?"));
        }
        overlay->hide();
        advance(0.5);
    }
}

TEST_F(ChampionsEliminatoryScoreboardTest, ATieShowsItsLegsShieldsAndTheUsersSide)
{
    struct Case {
        const char* name;
        int round;
        Json home, away;
        std::string homeGoing, homeTurn, awayGoing, awayTurn;
        bool homeShield, awayShield, homeLit, awayLit, vsShown;
    };
    // The "jugado" mark, not the goals, decides what is shown: with no mark, goals of 3 and 4
    // still read "-", and "ida" reveals the first leg alone. A side lights up only when both id
    // and club are the user's. The final puts both sides' goals in one label, as "2-1", and hides
    // the "vs" once played. Club 0 has no shield.
    const Case cases[] = {
        {"no leg played", -6, side(1, 2, "A", 3, 4), side(5, 0, "B", 1, 1), "-", "-", "-", "-", true, false, false,
         false, true},
        {"first leg played", -6, side(1, 2, "A", 3, 4, "ida"), side(kUserId, kUserTeam, "Mine", 1, 1, "ida"), "3", "-",
         "1", "-", true, true, false, true, true},
        {"both legs", -5, side(kUserId, kUserTeam, "Mine", 2, 0, "vuelta"), side(6, 3, "C", 1, 5, "vuelta"), "2", "0",
         "1", "5", true, true, true, false, true},
        {"same id, other club", -5, side(kUserId, 9, "Not mine", 2, 0, "vuelta"), side(6, 3, "C", 1, 5, "vuelta"),
         "2", "0", "1", "5", true, true, false, false, true},
        {"final played", -3, side(kUserId, kUserTeam, "Mine", 2, 3, "ida"), side(6, 3, "C", 1, 3, "ida"), "2-1",
         "3-3", "1", "-", true, true, true, false, false},
        {"final to play", -3, side(1, 2, "A"), side(6, 3, "C"), "", "", "-", "-", true, true, false, false, true},
    };
    // Every club used in the cases except 0 gets a picture to download, so a missing shield can
    // only be one that was not asked for.
    for (int club : {2, 3, 9, kUserTeam})
        addPicture("shield_" + std::to_string(club) + ".png", 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = EliminatoryMatchView::make(c.round == -3 ? EliminatoryMatchView::kFinalNibName
                                                             : EliminatoryMatchView::kLeftNibName);
        ASSERT_TRUE(view);
        // The tie goes through TournamentMatches instead of being built by hand, so reading the
        // record is tested along with showing it. The only tie is "p1", hence at(0).
        const TournamentMatches list({{std::to_string(c.round), {{"p1", tie(c.home, c.away)}}}},
                                     TournamentMatches::kLayoutRounds);
        view->fillWithMatch(list.getMatchesOfRound(c.round, std::nullopt).at(0));
        EXPECT_EQ(view->lblLocalGoing()->text(), c.homeGoing);
        EXPECT_EQ(view->lblLocalTurn()->text(), c.homeTurn);
        // The two nibs do not have to offer the same outlets, so the visitor's labels, the "vs"
        // picture and the penalties are checked only where the view has them.
        if (view->lblVisitorGoing()) {
            EXPECT_EQ(view->lblVisitorGoing()->text(), c.awayGoing);
            EXPECT_EQ(view->lblVisitorTurn()->text(), c.awayTurn);
        }
        // The shields asked for arrive from the content network.
        EXPECT_TRUE(runUntil([&] {
            // Waits just for the shields that are expected. The checks after it then cover the
            // other direction, that a side without a club still has no picture.
            return (!c.homeShield || view->imgLocalShield()->image()) && (!c.awayShield || view->imgVisitorShield()->image());
        }, 10.0));
        EXPECT_EQ(view->imgLocalShield()->image() != nullptr, c.homeShield);
        EXPECT_EQ(view->imgVisitorShield()->image() != nullptr, c.awayShield);
        EXPECT_EQ(view->imgLocalBackground()->isHighlighted(), c.homeLit);
        EXPECT_EQ(view->imgVisitorBackground()->isHighlighted(), c.awayLit);
        if (c.homeLit) {
            EXPECT_EQ(view->lblLocalName()->textColor(), gfx::Color::white(1, 1));
        }
        if (view->imgVs()) {
            EXPECT_EQ(!view->imgVs()->isHidden(), c.vsShown);
        }
        // An empty picture alone could also mean a failed download; the count shows that none was
        // even tried for club 0.
        EXPECT_EQ(downloadsOf("shield_0.png"), 0u);
        // No shoot-out is made up: no record says who won one.
        if (view->txtPenalties()) {
            EXPECT_EQ(view->txtPenalties()->text(), "");
            EXPECT_EQ(view->lblLocalPenalties()->text(), "");
        }
    }
}

TEST_F(ChampionsEliminatoryScoreboardTest, ZoomStartsFromTheCoveredSizeAndDoubleTapsAndPinchesStayWithinTheLimits)
{
    auto overlay = open(bracket(-7), -7);
    finishAnimations();
    auto& scroll = *overlay->scrollView();
    const gfx::Size covered = scroll.maxSize();
    // The larger of the two ratios makes the bracket cover the view both ways. A view of 320 x 480
    // over a bracket of 1600 x 1000 gives 0.2 and 0.48, so 0.48 is the minimum. The cap of 1.5
    // keeps a tiny bracket's minimum from passing the maximum.
    const double minimum =
        std::min(1.5, std::max(scroll.frame().width() / covered.width, scroll.frame().height() / covered.height));
    EXPECT_DOUBLE_EQ(scroll.minimumZoomScale(), minimum);
    EXPECT_EQ(scroll.maximumZoomScale(), 1.5);
    EXPECT_DOUBLE_EQ(scroll.decelerationRate(), EliminatoriesScrollview::kDecelerationRate);

    // Double taps: × 1.5 up to the maximum.
    scroll.setZoomScale(minimum);
    const gfx::Point middle = scroll.convertPointToView({scroll.bounds().x() + 100, scroll.bounds().y() + 100}, window.get());
    auto doubleTap = [&] {
        // Two full touches at one point with no time between them count as a double tap; the half
        // second afterwards lets the zoom finish and keeps the next pair separate.
        for (int i = 0; i < 2; ++i) {
            window->sendTouch(ui::TouchPhase::Began, middle);
            window->sendTouch(ui::TouchPhase::Ended, middle);
        }
        advance(0.5);
    };
    doubleTap();
    EXPECT_NEAR(scroll.zoomScale(), minimum * 1.5, 1e-9);
    EXPECT_NEAR(scroll.contentSize().width, covered.width * scroll.zoomScale(), 1e-6);
    doubleTap();
    doubleTap();
    // Three double taps would multiply the minimum by 3.375, so the limit is reached as long as
    // the minimum is at least about 0.445.
    EXPECT_NEAR(scroll.zoomScale(), 1.5, 1e-9);

    // A pinch spreads the zoom it began at, within the limits.
    struct Pinch {
        // The order matters, since each pinch starts from the zoom the one before left: 1.5 x 0.8
        // is 1.2, then 1.2 x 9 is held at 1.5, 1.5 x 0.01 is held at the minimum, and the last
        // spreads that by 1.2.
        double spread, zoom;
    } pinches[] = {{0.8, 1.2}, {9.0, 1.5}, {0.01, minimum}, {1.2, minimum * 1.2}};
    for (const Pinch& p : pinches) {
        SCOPED_TRACE(p.spread);
        ASSERT_TRUE(window->sendPinch(ui::TouchPhase::Began, middle, 1));
        window->sendPinch(ui::TouchPhase::Moved, middle, p.spread);
        window->sendPinch(ui::TouchPhase::Ended, middle, p.spread);
        advance(0.5);
        EXPECT_NEAR(scroll.zoomScale(), p.zoom, 1e-9);
        EXPECT_NEAR(scroll.contentSize().height, covered.height * p.zoom, 1e-6);
    }
}

// Zoomed in and scrolled to its bottom-right corner, then pinched all the
// way out: the offset comes within the smaller bracket, so no top ties are
// cut over an empty band below.
TEST_F(ChampionsEliminatoryScoreboardTest, APinchOutFromTheBottomKeepsTheBracketInTheView)
{
    auto overlay = open(bracket(-7), -7);
    finishAnimations();
    auto& scroll = *overlay->scrollView();
    scroll.setZoomScale(scroll.maximumZoomScale());
    // The furthest offset at the largest zoom lies well outside what the smallest zoom allows, so
    // the pinch has to bring the offset back as well as change the scale.
    scroll.setContentOffset(scroll.maximumContentOffset());
    const gfx::Point middle = scroll.convertPointToView(
        {scroll.bounds().midX(), scroll.bounds().midY()}, window.get());
    ASSERT_TRUE(window->sendPinch(ui::TouchPhase::Began, middle, 1));
    window->sendPinch(ui::TouchPhase::Moved, middle, 0.01);
    window->sendPinch(ui::TouchPhase::Ended, middle, 0.01);
    advance(0.5);
    ASSERT_NEAR(scroll.zoomScale(), scroll.minimumZoomScale(), 1e-9);

    const gfx::Point offset = scroll.contentOffset();
    const gfx::Point lo = scroll.minimumContentOffset(), hi = scroll.maximumContentOffset();
    EXPECT_GE(offset.x, lo.x);
    EXPECT_LE(offset.x, hi.x + 1e-9);
    EXPECT_GE(offset.y, lo.y);
    EXPECT_LE(offset.y, hi.y + 1e-9) << "an empty band under the bracket";
    // What remains of the content below the offset must fill the view, or be the whole content
    // where that is shorter than the view.
    EXPECT_GE(scroll.contentSize().height - offset.y, std::min(scroll.bounds().height(), scroll.contentSize().height) - 1e-6);
}

TEST_F(ChampionsEliminatoryScoreboardTest, ReinforceOpensTheShopsEquipmentOverTheBracketAndContinueCloses)
{
    int shops = 0;
    TestNavigator& market = TestNavigator::install();
    // Stands in for the real shop screen and counts how often it is asked for, so the test sees
    // the request without leaving the bracket.
    market.shopEquipments = [&] { ++shops; };
    auto overlay = open(bracket(-5), -5);
    finishAnimations();
    EXPECT_EQ(overlay->btnReinforce()->currentTitle(), "Reinforce");
    EXPECT_EQ(overlay->btnContinuar()->currentTitle(), "Continue");
    ASSERT_TRUE(tap(*overlay->btnReinforce()));
    EXPECT_EQ(shops, 1);
    // The shop opens over the bracket, so the overlay must still be up afterwards; only Continue
    // closes it.
    EXPECT_TRUE(overlay->isShowing());
    ASSERT_TRUE(tap(*overlay->btnContinuar()));
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(ChampionsEliminatoryScoreboardTest, OddShapesOfFixturesLayOutWithoutHarm)
{
    // One manager on both sides, more ties than a round can have, an odd tie without a partner,
    // rounds missing in between, and ties, rounds and keys of the wrong kind. The loop adds no
    // rounds at all and plain text in place of the fixtures.
    Json oneManagerBothSides = {{"-5", {{"p1", tie(side(5, 1, "Self"), side(5, 1, "Self"))}}}};
    Json sixtyFour = {{"-6", round(-6, 64, 100)}, {"-3", round(-3, 1, 900, "ida")}};
    Json threeTies = {{"-5", round(-5, 3, 100)}, {"-3", round(-3, 2, 900)}};
    Json gaps = {{"-7", round(-7, 2, 100)}, {"-4", round(-4, 2, 300)}};
    Json notRecords = {{"-5", {{"p1", 7}, {"p2", "x"}}}, {"-4", Json::array()}, {"zz", {{"p1", 1}}}};
    const Json cases[] = {Json::object(), oneManagerBothSides, sixtyFour, threeTies, gaps, notRecords, Json("text")};
    for (const Json& rounds : cases) {
        SCOPED_TRACE(rounds.dump().substr(0, 80));
        // Round -10 asks for the final, which several of these shapes do not have. The taps'
        // results are ignored because only getting through the steps matters here.
        auto overlay = open(rounds, -10);
        ASSERT_TRUE(overlay);
        tap(*overlay->btnNext());
        tap(*overlay->btnPrevious());
        overlay->hide();
        advance(0.5);
    }
}

// Opened on a round, the bracket shows that round's tie whole, both legs'
// columns in sight, however few rounds it has (the draw's quarter-finals, a
// bracket of the last rounds); the final is shown from its origin, the
// visible origin. On every device.
TEST_F(ChampionsEliminatoryScoreboardTest, OnEveryDeviceTheTieOpenedOnIsWholeInSight)
{
    struct Case {
        const char* name;
        Json rounds;
        int round;
    };
    Json drawn = Json::object();
    // A null leg leaves "jugado" out of every side, as in a draw not yet played, and this is the
    // only round: no semi-finals or final follow.
    drawn["-5"] = BracketFixtures::round(-5, 4, 300, nullptr);
    const Case cases[] = {
        {"the draw's quarter-finals", drawn, -5},
        {"semi-finals and final, on the final", bracket(-4), -3},
        {"every round, on the round of 16", bracket(-7), -6},
        {"every round, on the final", bracket(-7), -3},
    };
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is changed before the overlay is opened, since the ties' sizes and the zoom
        // limits depend on it.
        becomeDevice(each, *window);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            auto overlay = open(c.rounds, c.round);
            finishAnimations();
            auto& scroll = *overlay->scrollView();
            auto tie = scroll.getViewOfRound(c.round);
            ASSERT_TRUE(tie);
            const double scale = scroll.zoomScale();
            // The visible part in bracket coordinates, so that it can be compared with the tie's
            // frame. The half point allowed below takes up rounding in the offset.
            const gfx::Rect visible{scroll.contentOffset().x / scale, scroll.contentOffset().y / scale,
                                    scroll.bounds().width() / scale, scroll.bounds().height() / scale};
            const gfx::Rect shown = tie->frame();
            // Never zoomed in past the interface's largest zoom: a tie is
            // drawn whole, both legs' columns on screen.
            EXPECT_LE(scale, scroll.maximumZoomScale() + 1e-9);
            EXPECT_GE(shown.minX(), visible.minX() - 0.5);
            EXPECT_GE(shown.minY(), visible.minY() - 0.5);
            EXPECT_LE(shown.maxX(), visible.maxX() + 0.5);
            EXPECT_LE(shown.maxY(), visible.maxY() + 0.5);
            if (c.round == Tournament::kRoundFinal) {
                // Its origin is the visible origin, as far as the content
                // reaches.
                const double lastX = std::max(0.0, scroll.contentSize().width - scroll.bounds().width()) / scale;
                const double lastY = std::max(0.0, scroll.contentSize().height - scroll.bounds().height()) / scale;
                EXPECT_NEAR(visible.minX(), std::min(shown.minX(), lastX), 0.5);
                EXPECT_NEAR(visible.minY(), std::min(shown.minY(), lastY), 0.5);
            }
            // And so the window draws it: the ties' view lies at the
            // content's origin, whatever the zoom it was opened at.
            const gfx::Rect seen = scroll.convertRectToView(scroll.bounds(), window.get());
            const gfx::Rect drawn = tie->convertRectToView(tie->bounds(), window.get());
            EXPECT_GE(drawn.minX(), seen.minX() - 0.5);
            EXPECT_GE(drawn.minY(), seen.minY() - 0.5);
            EXPECT_LE(drawn.maxX(), seen.maxX() + 0.5);
            EXPECT_LE(drawn.maxY(), seen.maxY() + 0.5);
            overlay->hide();
            advance(0.5);
        }
    }
}

TEST_F(ChampionsEliminatoryScoreboardTest, AFullBracketOnAPhoneAndOnATablet)
{
    // Manager 100 is the home side of the first tie in the round of 32, and the fixtures give that
    // id club 1 + 100 % 4 = 1. Id and club both match, so the pictures include a tie lit as the
    // user's.
    UserManager::sharedManager().setUserId("100");
    UserManager::sharedManager().setIdTeam(1);
    auto pictures = [&](ChampionsEliminatoryScoreboard& overlay, const std::string& name) {
        finishAnimations();
        auto& scroll = *overlay.scrollView();
        scroll.setZoomScale(scroll.minimumZoomScale());
        scroll.setContentOffset({0, 0});
        // The shields arrive by download, so the picture waits for them; otherwise its content
        // would depend on timing.
        settleDownloads();
        advance(0.5);
        snapshot(name + ".png");
        overlay.goToFinal();
        advance(0.5);
        snapshot(name + "_final.png");
    };
    auto phone = open(bracket(-7), -7);
    pictures(*phone, "tournament_bracket_phone");
    phone->hide();
    advance(0.5);

    // The phone's overlay is already gone here. Device, screen and window frame all change
    // together before the tablet's bracket is opened, as the layout is chosen from them.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "pad"));
    device::Screen::setMain(device::Screen::pad());
    window->setFrame({0, 0, 768, 1024});
    auto tablet = open(bracket(-7), -4);
    const auto ties = tablet->scrollView()->arrayMatchViews();
    ASSERT_FALSE(ties.empty());
    EXPECT_EQ(ties[0]->frame().width(), 240);
    // Tie 8 is the first of the right half. On the tablet the gap and the final's room are twice
    // the phone's, 40 and 666, so it stands at 7 x 280 + 666 = 2626.
    EXPECT_EQ(ties[8]->frame().x(), 7 * std::trunc(240 + 40) + 666);
    pictures(*tablet, "tournament_bracket_tablet");
}


// Each pair's connector runs from the first tie's middle to its partner's,
// whichever round the bracket starts at: the draw's four ties, two to a
// side, are joined as a pair, not by a line running on below them.
TEST_F(ChampionsEliminatoryScoreboardTest, OnEveryDeviceAConnectorEndsAtItsPairsSecondTie)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        window->setFrame({0, 0, each.screen.width(), each.screen.height()});
        for (const int first : {-7, -6, -5}) {
            SCOPED_TRACE(first);
            auto overlay = open(bracket(first), first);
            const auto& scroll = *overlay->scrollView();
            // Stops before the semi-finals: each side has just one there, with no partner to be
            // joined to.
            for (int round = first; round < Tournament::kRoundSemiFinal; ++round) {
                SCOPED_TRACE(round);
                const auto ties = tiesOf(scroll, round);
                const std::size_t half = ties.size() / 2;
                // Takes the ties two by two, so i is the first of a pair. With four quarter-finals
                // half is 2: the pair at 0 is on the left and the pair at 2 on the right.
                for (std::size_t i = 0; i + 1 < ties.size(); i += 2) {
                    SCOPED_TRACE(i);
                    const gfx::Rect tie = ties[i]->frame();
                    const bool left = i < half;
                    const auto arrow = std::find_if(scroll.arrows().begin(), scroll.arrows().end(), [&](const auto& a) {
                        // A connector is recognised by where it starts: level with the first tie's
                        // middle and touching its inner edge, which is the right edge in the left
                        // half and the left edge in the right half.
                        return a.frame.y() == tie.midY() && (left ? a.frame.x() == tie.maxX() : a.frame.maxX() == tie.minX());
                    });
                    ASSERT_NE(arrow, scroll.arrows().end());
                    // The connector's length is what is tested here; its lower end depends on the
                    // distance between the two ties, which differs by round and device.
                    EXPECT_NEAR(arrow->frame.maxY(), ties[i + 1]->frame().midY(), 0.5);
                }
            }
            overlay->hide();
            advance(0.5);
        }
    }
}

} // namespace
