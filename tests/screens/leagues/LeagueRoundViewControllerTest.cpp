#include "screens/leagues/LeagueRoundViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/leagues/LeagueRoundCell.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/TournamentMatches.h"
#include "tests/screens/leagues/LeagueTablesTestSupport.h"
#include "screens/framework/Navigator.h"

#include <gtest/gtest.h>

namespace {

class LeagueRoundViewControllerTest : public LeagueTablesTest {
protected:
    // One team of a fixture as the rounds data carries it; the goals make the score and the
    // position is shown as an ordinal beside the name.
    static Json side(int id, int idTeam, const std::string& name, int goals, int position)
    {
        return {{"id", id}, {"id_equipo", idTeam}, {"nombre", name}, {"goles", goals}, {"posicion", position}};
    }

    // Round r: the user at home on odd rounds and away on even ones against
    // manager 55, then managers 60 and 61; the user's match has its played
    // record.
    static Json round(int r)
    {
        // The user's goals follow the round: 1 in round 9 and 0 in round 8, against a steady 1 for
        // the rival. The played record lists the user as the home side in every round, even where
        // the fixture has him away.
        const Json user = side(kUserId, kUserTeam, "Kolvane FC", r % 4, 3);
        const Json rival = side(55, 9, "Rivals", 1, 6);
        const bool home = r % 2 != 0;
        return {{"fecha", "Day " + std::to_string(r)}, {"ultimo_partido", {{"datos", playedMatch(r % 4, 1)}}},
            {"p1", {{"local", home ? user : rival}, {"visitante", home ? rival : user}}},
            {"p2", {{"local", side(60, 10, "Sixty", 2, 1)}, {"visitante", side(61, 11, "Sixty-one", 0, 9)}}}};
    }

    // Rounds are keyed by their number as text, from "1". A count of 0 gives an empty record, not
    // null.
    static Json rounds(int count)
    {
        Json all = Json::object();
        for (int r = 1; r <= count; ++r)
            all[std::to_string(r)] = round(r);
        return all;
    }

    // The league as the user record brings it: the next round in
    // `countdown` seconds, a live match waiting to be watched or not.
    static void setLeague(int countdown, int directo, int currentRound, const Json& jornadas)
    {
        // This fills the shared manager, so it replaces what an earlier call in the same test left
        // there.
        LeagueManager::sharedManager().fillLeagueDataWithDictionary(Json{{"datos",
            {{"estado", 2}, {"subestado", 2}, {"countdown", countdown}, {"directo", directo},
                {"jornada_actual", currentRound}, {"id_liga", "test-league"}, {"jornadas", jornadas}}}});
    }

    // The current round is passed here as well as to setLeague, and tests give both the same
    // number.
    std::shared_ptr<LeagueRoundViewController> open(const Json& jornadas, int currentRound, int leagueType = 0)
    {
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeagueRoundViewController>(
            LeagueRoundViewController::kNibName);
        screen->initWithDictionary(jornadas, currentRound, leagueType);
        advance(0.5);
        return screen;
    }

    // Gives null when the table has no cell there or it is of another class, so callers that go on
    // to use the row's buttons assert it first.
    std::shared_ptr<LeagueRoundCell> cell(const LeagueRoundViewController& screen, int row) const
    {
        return std::dynamic_pointer_cast<LeagueRoundCell>(screen.tableView()->cellForRowAtIndexPath({0, row}));
    }

    // The fixture of round r at row k of a fresh fixture list.
    static std::shared_ptr<Match> fixture(const Json& jornadas, int r, int k)
    {
        // Each call parses a new list, so the match shares nothing with the one an open screen
        // holds. Rows count from 0 while rounds count from 1, and at() throws on a row that does
        // not exist.
        auto list = TournamentMatches::initWithMatchesDictionary(jornadas, TournamentMatches::kLayoutRounds);
        return list->getMatchesOfRound(r).at(std::size_t(k));
    }

