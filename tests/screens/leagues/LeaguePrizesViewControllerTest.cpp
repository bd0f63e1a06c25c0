/*
 * Follows the league prizes screen from its request to the drawn rows. Small builders make the
 * server's answers; open() queues one, picks the league, has the screen ask for its prizes and
 * waits until the answer is handled; rowAt() then finds the cell of a position from 0 to 9. The
 * ten positions lie in three sections of 1, 7 and 2 rows: up, other prizes, down. The strip test
 * also calls the screen's header methods directly, and the slot test fills a lone cell with no
 * screen or server.
 */
#include "screens/leagues/LeaguePrizesViewController.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screens/leagues/LeaguePrizesCell.h"
#include "screens/leagues/LeagueRows.h"
#include "screens/leagues/PrizesOverlay.h"
#include "tests/screens/leagues/LeagueTablesTestSupport.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

class LeaguePrizesViewControllerTest : public LeagueTablesTest {
protected:
    // The standing is 1 for going up, 0 for staying and -1 for going down. A null prize leaves the
    // "premio" key out instead of storing a null, so entry(-1) is just {"clasificacion": -1}.
    static Json entry(int standing, Json prize = Json())
    {
        Json dict = {{"clasificacion", standing}};
        if (!prize.is_null())
            dict["premio"] = std::move(prize);
        return dict;
    }
    // Kinds 1 and 2 carry an amount: the cell writes the first in the shield slot and the second
    // in the budget slot.
    static Json shields(int amount) { return {{"tipo", 1}, {"cantidad", amount}}; }
    static Json cash(int amount) { return {{"tipo", 2}, {"cantidad", amount}}; }
    static Json special(const std::string& text)
    {
        // Kind 6 has no amount; its text is what the cell shows, in place of the standing's word.
        return {{"tipo", 6}, {"datos", {{"imagen", "prize_tv.png"}, {"texto", text}}}};
    }

    // The prizes of a career league group: up, then other prizes, then down.
    static Json tenPrizes()
    {
        // Positions 0 to 2 are a special prize, 50 shields and 20000 in cash. The loop fills 3 to
        // 7, where the odd ones get 10 shields and 4 and 6 get nothing. The last two go down, one
        // with cash and one bare, which makes 1 + 2 + 5 + 2 = 10 entries.
        Json list = Json::array({entry(1, special("A trip")), entry(1, shields(50)), entry(0, cash(20000))});
        for (int k = 3; k < 8; ++k)
            list.push_back(entry(0, k % 2 ? shields(10) : Json()));
        list.push_back(entry(-1, cash(500)));
        list.push_back(entry(-1));
        return list;
    }

    // Status 0 marks an accepted answer; the refused one further down uses 2.
    static Json answer(Json prizes) { return {{"status", 0}, {"datos", {{"premios", std::move(prizes)}}}}; }

    // The screen as the league screen opens it, its answer arrived.
    std::shared_ptr<LeaguePrizesViewController> open(int leagueType, const Json& reply)
    {
        // The league has to be selected before the request, which names it, and the reply queued
        // before anything asks for it.
        LeagueManager::sharedManager().setLeagueSelected(leagueType);
        server.server().enqueue("liga", "dame_premios", Answer::json(reply));
        // The server keeps the requests of earlier screens in the same test, so the new one is
        // recognised by the count going up.
        const std::size_t asked = server.server().requestsFor("liga").size();
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeaguePrizesViewController>(
            LeaguePrizesViewController::kNibName);
        screen->drawImagesWithLeagueType(leagueType);
        screen->getLeaguePrizes();
        // No pending requests is also true before anything is sent, so the arrival at the server
        // is awaited first. These are EXPECT and not ASSERT because a fatal check can't be used in
        // a function that returns a value.
        EXPECT_TRUE(runUntil([&] { return server.server().requestsFor("liga").size() > asked; }, 10.0));
        // The answer handed to the screen on the main thread.
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
        advance(0.5);
        showAllRows(*screen);
        return screen;
    }

    // Tall enough for every row to have its cell.
    static void showAllRows(LeaguePrizesViewController& screen)
    {
        auto frame = screen.tableView()->frame();
        // The table has cells just for the rows in view; at a lower height rowAt() would give null
        // for the rows beyond it. The layout must follow the new frame, as it is what creates
        // them.
        frame.size.height = 800;
        screen.tableView()->setFrame(frame);
        screen.tableView()->layoutIfNeeded();
    }

