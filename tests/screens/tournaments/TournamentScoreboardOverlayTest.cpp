/*
 * Builds tournaments from JSON in memory, shows their standings over the fixture's window and
 * reads back what the table says. The path is the same throughout: row() and group() make the
 * standings, tournament() wraps them with a kind and a round, and open() shows the overlay and
 * runs its animations out. The rows are then read in two ways, namesIn() asking the overlay's own
 * table methods and cell() taking the finished cell from the table. The loops that open one
 * overlay after another hide each and finish its animations before the next.
 */
#include "screens/tournaments/TournamentScoreboardOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentScoreboardCaller.h"
#include "screens/tournaments/TournamentScoreboardCell.h"
#include "tests/screens/tournaments/TournamentOverlayTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

// Counts the calls where a flag would do for one, so that a close which tells its caller twice
// shows up as 2.
class RecordingCaller : public TournamentScoreboardCaller {
public:
    void scoreboardDidHide() override { ++hidden; }
    int hidden = 0;
};

class TournamentScoreboardOverlayTest : public TournamentOverlayTest {
protected:
    // Rows differ only in the values passed in, the rest being the same for each. The "gf" of 1200
    // is above a thousand so that the scored goals label matches only if it goes through the
    // decimal format.
    static Json row(int id, int team, const std::string& name, int points, Json group = nullptr)
    {
        Json dict = {{"id", id}, {"id_equipo", team}, {"nombre", name}, {"ptos", points}, {"pj", 3},
                     {"pg", 1},  {"pe", 0},           {"pp", 2},        {"gf", 1200},     {"gc", 4}};
        // Without a group the key is left out altogether, not sent as null. The "Unmarked" row
        // depends on this to be placed by the letter it is listed under.
        if (!group.is_null())
            dict["grupo"] = std::move(group);
        return dict;
    }
    static std::shared_ptr<Tournament> tournament(int type, int round, Json standings)
    {
        // The standings go in as they come: an object of letters to rows for groups, a plain array
        // for a league. Nothing checks that they fit the type, since some cases pass the wrong
        // shape on purpose.
        return Tournament::initWithDictionary({{"tipo", type},
                                               {"estado", 0},
                                               {"jornada_actual", round},
                                               {"total_jornadas", 6},
                                               {"id", 40},
                                               {"nombre", "Autumn Cup"},
                                               {"clasificacion", std::move(standings)}});
    }
    // A group of `count` rows named after the letter.
    static Json group(const std::string& letter, int count, int firstId)
    {
        Json rows = Json::array();
        // Ids count up from firstId and clubs from 20, while points fall from 9: group("A", 5,
        // 100) gives A1 to A5 with ids 100 to 104, clubs 20 to 24 and 9 down to 5 points. Clubs
        // repeat from group to group, so callers space firstId by a hundred to keep the ids apart.
        for (int i = 0; i < count; ++i)
            rows.push_back(row(firstId + i, 20 + i, letter + std::to_string(i + 1), 9 - i, letter));
        return rows;
    }

    // The empty caller by default is what the tournament page passes. The animations are run out
    // before returning, so that frames are read and buttons tapped in their final places.
    std::shared_ptr<TournamentScoreboardOverlay> open(const std::shared_ptr<Tournament>& t,
                                                      std::weak_ptr<TournamentScoreboardCaller> caller = {})
    {
        auto overlay = TournamentScoreboardOverlay::showStandings(t, std::move(caller));
        finishAnimations();
        return overlay;
    }

    static std::vector<std::string> namesIn(TournamentScoreboardOverlay& overlay, int section)
    {
        std::vector<std::string> names;
        auto& table = *overlay.tableView();
        // A letter is passed only where the section has one. The size is compared before the
        // letter is read, so a group tournament without letters, or a league, asks for its players
        // with nullopt instead of reading past the end.
        const std::optional<std::string> letter =
            section < int(overlay.arrayGroupChars().size()) && t_groups(overlay)
                ? std::optional<std::string>(overlay.arrayGroupChars()[std::size_t(section)])
                : std::nullopt;
        for (int r = 0; r < overlay.tableViewNumberOfRowsInSection(table, section); ++r) {
            auto player = overlay.getPlayerAtRow(r, letter);
            // A missing player becomes "(none)" and a player without a name an empty string, so
            // either shows up as a difference in the list of names.
            names.push_back(player ? player->name().value_or("") : "(none)");
        }
        return names;
    }
    // Looks at the kind alone, so a group tournament in its knockout rounds answers true as well;
    // namesIn() therefore needs its own check against the letters.
    static bool t_groups(TournamentScoreboardOverlay& overlay)
    {
        return overlay.myTournament() && overlay.myTournament()->type() == Tournament::kTypeGroups;
    }
    std::shared_ptr<TournamentScoreboardCell> cell(TournamentScoreboardOverlay& overlay, int row, int section = 0)
    {
        // The result is null when the table gives no cell or one of another class, so tests assert
        // on it before reading the labels.
        return std::dynamic_pointer_cast<TournamentScoreboardCell>(
            overlay.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, section)));
    }
};