    // Grey is the colour of a plain play date and orange that of a running countdown.
    static gfx::Color grey() { return gfx::Color::rgb255(203, 203, 203); }
    static gfx::Color orange() { return gfx::Color::rgba(1.0, 0.8, 0.2); }
};

TEST_F(LeagueRoundViewControllerTest, TheFirstRoundShownIsTheCurrentOneWithinTheLeague)
{
    struct Case {
        const char* name;
        int rounds, current, shown;
        bool counting;
    };
    // The current round is held between 1 and the number of rounds: 19 and 40 of 18 both show 18,
    // and 0 shows 1. The countdown runs only if the current round is really one of the league's,
    // so a round reached by this correction shows its date instead.
    const Case cases[] = {
        {"12 of 18", 18, 12, 12, true},
        {"season over: 19 of 18", 18, 19, 18, false},
        {"the first round", 18, 1, 1, true},
        {"a current round far past the league", 18, 40, 18, false},
        {"no round yet", 18, 0, 1, false},
        {"no rounds at all", 0, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLeague(3600, 0, c.current, rounds(c.rounds));
        auto screen = open(rounds(c.rounds), c.current);
        EXPECT_EQ(screen->currentSeeingRound(), c.shown);
        EXPECT_EQ(screen->lblRound()->text(), "Round " + std::to_string(c.shown) + " of " + std::to_string(c.rounds));
        EXPECT_EQ(screen->lblPlayDate()->isRunning(), c.counting);
        EXPECT_EQ(screen->lblPlayDate()->textColor(), c.counting ? orange() : grey());
        // With no rounds there is no date to compare, so only the leagues that have some are
        // checked.
        if (!c.counting && c.rounds > 0) {
            EXPECT_EQ(screen->lblPlayDate()->text(), "Day " + std::to_string(c.shown));
        }
        // Leaves the screen before the next case, so that screens and their countdowns do not pile
        // up on the tab.
        tabBar->goBackAnimated(false);
        advance(0.5);
    }
}

TEST_F(LeagueRoundViewControllerTest, TheCurrentRoundCountsDownToTheNextInTheLeagueFormat)
{
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    setLeague(3725, 0, 12, rounds(18));
    auto screen = open(rounds(18), 12);
    EXPECT_EQ(screen->lblPlayDate()->text(), "- Plays in 01h 02m 05s -");
    advance(1.0);
    EXPECT_EQ(screen->lblPlayDate()->text(), "- Plays in 01h 02m 04s -");
    // One second has gone already, so 3724 less 125 leaves 3599: just under an hour, where the
    // hours part drops out.
    advance(125.0);
    EXPECT_EQ(screen->lblPlayDate()->text(), "- Plays in 59m 59s -");
    // This goes one second past the end; the text must stop at zero and not turn negative.
    advance(3600.0);
    EXPECT_FALSE(screen->lblPlayDate()->isRunning());
    EXPECT_EQ(screen->lblPlayDate()->text(), "- Plays in 00m 00s -");
}

TEST_F(LeagueRoundViewControllerTest, TheCountdownStopsWhenTheScreenLeaves)
{
    setLeague(3600, 0, 4, rounds(18));
    auto screen = open(rounds(18), 4);
    // Another screen over it leaves the countdown running.
    Navigator::shared().openMatchResults(MatchResults::initWithDictionary(playedMatch(1, 0)), true);
    advance(1.0);
    EXPECT_TRUE(screen->lblPlayDate()->isRunning());
    tabBar->goBackAnimated(false);
    advance(0.5);
    ASSERT_EQ(topOfHome(), screen);
    EXPECT_TRUE(screen->lblPlayDate()->isRunning());
    // This time the rounds screen itself is left. The test's own pointer keeps it alive, so its
    // label can still be asked whether it runs.
    tabBar->goBackAnimated(false);
    advance(0.5);
    EXPECT_FALSE(screen->lblPlayDate()->isRunning());
}

TEST_F(LeagueRoundViewControllerTest, ACountdownAlreadyRunOutStopsAtTheNextTick)
{
    setLeague(-50, 0, 5, rounds(18));
    auto screen = open(rounds(18), 5);
    // A negative rest is drawn as zero at once, and the next tick finds nothing left to count.
    EXPECT_EQ(screen->lblPlayDate()->text(), "- Plays in 00m 00s -");
    advance(1.0);
    EXPECT_FALSE(screen->lblPlayDate()->isRunning());
}

TEST_F(LeagueRoundViewControllerTest, PagingStaysWithinTheLeagueAndTheCountdownOnlyOnTheCurrentRound)
{
    // The current round is the middle one of three, so each direction has one round to reach and
    // then an end to run into.
    setLeague(600, 0, 2, rounds(3));
    auto screen = open(rounds(3), 2);
    EXPECT_TRUE(screen->lblPlayDate()->isRunning());
    tap(*screen->btnLeftRound());
    EXPECT_EQ(screen->currentSeeingRound(), 1);
    EXPECT_FALSE(screen->lblPlayDate()->isRunning());
    EXPECT_EQ(screen->lblPlayDate()->text(), "Day 1");
    EXPECT_EQ(screen->lblPlayDate()->textColor(), grey());
    // Already on round 1, so this tap must change nothing.
    tap(*screen->btnLeftRound());
    EXPECT_EQ(screen->currentSeeingRound(), 1);

    ASSERT_TRUE(tap(*screen->btnRightRound()));
    EXPECT_EQ(screen->currentSeeingRound(), 2);
    // Coming back to the current round starts the countdown again after paging away had stopped
    // it.
    EXPECT_TRUE(screen->lblPlayDate()->isRunning());
    EXPECT_EQ(screen->lblPlayDate()->textColor(), orange());
    ASSERT_TRUE(tap(*screen->btnRightRound()));
    // The second tap to the right still reaches the button, but the round stays at 3.
    ASSERT_TRUE(tap(*screen->btnRightRound()));
    EXPECT_EQ(screen->currentSeeingRound(), 3);
    EXPECT_EQ(screen->lblRound()->text(), "Round 3 of 3");
    ASSERT_TRUE(tap(*screen->btnLeftRound()));
    EXPECT_EQ(screen->currentSeeingRound(), 2);

    // The table lists the fixtures of the round shown, in their order.
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    // Round 2 is even, so the user plays away and the rival is named first.
    EXPECT_EQ(cell(*screen, 0)->lblLocalName()->text(), "Rivals");
    EXPECT_EQ(cell(*screen, 1)->lblLocalName()->text(), "Sixty");
    EXPECT_EQ(cell(*screen, 1)->lblVisitorPos()->text(), "9th");
}

TEST_F(LeagueRoundViewControllerTest, ScoresShowForPlayedRoundsButNotTheLiveOneUntilWatched)
{
    // A score needs a round before the current one. With directo at 1 the round just played, 9
    // when the current is 10, hides its score too, while round 8 keeps its own.
    struct Case {
        int directo, round;
        const char* score;
    };
    // Current round 10: round 9 was played last.
    // Round 9: the user at home scores 1, the rival 1; round 8: the rival at
    // home scores 1, the user 0.
    const Case cases[] = {
        {0, 9, "1 - 1"}, {0, 8, "1 - 0"}, {0, 10, "-"}, {0, 11, "-"}, {1, 9, "-"}, {1, 8, "1 - 0"}, {1, 10, "-"}};
    const Json jornadas = rounds(12);
    auto row = LeagueRoundCell::make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.directo) + " round " + std::to_string(c.round));
        // The row is not handed the live flag, so it has to be in the shared manager before each
        // fill.
        setLeague(100, c.directo, 10, jornadas);
        ASSERT_EQ(LeagueManager::sharedManager().directo(), c.directo);
        row->fillWithMatch(fixture(jornadas, c.round, 0), 10, c.round, 12);
        // The title is optional; value_or lets a missing one fail as a plain mismatch.
        EXPECT_EQ(row->btnGoals()->titleForState(ui::ControlState::Normal).value_or(""), c.score);
    }
}