    // Turns a position counted over the whole table into its section and row: 0 is the first
    // section, 1 to 7 the second, 8 and 9 the third. Position 9, for example, is row 9 - 8 = 1 of
    // section 2. The result is null when the row has no cell, so callers check it before use.
    static std::shared_ptr<LeaguePrizesCell> rowAt(const LeaguePrizesViewController& screen, int position)
    {
        const int section = position == 0 ? 0 : position < 8 ? 1 : 2;
        const int row = position - LeaguePrizesViewController::kSectionStarts[section];
        return std::dynamic_pointer_cast<LeaguePrizesCell>(screen.tableView()->cellForRowAtIndexPath({section, row}));
    }

    // What a position shows without prize data: its place, zone and the stay word.
    void expectKeyless(const LeaguePrizesViewController& screen, int position)
    {
        // Positions count from 0 and places from 1, so position 3 must read as the 4th place.
        SCOPED_TRACE(position);
        auto cell = rowAt(screen, position);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblClasificado()->text(), LeagueRows::masculineOrdinal(position + 1) + " place");
        EXPECT_EQ(cell->lblBudgetDesc()->text(), "Stays");
        EXPECT_EQ(cell->lblAsc()->text(), "");
        EXPECT_EQ(cell->lblShield()->text(), "");
        EXPECT_FALSE(cell->icoShield()->image());
        EXPECT_TRUE(shows(*cell->imgBackground(), "othercell_prizes.jpg"));
    }
};

TEST_F(LeaguePrizesViewControllerTest, TheRequestNamesTheLeagueShown)
{
    struct Case {
        int selected;
        const char* premium;
    };
    // A selection of -1 is sent as "0", the same as the career league.
    const Case cases[] = {{0, "0"}, {1, "1"}, {-1, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        open(c.selected, answer(tenPrizes()));
        const auto form = server.server().requestsFor("liga").back().form;
        EXPECT_EQ(form.at("op"), "dame_premios");
        EXPECT_EQ(form.at("premium"), c.premium);
        // Leaves this screen, and lets the move finish, before the next case opens its own.
        tabBar->goBackAnimated(false);
        advance(0.5);
    }
}

TEST_F(LeaguePrizesViewControllerTest, TheAnswerFillsTheTitlesAndTheTenPositions)
{
    auto screen = open(0, answer(tenPrizes()));
    EXPECT_EQ(screen->getControllerName(), "Prizes");
    // Nothing in this test sets the division, the group or the fifth place; they come with the
    // base fixture, so a change there shows up here.
    EXPECT_EQ(screen->lblTitDivision()->text(), "3rd Division - Group 2");
    EXPECT_EQ(screen->lblPosicion()->text(), "Position: 5th");
    EXPECT_TRUE(screen->btnPrizes()->isHidden());
    EXPECT_FALSE(screen->imgBackAwards()->isHighlighted());
    EXPECT_EQ(screen->arrayData().size(), 10u);
    EXPECT_EQ(screen->tableView()->numberOfSections(), 3);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(1), 7);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), 2);
    // The user is fifth: only that row lights up.
    for (int position = 0; position < 10; ++position) {
        SCOPED_TRACE(position);
        auto cell = rowAt(*screen, position);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->imgBackground()->isHighlighted(), position == 4);
        EXPECT_TRUE(shows(*cell->icoPos(), LeagueRows::zoneImageForPosition(position + 1)));
    }
    // Position 2 holds the 20000 in cash. The expected text goes through the formatter, so the
    // check doesn't fix how thousands are separated.
    EXPECT_EQ(rowAt(*screen, 2)->lblBudgetDesc()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(20000));
}

TEST_F(LeaguePrizesViewControllerTest, ThePremiumLeagueHasItsPlaceItsButtonAndNoRelegationStrip)
{
    // The prizes are the same as in the career test, so what differs below comes from the league
    // type alone.
    auto screen = open(1, answer(tenPrizes()));
    EXPECT_EQ(screen->lblPosicion()->text(), "Position: 2nd");
    EXPECT_TRUE(screen->imgBackAwards()->isHighlighted());
    EXPECT_FALSE(screen->btnPrizes()->isHidden());
    EXPECT_EQ(screen->btnPrizes()->currentTitle(), "More info");
    // The two last rows stay in the premium league; what it drops is the strip above them.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), 2);
    EXPECT_TRUE(rowAt(*screen, 1)->imgBackground()->isHighlighted());
    EXPECT_FALSE(rowAt(*screen, 4)->imgBackground()->isHighlighted());

    ASSERT_TRUE(tap(*screen->btnPrizes()));
    advance(1.0);
    EXPECT_TRUE(std::dynamic_pointer_cast<PrizesOverlay>(topOverlay()));
}