TEST_F(TournamentScoreboardOverlayTest, GroupLettersAreSortedIgnoringCaseWithAStripEachAndGapsBetween)
{
    // The lower-case "a" tells the two orders apart: by character code the capitals come first and
    // the result would be B, C, a, while ignoring case gives a, B, C. The titles keep the letter's
    // case as it was sent.
    auto overlay = open(tournament(Tournament::kTypeGroups, 2,
                                   {{"B", group("B", 2, 100)}, {"a", group("a", 2, 200)}, {"C", group("C", 2, 300)}}));
    auto& table = *overlay->tableView();
    EXPECT_EQ(overlay->arrayGroupChars(), (std::vector<std::string>{"a", "B", "C"}));
    ASSERT_EQ(table.numberOfSections(), 3);
    const std::string titles[] = {"Group a", "Group B", "Group C"};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(overlay->tableViewTitleForHeaderInSection(table, s), titles[s]);
        EXPECT_EQ(overlay->tableViewHeightForHeaderInSection(table, s), 20);
        // The gap belongs between groups, so sections 0 and 1 have a footer of 20 and the last has
        // none.
        EXPECT_EQ(overlay->tableViewHeightForFooterInSection(table, s), s < 2 ? 20 : 0);
    }
    auto header = overlay->tableViewViewForHeaderInSection(table, 1);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->subviews().size(), 1u);
    auto strip = std::dynamic_pointer_cast<ui::Button>(header->subviews()[0]);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->currentTitle(), "Group B");
    EXPECT_EQ(strip->frame().size.width, table.bounds().width());
    EXPECT_EQ(namesIn(*overlay, 0), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(overlay->lblTitle()->text(), "Autumn Cup");
    EXPECT_EQ(overlay->txtPoints()->text(), "Pts");
    EXPECT_EQ(overlay->btnReinforce()->currentTitle(), "Reinforce");
    EXPECT_EQ(overlay->btnContinuar()->currentTitle(), "Continue");
}

// A group's strip, its title and the gap under it are twice as large on a
// tablet, whose table is twice as wide: a phone-sized strip would leave the
// title a thin line over a tablet's rows.
TEST_F(TournamentScoreboardOverlayTest, OnEveryDeviceTheGroupStripsAndGapsAreAsLargeAsTheDeviceWants)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        auto overlay = open(tournament(Tournament::kTypeGroups, 2, {{"A", group("A", 2, 100)}, {"B", group("B", 2, 200)}}));
        auto& table = *overlay->tableView();
        const double height = tablet ? 40 : 20;
        EXPECT_EQ(overlay->tableViewHeightForHeaderInSection(table, 0), height);
        EXPECT_EQ(overlay->tableViewHeightForFooterInSection(table, 0), height);
        EXPECT_EQ(overlay->tableViewHeightForFooterInSection(table, 1), 0) << "none under the last group";
        auto header = overlay->tableViewViewForHeaderInSection(table, 0);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->frame(), (gfx::Rect{0, 0, table.bounds().width(), height}));
        ASSERT_EQ(header->subviews().size(), 1u);
        auto strip = std::dynamic_pointer_cast<ui::Button>(header->subviews()[0]);
        ASSERT_TRUE(strip);
        // The strip's frame is in the header's coordinates and the header's in its parent's. They
        // can be compared directly because the header starts at 0, 0, and equality means the strip
        // covers it whole.
        EXPECT_EQ(strip->frame(), header->frame());
        EXPECT_EQ(strip->currentTitle(), "Group A");
        EXPECT_EQ(strip->titleLabel()->font(), gfx::Font::named("HelveticaNeue-Medium", tablet ? 24 : 12));
        // The overlay is closed before the next device is taken on, so that each device lays out
        // an overlay of its own.
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(TournamentScoreboardOverlayTest, EachGroupShowsTheRowsOfItsOwnLetterHoweverUnevenTheGroupsAre)
{
    // 15 rows in four groups: five, four, three and three.
    Json b = group("B", 4, 200);
    // Listed under B, but its own group is D.
    b.push_back(row(250, 50, "Stray", 1, "D"));
    // Listed under C without a group of its own: it stays under C.
    Json c = group("C", 2, 300);
    c.push_back(row(350, 51, "Unmarked", 0));
    auto overlay = open(tournament(Tournament::kTypeGroups, 3,
                                   {{"A", group("A", 5, 100)}, {"B", b}, {"C", c}, {"D", group("D", 2, 400)}}));
    // The lists hold 5 + 5 + 3 + 2 rows. The total staying at 15 shows that the stray row is moved
    // to its group, neither lost nor counted in both.
    ASSERT_EQ(overlay->arrayScoreboard().size(), 15u);
    ASSERT_EQ(overlay->tableView()->numberOfSections(), 4);
    // "Stray" comes before D1 although it has 1 point against 9: the expected order is that of the
    // lists, B's before D's, and not that of the points.
    const std::vector<std::vector<std::string>> expected = {
        {"A1", "A2", "A3", "A4", "A5"},
        {"B1", "B2", "B3", "B4"},
        {"C1", "C2", "Unmarked"},
        {"Stray", "D1", "D2"},
    };
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        // The count comes from the table and the names from the overlay, so a table that had not
        // taken in the groups would differ here even if the overlay's own data were right.
        EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(s), int(expected[std::size_t(s)].size()));
        EXPECT_EQ(namesIn(*overlay, s), expected[std::size_t(s)]);
    }
    // Positions count within the group's own table.
    auto fifth = cell(*overlay, 4, 0);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->lblPosition()->text(), "5º");
    EXPECT_EQ(fifth->lblName()->text(), "A5");
    EXPECT_EQ(fifth->lblScoredGoals()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200));
    snapshot("tournament_group_standings.png");
}