TEST_F(LeagueRoundViewControllerTest, OnlyTheUsersLastPlayedFixtureHasATouchableScore)
{
    struct Case {
        const char* name;
        int round, row;
        bool touchable;
    };
    // Two conditions must hold together: the round is the one just before the current (9 of 10)
    // and the user plays in it (row 0). Each false case breaks one of them.
    const Case cases[] = {
        {"the user's fixture of the last round", 9, 0, true},
        {"another fixture of the last round", 9, 1, false},
        {"the user's fixture two rounds back", 8, 0, false},
        {"the user's fixture of the current round", 10, 0, false},
    };
    const Json jornadas = rounds(12);
    setLeague(100, 0, 10, jornadas);
    auto row = LeagueRoundCell::make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->fillWithMatch(fixture(jornadas, c.round, c.row), 10, c.round, 12);
        EXPECT_EQ(row->btnGoals()->isUserInteractionEnabled(), c.touchable);
    }
}

TEST_F(LeagueRoundViewControllerTest, TheRowBackgroundMarksTheUsersFixture)
{
    struct Case {
        const char* name;
        Json home, away;
        int matchNumber;
        const char* picture;
    };
    const Json user = side(kUserId, kUserTeam, "Kolvane FC", 0, 1);
    const Json other = side(55, 9, "Rivals", 0, 2);
    // Shares the user's id but not his club, so a row that compared ids alone would take this side
    // for him.
    const Json sameIdOtherClub = side(kUserId, 8, "Namesake", 0, 2);
    // The user's own fixtures choose by home or away. The others alternate by fixture number, with
    // one picture for odd and one for even.
    const Case cases[] = {
        {"user at home", user, other, 1, "cell_home_roundmatch.png"},
        {"user away", other, user, 2, "cell_away_roundmatch.png"},
        {"others, odd", other, sameIdOtherClub, 3, "cell_roundmatch.png"},
        {"others, even", sameIdOtherClub, other, 4, "cell_roundmatch2.png"},
    };
    auto row = LeagueRoundCell::make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json jornadas = {{"5", {{"fecha", "Day 5"}}}};
        // Fixtures p1 up to the wanted number are all made with the same sides, because the number
        // comes from the key. The last one in the list then carries it: four entries give fixture
        // 4.
        for (int k = 1; k <= c.matchNumber; ++k)
            jornadas["5"]["p" + std::to_string(k)] = {{"local", c.home}, {"visitante", c.away}};
        auto list = TournamentMatches::initWithMatchesDictionary(jornadas, TournamentMatches::kLayoutRounds);
        auto match = list->getMatchesOfRound(5).back();
        ASSERT_EQ(match->matchNumber(), c.matchNumber);
        row->fillWithMatch(match, 6, 5, 10);
        EXPECT_TRUE(shows(*row->imgBackground(), c.picture));
    }
}