TEST_F(LeaguePrizesViewControllerTest, TheStripsSayWhereEachSectionLeads)
{
    struct Case {
        int division, leagueType;
        const char *first, *last;
        double lastHeight;
    };
    // Above the first division the first strip names the division one lower in number, so 40 gives
    // 39, and in the career league the last strip names the next one, 41. Divisions 1 and 0 have
    // nowhere higher to go. The premium league has no way down: its last strip has no text and no
    // height, and in division 1 its first strip says "Champion".
    const Case cases[] = {
        {1, 0, "Already in the first", "Down to division 2", 20},
        {1, 1, "Champion", "", 0},
        {0, 0, "Already in the first", "Down to division 1", 20},
        {3, 0, "Up to division 2", "Down to division 4", 20},
        {3, 1, "Up to division 2", "", 0},
        {40, 0, "Up to division 39", "Down to division 41", 20},
    };
    // One screen serves all the cases: the strips follow the user's division and the league type,
    // not the answer, so no new request is needed.
    auto screen = open(0, answer(tenPrizes()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.division) + "/" + std::to_string(c.leagueType));
        UserManager::sharedManager().setLeagueDivision(c.division);
        screen->drawImagesWithLeagueType(c.leagueType);
        screen->tableView()->reloadData();
        EXPECT_EQ(screen->headerTextForSection(0), c.first);
        EXPECT_EQ(screen->headerTextForSection(1), "Other prizes");
        EXPECT_EQ(screen->headerTextForSection(2), c.last);
        EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 0), 20);
        EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 2), c.lastHeight);
        auto strip = screen->tableViewViewForHeaderInSection(*screen->tableView(), 0);
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->frame().width(), 320);
        EXPECT_EQ(strip->frame().height(), 20);
    }
}

TEST_F(LeaguePrizesViewControllerTest, APrizeTakesItsSlotOverTheStandingWord)
{
    // A null icon name means that the slot must be empty; the background is expected in each case.
    struct Case {
        const char* name;
        Json prize;
        const char *asc, *budget, *shield;
        const char *ascIcon, *budgetIcon, *background;
        bool shieldIcon;
    };
    // Special prizes and standings share a slot, so "A trip" pushes out "Promoted", while shields
    // have a slot of their own and leave the word in place. A staying row loses its "Stays" to
    // either kind of amount: 300 in cash takes the slot, and 5 shields leave it empty. An unknown
    // standing is drawn like a staying row, and an unknown prize kind shows nothing.
    const Case cases[] = {
        {"promoted, no prize", entry(1), "Promoted", "", "", "ascendicon_prizes.png", nullptr, "ascendcell_prizes.jpg",
            false},
        {"promoted with a special prize", entry(1, special("A trip")), "A trip", "", "", "ascendicon_prizes.png",
            nullptr, "ascendcell_prizes.jpg", false},
        {"promoted with shields", entry(1, shields(50)), "Promoted", "", "50", "ascendicon_prizes.png", nullptr,
            "ascendcell_prizes.jpg", true},
        {"stays with shields", entry(0, shields(5)), "", "", "5", nullptr, nullptr, "othercell_prizes.jpg", true},
        {"stays with cash", entry(0, cash(300)), "", "300", "", nullptr, "ico_budget.png", "othercell_prizes.jpg",
            false},
        {"relegated with cash", entry(-1, cash(700)), "", "700", "", nullptr, "ico_budget.png",
            "descendcell_prizes.jpg", false},
        {"relegated with a special prize", entry(-1, special("A cap")), "A cap", "", "", nullptr,
            "descendicon_prizes.png", "descendcell_prizes.jpg", false},
        {"an unknown standing and prize kind", entry(7, {{"tipo", 9}, {"cantidad", 4}}), "", "", "", nullptr, nullptr,
            "othercell_prizes.jpg", false},
    };
    // One cell for every case: a reused cell keeps nothing of the row before.
    auto cell = LeaguePrizesCell::make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position counts from 0, so 6 gives "7th place" whatever the prize is.
        cell->fillWithPrize(c.prize, 6);
        EXPECT_EQ(cell->lblAsc()->text(), c.asc);
        EXPECT_EQ(cell->lblBudgetDesc()->text(), c.budget);
        EXPECT_EQ(cell->lblShield()->text(), c.shield);
        if (c.ascIcon) {
            EXPECT_TRUE(shows(*cell->icoAsc(), c.ascIcon));
        } else {
            // Either an image or a missing picture's name on the layer means that an icon was set,
            // so an empty slot must have neither.
            EXPECT_TRUE(!cell->icoAsc()->image() && cell->icoAsc()->layer()->missingContentsName().empty());
        }
        if (c.budgetIcon) {
            EXPECT_TRUE(shows(*cell->icoBudgetDesc(), c.budgetIcon));
        } else {
            EXPECT_TRUE(
                !cell->icoBudgetDesc()->image() && cell->icoBudgetDesc()->layer()->missingContentsName().empty());
        }
        EXPECT_EQ(
            cell->icoShield()->image() || !cell->icoShield()->layer()->missingContentsName().empty(), c.shieldIcon);
        EXPECT_TRUE(shows(*cell->imgBackground(), c.background));
        EXPECT_EQ(cell->lblClasificado()->text(), "7th place");
    }
}