TEST_F(TournamentScoreboardOverlayTest, TheTableTakesItsShapeFromTheKindAndTheRound)
{
    // `rows` holds one count for each section, so a case with no sections has an empty list.
    struct Case {
        const char* name;
        int type, round;
        Json standings;
        int sections;
        std::vector<int> rows;
    };
    const Json league = Json::array({row(1, 2, "One", 9), row(3, 4, "Two", 6), row(5, 6, "Three", 3)});
    const Json groups = {{"A", group("A", 2, 100)}};
    // Standings of the wrong shape end differently for each kind: a league keeps its one section
    // with no rows, a group tournament has no sections. Among the negative rounds, -2 still shows
    // the groups and -5 does not.
    const Case cases[] = {
        {"league", Tournament::kTypeLeague, 3, league, 1, {3}},
        {"empty league", Tournament::kTypeLeague, 1, Json::array(), 1, {0}},
        {"league standings of the wrong shape", Tournament::kTypeLeague, 1, groups, 1, {0}},
        {"group stage", Tournament::kTypeGroups, 2, groups, 1, {2}},
        {"knockout draw pending", Tournament::kTypeGroups, -2, groups, 1, {2}},
        {"quarter-finals", Tournament::kTypeGroups, -5, groups, 0, {}},
        {"kind 1", 1, 2, groups, 0, {}},
        {"groups of the wrong shape", Tournament::kTypeGroups, 2, league, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto overlay = open(tournament(c.type, c.round, c.standings));
        auto& table = *overlay->tableView();
        // This has to stop the case on a mismatch, because the loop below uses the expected number
        // of sections to index both the table and `rows`.
        ASSERT_EQ(table.numberOfSections(), c.sections);
        for (int s = 0; s < c.sections; ++s)
            EXPECT_EQ(table.numberOfRowsInSection(s), c.rows[std::size_t(s)]);
        if (c.type == Tournament::kTypeLeague) {
            EXPECT_EQ(overlay->tableViewHeightForHeaderInSection(table, 0), 0);
            EXPECT_FALSE(overlay->tableViewViewForHeaderInSection(table, 0));
            EXPECT_EQ(overlay->tableViewHeightForFooterInSection(table, 0), 0);
        }
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(TournamentScoreboardOverlayTest, OnlyTheRowWithTheUsersIdAndClubIsHighlighted)
{
    // The picture is made 11 pixels wide, and that width is how the test later knows that the
    // highlight shown is this one and not another.
    addPicture("personalizada.list_ranking_yourteam_7.png", 11);
    // The first two rows each match the user by one value only. A comparison by club alone would
    // mark rows 0 and 2, and one by id alone rows 1 and 2.
    auto overlay = open(tournament(Tournament::kTypeLeague, 2,
                                   Json::array({row(55, kUserTeam, "Same club", 9), row(kUserId, 8, "Same id", 8),
                                                row(kUserId, kUserTeam, "Mine", 7), row(56, 9, "Other", 6)})));
    const std::vector<bool> expected = {false, false, true, false};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        auto row = cell(*overlay, r);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->isUsersRow(), expected[std::size_t(r)]);
        EXPECT_EQ(row->imgBackground()->isHighlighted(), expected[std::size_t(r)]);
        EXPECT_EQ(row->lblPoints()->isHighlighted(), expected[std::size_t(r)]);
        EXPECT_EQ(row->lblName()->isHighlighted(), expected[std::size_t(r)]);
    }
    auto mine = cell(*overlay, 2);
    // The cell is marked as soon as it is filled, but its picture arrives later, so the picture is
    // waited for while the flags above are read at once.
    ASSERT_TRUE(runUntil([&] { return mine->imgBackground()->highlightedImage() != nullptr; }, 10.0));
    EXPECT_EQ(mine->imgBackground()->highlightedImage()->pixelWidth(), 11);
    EXPECT_EQ(mine->lblPosition()->text(), "3º");

    // Reused for another row, the cell drops the highlight.
    mine->fillWithScoreboardPlayer(TournamentScoreBoardPlayer::initWithDictionary(row(56, 9, "Other", 6)), overlay, 3);
    EXPECT_FALSE(mine->imgBackground()->isHighlighted());
    EXPECT_FALSE(mine->lblName()->isHighlighted());
}

TEST_F(TournamentScoreboardOverlayTest, EveryCloseTellsTheCallerOnceAndAPageCallerHearsNothing)
{
    auto caller = std::make_shared<RecordingCaller>();
    auto overlay = open(tournament(Tournament::kTypeLeague, 2, Json::array({row(1, 2, "One", 3)})), caller);
    // The first tap must reach the button. The result of the second is not asserted, because what
    // counts is only that the caller hears nothing more from it.
    ASSERT_TRUE(tap(*overlay->btnContinuar()));
    // A quick second finger lands on the overlay as it shrinks away.
    tapWhereItLies(*overlay->btnContinuar());
    // Read before the animations are finished: the caller is told when the close begins, while the
    // overlay leaves its superview only once the animation has ended.
    EXPECT_EQ(caller->hidden, 1);
    finishAnimations();
    EXPECT_FALSE(overlay->superview());

    auto again = open(tournament(Tournament::kTypeLeague, 2, Json::array()), caller);
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    // The same caller goes on counting, so 2 means one call from the tap above and one from the
    // notification, which closes the overlay without any tap.
    EXPECT_EQ(caller->hidden, 2);
    EXPECT_FALSE(again->isShowing());

    // The tournament page passes no caller; a caller gone is not called.
    auto fromPage = open(tournament(Tournament::kTypeLeague, 2, Json::array()));
    fromPage->hide();
    auto gone = std::make_shared<RecordingCaller>();
    auto orphan = open(tournament(Tournament::kTypeLeague, 2, Json::array()), gone);
    // The overlay was given a weak pointer and the test drops its own reference here, so hide()
    // has to cope with a caller that has expired.
    gone.reset();
    orphan->hide();
    EXPECT_FALSE(orphan->isShowing());
}

TEST_F(TournamentScoreboardOverlayTest, ARowOpensItsManagersTeamSheetAndReinforceOpensTheShopsEquipment)
{
    std::vector<std::tuple<int, int, bool>> sheets;
    TestNavigator& market = TestNavigator::install();
    market.teamSheet = [&](int idRival, int idTeam, bool fromTournament, Navigator::Challenged) {
        sheets.emplace_back(idRival, idTeam, fromTournament);
    };
    int shops = 0;
    market.shopEquipments = [&] { ++shops; };
    auto caller = std::make_shared<RecordingCaller>();
    auto overlay = open(tournament(Tournament::kTypeGroups, 1, {{"A", group("A", 2, 100)}}), caller);
    auto second = cell(*overlay, 1);
    ASSERT_TRUE(second);
    // The manager's name takes the tap (the row's button lies over it).
    const auto& name = *second->lblName();
    // The label's centre is turned into window coordinates and the touch is sent to the window, so
    // that hit testing decides what receives it, as with a real finger.
    const gfx::Point p = name.convertPointToView(name.bounds().center(), window.get());
    ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, p));
    window->sendTouch(ui::TouchPhase::Ended, p);
    ASSERT_EQ(sheets.size(), 1u);
    // Row 1 is the second of group("A", 2, 100): id 100 + 1 and club 20 + 1. The true marks the
    // sheet as opened from a tournament.
    EXPECT_EQ(sheets[0], std::make_tuple(101, 21, true));

    ASSERT_TRUE(tap(*overlay->btnReinforce()));
    EXPECT_EQ(shops, 1);
    // The standings stay open below the shop.
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(caller->hidden, 0);
}

} // namespace