TEST_F(LeagueRoundViewControllerTest, TheClubsRowPictureAndTheShieldsComeFromTheContentNetwork)
{
    useContentNetwork();
    // The widths 7, 3 and 4 identify the pictures once they arrive. The shields are named by club,
    // 1 for the user and 9 for the rival.
    addPicture("personalizada.cell_home_roundmatch_1.png", 7);
    addPicture("shield_1.png", 3);
    addPicture("shield_9.png", 4);
    const Json jornadas = rounds(4);
    setLeague(100, 0, 2, jornadas);
    auto screen = open(jornadas, 2);
    // In round 2 the user plays away; one page back he is at home, which is the case the
    // registered row picture belongs to.
    tap(*screen->btnLeftRound());
    auto row = cell(*screen, 0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(runUntil(
        [&] {
            // Waiting for width 7, and not just for some image, keeps a picture shown before the
            // download from ending the wait.
            return row->imgBackground()->image() && row->imgBackground()->image()->size().width == 7 &&
                row->imgLocalTeam()->image() && row->imgVisitorTeam()->image();
        },
        10.0));
    EXPECT_EQ(row->imgLocalTeam()->image()->size().width, 3);
    EXPECT_EQ(row->imgVisitorTeam()->image()->size().width, 4);
}

TEST_F(LeagueRoundViewControllerTest, TheScoreOfTheLastPlayedMatchOpensItsResult)
{
    const Json jornadas = rounds(12);
    setLeague(100, 0, 10, jornadas);
    auto screen = open(jornadas, 10);
    // From the current round 10 to round 9, the only one whose score can be touched.
    tap(*screen->btnLeftRound());
    auto row = cell(*screen, 0);
    ASSERT_TRUE(row && row->btnGoals()->isUserInteractionEnabled());
    ASSERT_TRUE(tap(*row->btnGoals()));
    advance(0.5);
    auto result = std::dynamic_pointer_cast<MatchResultsViewController>(topOfHome());
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->matchResults());
    // The name comes from the round's ultimo_partido record, which is what the result screen is
    // given.
    EXPECT_EQ(result->matchResults()->rivalVisitante()->name(), "Rivals");

    // A row outside a table hands nothing on.
    tabBar->goBackAnimated(false);
    advance(0.5);
    auto loose = LeagueRoundCell::make();
    loose->fillWithMatch(fixture(jornadas, 9, 0), 10, 9, 12);
    // Called directly, since a loose row has no window to be touched through. With no table above
    // it to take the match, the top screen must stay the same.
    loose->lastMatchDirectView();
    advance(0.5);
    EXPECT_EQ(topOfHome(), screen);
}