TEST_F(LeaguePrizesViewControllerTest, AShortOrStrangeListStillDrawsTenPositions)
{
    struct Case {
        const char* name;
        Json reply;
        std::size_t kept;
    };
    // The count is of the records kept, not of the rows drawn. A single record or a bare text in
    // place of the list counts as one, and an answer without the prizes, or without any data,
    // leaves none.
    const Case cases[] = {
        {"three prizes", answer(Json::array({entry(1, shields(9)), entry(1), entry(0, cash(1))})), 3},
        {"one record", answer(entry(1, shields(9))), 1},
        {"a text", answer("premios"), 1},
        {"no prizes", Json{{"status", 0}, {"datos", Json::object()}}, 0},
        {"no data", Json{{"status", 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(0, c.reply);
        EXPECT_EQ(screen->arrayData().size(), c.kept);
        // The longest of these lists has three records, at positions 0 to 2, so from 3 on no case
        // has any data to show.
        for (int position = 3; position < 10; ++position)
            expectKeyless(*screen, position);
        tabBar->goBackAnimated(false);
        advance(0.5);
    }
}

TEST_F(LeaguePrizesViewControllerTest, ARefusedAnswerLeavesThePositionsBare)
{
    // Nothing of a refused answer is kept, so here the check starts at the very first position.
    auto screen = open(0, Json{{"status", 2}, {"mensaje", "Not now"}});
    EXPECT_TRUE(screen->arrayData().empty());
    for (int position = 0; position < 10; ++position)
        expectKeyless(*screen, position);
}

TEST_F(LeaguePrizesViewControllerTest, OnATabletTheTableAndItsStripsAreTwiceAsLarge)
{
    // Has to come before open(), because the screen picks its interface file and its sizes by the
    // device.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    auto screen = open(1, answer(tenPrizes()));
    // The tablet's interface files (the test's window keeps its phone width).
    EXPECT_EQ(screen->btnPrizes()->frame().height(), 52);
    EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 0), 40);
    // Doubling changes nothing here: the premium league has no last strip on the tablet either.
    EXPECT_EQ(screen->tableViewHeightForHeaderInSection(*screen->tableView(), 2), 0);
    auto strip = screen->tableViewViewForHeaderInSection(*screen->tableView(), 1);
    ASSERT_TRUE(strip);
    // Twice the phone's strip, 320 by 20, and not the width of the tablet's screen.
    EXPECT_EQ(strip->frame().width(), 640);
    EXPECT_EQ(strip->frame().height(), 40);
    auto cell = rowAt(*screen, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->frame().height(), 88);
}

TEST_F(LeaguePrizesViewControllerTest, SnapshotOfTheCareerPrizes)
{
    // Both are switched on before the screen opens, so that the pictures it asks for while drawing
    // are real ones.
    useRenderedPictures();
    useContentNetwork();
    auto screen = open(0, answer(tenPrizes()));
    // open() left the table 800 points high; this gives it 204 again for the picture, so that it
    // ends at 224 + 204 = 428.
    screen->tableView()->setFrame({0, 224, 320, 204});
    // Comes after the new frame and before the snapshot, so that no picture is still on its way
    // when the screen is captured.
    settleDownloads();
    snapshot("league_prizes.png");
}

} // namespace
