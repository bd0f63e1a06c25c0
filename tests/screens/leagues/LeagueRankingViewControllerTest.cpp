/*
 * Checks the standings table of a league, both as a whole screen and as single rows. Json rows
 * stand in for the server's records: they go either through fillRankingWithArray into an opened
 * screen, or straight into a loose cell when only the drawing of a row matters. The user's id,
 * club, division and places come from the shared managers filled by the base fixture's SetUp, so a
 * test that changes them or the language does so before it opens the screen. Network tests also
 * register their pictures or queue their answers before the action that asks for them.
 */
#include "screens/leagues/LeagueRankingViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/ui/Label.h"
#include "screens/leagues/LeagueRankingCell.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"
#include "tests/screens/leagues/LeagueTablesTestSupport.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "screens/framework/Navigator.h"

#include <gtest/gtest.h>

namespace {

class LeagueRankingViewControllerTest : public LeagueTablesTest {
protected:
    // Only identity, name and points vary. The other figures are fixed and agree with each other:
    // 5 won, 2 drawn and 2 lost make the 9 played.
    static Json row(int id, int idTeam, const std::string& name, int points)
    {
        return {{"id", id}, {"id_equipo", idTeam}, {"nombre", name}, {"ptos", points}, {"pj", 9}, {"pg", 5}, {"pe", 2},
            {"pp", 2}, {"gf", 14}, {"gc", 8}};
    }

    // Ids start at 100 and clubs at 20, so no generated row is the user's (1234, club 1); a test
    // that needs his row replaces an entry. Points fall by one a row: 40, 39, 38 and so on.
    static Json standings(int rows)
    {
        Json list = Json::array();
        for (int k = 0; k < rows; ++k)
            list.push_back(row(100 + k, 20 + k, "Team " + std::to_string(k + 1), 40 - k));
        return list;
    }

    // League type 0 is the career league and 1 the premium one. The clock then moves half a
    // second, so tests meet the screen after its opening.
    std::shared_ptr<LeagueRankingViewController> open(const Json& ranking, int leagueType)
    {
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeagueRankingViewController>(
            LeagueRankingViewController::kNibName);
        screen->fillRankingWithArray(ranking, leagueType);
        advance(0.5);
        return screen;
    }

    // The cell belongs to no table here, so the index is the only thing that tells it its place.
    static std::shared_ptr<LeagueRankingCell> filledCell(const Json& dict, int index)
    {
        auto cell = LeagueRankingCell::make();
        cell->fillWithScoreboardPlayer(TournamentScoreBoardPlayer::initWithDictionary(dict), index);
        return cell;
    }

    // True only when the background and all nine labels are highlighted. False means that at least
    // one of them is not, which is weaker than none.
    static bool highlighted(const LeagueRankingCell& cell)
    {
        bool all = cell.imgBackground()->isHighlighted();
        for (const auto& label : {cell.lblPos(), cell.lblName(), cell.lblPtos(), cell.lblPJ(), cell.lblPG(),
                 cell.lblPE(), cell.lblPP(), cell.lblGF(), cell.lblGC()})
            all = all && label->isHighlighted();
        return all;
    }
};

TEST_F(LeagueRankingViewControllerTest, TheZoneGoesByTheRowWhateverTheData)
{
    // Expected picture by zero-based row: 0 gold, 1 to 3 orange, 4 and 5 green, 6 and 7 gray, 8 to
    // 11 red.
    const char* zones[] = {"gold_classification.jpg", "orange_classification.jpg", "orange_classification.jpg",
        "orange_classification.jpg", "green_classification.jpg", "green_classification.jpg", "gray_classification.jpg",
        "gray_classification.jpg", "red_classification.jpg", "red_classification.jpg", "red_classification.jpg",
        "red_classification.jpg"};
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        auto cell = filledCell(row(1, 1, "Any", 99 - index), index);
        EXPECT_TRUE(shows(*cell->imgPos(), zones[index]));
        // The index counts from 0 and the label from 1, so index 11 reads "12".
        EXPECT_EQ(cell->lblPos()->text(), std::to_string(index + 1));
    }
}

TEST_F(LeagueRankingViewControllerTest, TheUsersRowNeedsBothHisIdAndHisClub)
{
    struct Case {
        int id, idTeam;
        bool user;
    };
    // The matching pair comes first, so the second case also proves that the highlight is taken
    // off again. The zeros stand for a record without an owner, which must not pass for the user.
    const Case cases[] = {{kUserId, kUserTeam, true}, {kUserId, 8, false}, {99, kUserTeam, false}, {0, 0, false}};
    // One cell for every case: a reused cell loses the highlight of the row before.
    auto cell = LeagueRankingCell::make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.idTeam));
        cell->fillWithScoreboardPlayer(TournamentScoreBoardPlayer::initWithDictionary(row(c.id, c.idTeam, "X", 3)), 2);
        EXPECT_EQ(highlighted(*cell), c.user);
        // The name label is checked by itself because highlighted() already turns false when a
        // single view is plain.
        EXPECT_FALSE(cell->lblName()->isHighlighted() != c.user);
    }
}