TEST_F(LeagueRoundViewControllerTest, ARoundWithoutItsPlayedMatchOpensNothing)
{
    Json jornadas = rounds(12);
    // Only the played record goes; the fixtures stay. The score therefore remains touchable, and
    // it is the tap that finds nothing to open.
    jornadas["9"].erase("ultimo_partido");
    setLeague(100, 0, 10, jornadas);
    auto screen = open(jornadas, 10);
    tap(*screen->btnLeftRound());
    auto row = cell(*screen, 0);
    ASSERT_TRUE(row && row->btnGoals()->isUserInteractionEnabled());
    tap(*row->btnGoals());
    advance(0.5);
    EXPECT_EQ(topOfHome(), screen);
}

TEST_F(LeagueRoundViewControllerTest, ASidesSheetIsFromATournamentAndItsChallengeGoesOnlyToTheTable)
{
    const Json jornadas = rounds(4);
    setLeague(100, 0, 2, jornadas);
    auto screen = open(jornadas, 2);
    // Row 1 is the fixture between managers 60 and 61, so neither sheet is the user's and the two
    // can be told apart by id and club.
    auto row = cell(*screen, 1);
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row->btnLocalTeam()));
    ASSERT_TRUE(tap(*row->btnVisitorTeam()));
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].idRival, 60);
    EXPECT_EQ(sheets[0].idTeam, 10);
    EXPECT_TRUE(sheets[0].fromTournament);
    EXPECT_EQ(sheets[1].idRival, 61);
    EXPECT_EQ(sheets[1].idTeam, 11);
    EXPECT_TRUE(sheets[1].fromTournament);

    // The sheet has shown the result screen; the row's report brings the
    // same screen forward and makes no other.
    auto result = MatchResults::initWithDictionary(playedMatch(3, 0));
    Navigator::shared().openMatchResults(result, true);
    advance(0.5);
    // Runs the callback recorded with the home side's sheet, as a challenge made from that sheet
    // would.
    sheets[0].challenged(result);
    advance(0.5);
    EXPECT_EQ(resultScreensOnHome(), 1u);
    auto shown = std::dynamic_pointer_cast<MatchResultsViewController>(topOfHome());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->matchResults(), result);
}