TEST_F(LeagueRankingViewControllerTest, TheRowShowsTheRecordWithTheLocaleGrouping)
{
    auto cell = filledCell(row(5, 6, "Kolvane FC", 1200), 0);
    EXPECT_EQ(cell->lblName()->text(), "Kolvane FC");
    // The expected text comes from the same formatter, so the test holds whichever grouping sign
    // the locale uses.
    EXPECT_EQ(cell->lblPtos()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200));
    EXPECT_EQ(cell->lblPJ()->text(), "9");
    EXPECT_EQ(cell->lblPG()->text(), "5");
    EXPECT_EQ(cell->lblPE()->text(), "2");
    EXPECT_EQ(cell->lblPP()->text(), "2");
    EXPECT_EQ(cell->lblGF()->text(), "14");
    EXPECT_EQ(cell->lblGC()->text(), "8");
}

TEST_F(LeagueRankingViewControllerTest, TheTitlesNameTheGroupAndTheUsersPlaceInTheLeagueShown)
{
    // None of the ten rows is the user's, yet a place is shown: the 5 comes from the user manager
    // and not from a search of the table.
    auto screen = open(standings(10), 0);
    EXPECT_EQ(screen->getControllerName(), "Standings");
    EXPECT_EQ(screen->lblTitDivision()->text(), "3rd Division - Group 2");
    EXPECT_EQ(screen->lblPosition()->text(), "Position: 5th");
    EXPECT_FALSE(screen->imgBackground()->isHighlighted());
    EXPECT_EQ(screen->txtPos()->text(), "Pos");
    EXPECT_EQ(screen->txtName()->text(), "Name");
    EXPECT_EQ(screen->txtPts()->text(), "Pts");
    EXPECT_EQ(screen->txtGC()->text(), "GA");
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 10);

    // The premium league: its own place and background.
    screen->fillRankingWithArray(standings(10), 1);
    EXPECT_EQ(screen->lblPosition()->text(), "Position: 2nd");
    EXPECT_TRUE(screen->imgBackground()->isHighlighted());
}

TEST_F(LeagueRankingViewControllerTest, TheOrdinalsTakeTheGenderOfTheLanguage)
{
    // Set before opening, since the titles are written when the screen is filled. The words stay
    // English because the text table is unchanged; only the ordinals turn, feminine for the
    // division and masculine for the position.
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"es"});
    auto screen = open(standings(3), 0);
    EXPECT_EQ(screen->lblTitDivision()->text(), "3.ª Division - Group 2");
    EXPECT_EQ(screen->lblPosition()->text(), "Position: 5.º");
}

TEST_F(LeagueRankingViewControllerTest, OnlyTheCareerLeagueAsksForTheClubBackground)
{
    useContentNetwork();
    addPicture("personalizada.background_league2_1.jpg", 5);
    addPicture("personalizada.yourcell_classification_1.jpg", 6);
    Json list = standings(3);
    // Index 1 becomes the user's row, the one read back further down as row {0, 1}.
    list[1] = row(kUserId, kUserTeam, "Kolvane FC", 30);
    auto premium = open(list, 1);
    // Downloads must be finished before counting, or a request still on its way would make the
    // zero meaningless.
    settleDownloads();
    EXPECT_EQ(downloadsOf("personalizada.background_league2_1.jpg"), 0u);
    EXPECT_FALSE(premium->imgBackground()->image());

    tabBar->goBackAnimated(false);
    advance(0.5);
    auto screen = open(list, 0);
    ASSERT_TRUE(runUntil([&] { return screen->imgBackground()->image() != nullptr; }, 10.0));
    // The widths 5 and 6 given to the two pictures tell which of them arrived.
    EXPECT_EQ(screen->imgBackground()->image()->size().width, 5);
    // The user's row gets the club's own row picture.
    auto cell = std::dynamic_pointer_cast<LeagueRankingCell>(screen->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(runUntil([&] { return cell->imgBackground()->highlightedImage() != nullptr; }, 10.0));
    EXPECT_EQ(cell->imgBackground()->highlightedImage()->size().width, 6);
}

TEST_F(LeagueRankingViewControllerTest, ARowOpensThatManagersSheetAndItsChallengeShowsTheResult)
{
    Json list = standings(4);
    // Id 77 and club 12 differ from the generated 102 and 22, so the sheet's arguments can only
    // come from this record.
    list[2] = row(77, 12, "Sheet Team", 20);
    auto screen = open(list, 0);
    ASSERT_TRUE(tapRow(*screen->tableView(), {0, 2}));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].idRival, 77);
    EXPECT_EQ(sheets[0].idTeam, 12);
    EXPECT_FALSE(sheets[0].fromTournament);
    // The row stays selected for kDeselectDelay after the tap; the clock then goes just past that
    // delay.
    EXPECT_TRUE(screen->tableView()->indexPathForSelectedRow());
    advance(LeagueRankingViewController::kDeselectDelay + 0.01);
    EXPECT_FALSE(screen->tableView()->indexPathForSelectedRow());

    // The sheet shows the result screen first; the standings bring it
    // forward with the same match.
    auto result = MatchResults::initWithDictionary(playedMatch(2, 1));
    Navigator::shared().openMatchResults(result, true);
    advance(0.5);
    sheets[0].challenged(result);
    advance(0.5);
    EXPECT_EQ(resultScreensOnHome(), 1u);
    auto shown = std::dynamic_pointer_cast<MatchResultsViewController>(topOfHome());
    ASSERT_TRUE(shown);
    // Shared pointers compare by address, so this asks for the very same match object, not an
    // equal one.
    EXPECT_EQ(shown->matchResults(), result);
}

TEST_F(LeagueRankingViewControllerTest, TheRealSheetIsAskedForTheRowsManager)
{
    // The program's own route this time: the sheet itself asks for the data.
    TestNavigator::install().teamSheet = nullptr;
    // The answer is queued before the tap, so it is there when the sheet's request arrives.
    server.server().enqueue("ficha_equipo",
        standin::Answer::json({{"status", 0}, {"datos", {{"usuario", row(77, 12, "Sheet Team", 20)}}}}));
    Json list = standings(3);
    list[1] = row(77, 12, "Sheet Team", 20);
    auto screen = open(list, 0);
    ASSERT_TRUE(tapRow(*screen->tableView(), {0, 1}));
    ASSERT_TRUE(runUntil([&] { return !server.server().requestsFor("ficha_equipo").empty(); }, 10.0));
    const auto form = server.server().requestsFor("ficha_equipo").front().form;
    EXPECT_EQ(form.at("op"), "dame_datos");
    EXPECT_EQ(form.at("id_usuario"), "77");
    // The row's id_equipo travels under the key id_juego.
    EXPECT_EQ(form.at("id_juego"), "12");
    // The sheet shows with its answer (and goes with the window, not with
    // the request in flight).
    ASSERT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
    base::RunLoop::main().runOnce();
    advance(0.5);
}

TEST_F(LeagueRankingViewControllerTest, BadStandingsDrawAnEmptyOrZeroTable)
{
    struct Case {
        const char* name;
        Json ranking;
        int rows;
    };
    // Only an array counts as standings, so a record holding a valid row still gives 0. Within an
    // array, entries that are not records are dropped (one of four is left), while empty records
    // keep their rows.
    const Case cases[] = {
        {"a record", Json{{"1", row(1, 1, "A", 3)}}, 0},
        {"a text", Json("clasificacion"), 0},
        {"null", Json(), 0},
        {"entries that are not records", Json::array({1, "two", row(1, 1, "A", 3), Json()}), 1},
        {"rows without keys", Json::array({Json::object(), Json::object()}), 2},
    };
    auto screen = open(Json::array(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->fillRankingWithArray(c.ranking, 0);
        EXPECT_EQ(screen->lblTitDivision()->text(), "3rd Division - Group 2");
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.rows);
    }
    // The table still holds the last case, two records without keys, so its first row shows the
    // defaults: no name and zero points.
    auto cell = std::dynamic_pointer_cast<LeagueRankingCell>(screen->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblName()->text(), "");
    EXPECT_EQ(cell->lblPtos()->text(), "0");
    EXPECT_FALSE(highlighted(*cell));
}

TEST_F(LeagueRankingViewControllerTest, TheBannerShortensTheTable)
{
    auto screen = open(standings(5), 0);
    const double height = screen->tableView()->frame().height();
    // The banner callbacks are called directly, without an advertisement. Appearing takes 50 off
    // the height and disappearing must give back exactly the same.
    screen->adViewDidAppear();
    EXPECT_EQ(screen->tableView()->frame().height(), height - 50);
    screen->adViewDidDisappear();
    EXPECT_EQ(screen->tableView()->frame().height(), height);
}

TEST_F(LeagueRankingViewControllerTest, SnapshotOfTwentyTeams)
{
    useRenderedPictures();
    useContentNetwork();
    Json list = standings(20);
    // The user's row goes to index 4, which agrees with the fifth place in the title.
    list[4] = row(kUserId, kUserTeam, "Kolvane FC", 31);
    open(list, 0);
    settleDownloads();
    snapshot("league_standings.png");
}

} // namespace