TEST_F(LeagueRoundViewControllerTest, BadRoundsDrawWhatTheyCan)
{
    // Rounds with a gap: three keys are three rounds, the third ("5") never
    // listed since rounds are paged by number.
    Json gaps = {{"1", round(1)}, {"2", round(2)}, {"5", round(5)}};
    setLeague(100, 0, 2, gaps);
    auto screen = open(gaps, 2);
    EXPECT_EQ(screen->lblRound()->text(), "Round 2 of 3");
    // Round 3 is within the count of three but has no key of its own, so it shows no fixtures and
    // an empty date.
    tap(*screen->btnRightRound());
    EXPECT_EQ(screen->currentSeeingRound(), 3);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(screen->lblPlayDate()->text(), "");
    // The last round is the number of keys, 3, and not the highest key, 5, so paging ends here.
    tap(*screen->btnRightRound());
    EXPECT_EQ(screen->currentSeeingRound(), 3);

    // Text, a list and null all count as a league without rounds. The same open screen is filled
    // again each time, so the earlier rounds must also disappear, and the current round 4 falls
    // back to 1.
    for (const Json& bad : {Json("jornadas"), Json::array({1, 2}), Json()}) {
        screen->initWithDictionary(bad, 4, 0);
        EXPECT_EQ(screen->currentSeeingRound(), 1);
        EXPECT_EQ(screen->lblRound()->text(), "Round 1 of 0");
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    }
}

TEST_F(LeagueRoundViewControllerTest, TheCaptionsAndTitles)
{
    setLeague(100, 0, 2, rounds(3));
    // League type 1 is the premium league, hence the user's second place there and the highlighted
    // background.
    auto screen = open(rounds(3), 2, 1);
    EXPECT_EQ(screen->getControllerName(), "Round");
    EXPECT_EQ(screen->lblTitDivision()->text(), "3rd Division - Group 2");
    EXPECT_EQ(screen->lblPosicion()->text(), "Position: 2nd");
    EXPECT_TRUE(screen->imgBackground()->isHighlighted());
    EXPECT_EQ(screen->txtMatches()->text(), "Matches");
    // The column captions are put in capitals: the texts hold "Pos", "Result" and "Home team".
    EXPECT_EQ(screen->txtPosLocal()->text(), "POS");
    EXPECT_EQ(screen->txtResultado()->text(), "RESULT");
    EXPECT_EQ(screen->txtLocalName()->text(), "HOME TEAM");
    EXPECT_EQ(screen->txtAwayName()->text(), "AWAY TEAM");
}

TEST_F(LeagueRoundViewControllerTest, SnapshotOfARound)
{
    useRenderedPictures();
    useContentNetwork();
    Json jornadas = Json::object();
    for (int r = 1; r <= 18; ++r) {
        Json entry = {{"fecha", "Sat " + std::to_string(r) + " March"}};
        // Five fixtures a round, the second being the user's. The clubs stay within 1 to 4:
        // fixture 4 has club 1 at home and club 2 away.
        for (int k = 1; k <= 5; ++k) {
            const bool users = k == 2;
            entry["p" + std::to_string(k)] = {{"local",
                                                  side(users ? kUserId : 200 + k, users ? kUserTeam : (k % 4) + 1,
                                                      users ? "Kolvane FC" : "Club " + std::to_string(k), k % 3, k)},
                {"visitante", side(300 + k, (k + 1) % 4 + 1, "United " + std::to_string(k), (k + 1) % 2, 10 - k)}};
        }
        jornadas[std::to_string(r)] = entry;
    }
    setLeague(4000, 0, 12, jornadas);
    auto screen = open(jornadas, 12);
    // Round 11 is already played, so the picture shows scores and a date instead of dashes and a
    // countdown.
    tap(*screen->btnLeftRound());
    // The pictures still on their way must arrive before the window is drawn, or the snapshot
    // would lack them.
    settleDownloads();
    snapshot("league_rounds.png");
}

} // namespace
