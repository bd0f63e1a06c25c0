/*
 * Drives the market screen from the outside, with taps, clock steps and queued server answers, and
 * checks its rows, modes, purchases, countdowns and club lists. Most tests open the screen through
 * openAuctions, act on it, then compare the rows, the overlay on top or the form of the last
 * request. Answers are queued before the action that asks for them, and requests are counted
 * before it too. Tests that loop over devices switch the device first and then open a new screen,
 * since the layout depends on it.
 */
#include "screens/market/AuctionViewController.h"

#include "Libraries/KLCustomBadge.h"
#include "Managers/RealTeam.h"
#include "platform/base/Paths.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/MenuButton.h"
#include "screens/framework/NewsPaperNew.h"
#include "screens/market/LicenseBuyOverlay.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/market/AuctionTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using standin::Answer;

// Four plain auctions, one a position, in each bid state, and a keeper
// with no position the market knows.
Json mixedList()
{
    // Ids 1 to 5 stand at positions 1 to 4, two of them at position 2; ids 6 and 7 have positions
    // 0 and 9, which no toggle covers. Bid states 1 and 2 mark ids 2, 3, 5, 6 and 7, which gives
    // the five bids the badge counts.
    return Json::array({plainAuction(1, 1, 0), plainAuction(2, 2, 1), plainAuction(3, 3, 2), plainAuction(4, 4, 0),
                        plainAuction(5, 2, 2), plainAuction(6, 0, 1), plainAuction(7, 9, 2)});
}

class AuctionViewControllerTest : public AuctionScreenTest {};

// What the phones leave between the list's end and the tab bar.
constexpr double kListToTabBar = 12;

TEST_F(AuctionViewControllerTest, TheSigningsButtonListsTheGeneralMarketInItsThreeKindsOfCells)
{
    // One offer for each kind of cell, and a fourth that is both direct buy and featured. It gets
    // the limited cell, so "limitado" decides the cell before "crack" does.
    const Json offers = Json::array(
        {plainAuction(1, 4, 1), offer(2, 3, {{"crack", 1}, {"escudos", 150}, {"precio", 7800000}, {"fin_subasta", 90}}),
         offer(3, 2, {{"limitado", 1}, {"escudos", 95}, {"escudos_sin", 140}, {"unidades", 3}}),
         offer(4, 1, {{"limitado", 2}, {"crack", 1}, {"escudos", 40}, {"escudos_sin", 65}, {"fecha_limited", 3600}})});
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    EXPECT_EQ(tabBar->selectedIndex(), AuctionViewController::kSelection);
    EXPECT_EQ(screen->getControllerName(), "Signings");
    const auto form = lastForm("subastas");
    EXPECT_EQ(form.at("op"), "dame_datos");
    // The general market is asked for as franchise 0; a club's list carries the club's own id.
    EXPECT_EQ(form.at("id_franquicia"), "0");
    EXPECT_TRUE(screen->btnFilter()->isSelected());
    EXPECT_EQ(screen->btnFilter()->currentTitle(), "AUCTIONS");
    EXPECT_TRUE(screen->topBoxView()->isHidden());
    // The 25 is the squad limit the fixture sets.
    EXPECT_EQ(screen->lblNumPlayers()->text(), "0\n/25");

    struct Case {
        int row;
        const char* file;
        std::string shieldsTitle, budgetTitle, timer;
    };
    const Case cases[] = {
        {0, AuctionCell::kAuctionNibName, "Bid now", "", "00:10:00"},
        {1, AuctionCell::kFeaturedNibName, "150 shields", grouped(7800000) + " cash", ""},
        {2, AuctionCell::kLimitedNibName, "95 shields", "", "3 units"},
        {3, AuctionCell::kLimitedNibName, "40 shields", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto cell = cellAt(*screen, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), c.file);
        EXPECT_EQ(cell->myIdentifier(), c.file);
        EXPECT_EQ(cell->btnShieldsCost()->currentTitle(), c.shieldsTitle);
        // An empty title here means the row's budget button is not compared. Row 2 shows its
        // regular price in the disabled state, which is read separately below.
        if (!c.budgetTitle.empty()) {
            EXPECT_EQ(cell->btnBudgetCost()->currentTitle(), c.budgetTitle);
        }
        ASSERT_TRUE(cell->cardView());
        EXPECT_EQ(cell->cardView()->superview(), cell->cardContainer());
    }
    // The limited edition's regular price, the direct buy's plain background.
    auto limited = cellAt(*screen, 2);
    // The regular price is only a title for the disabled state, so the current title would not be
    // the thing to ask for. The 140 comes from "escudos_sin".
    EXPECT_EQ(limited->btnBudgetCost()->titleForState(ui::ControlState::Disabled).value_or(""), "140 shields");
    EXPECT_FALSE(limited->imgBackground()->isHidden());
    auto direct = cellAt(*screen, 3);
    EXPECT_TRUE(direct->imgBackground()->isHidden());
    // The direct buy has 3600 seconds in "fecha_limited", so its countdown has something to count.
    EXPECT_TRUE(direct->timerLabel()->isRunning());
}

// Each control of a plain auction's row, tapped at its centre through the
// window: the bid button and the larger area around it open the bid panel,
// the card (and the space under it) the big card, never the other one.
// On a tablet each kind of row is twice a phone row, as its card is, so the
// footballer's name ends before the row's price buttons and the bid stays on
// the row's background.
TEST_F(AuctionViewControllerTest, OnATabletEachKindOfRowHoldsItsCardClearOfItsButtons)
{
    // Comes before the window is resized and the screen opened, so both are laid out for a tablet.
    TabletDevice tablet;
    window->setFrame({0, 0, 768, 1024});
    const Json offers = Json::array(
        {plainAuction(1, 4, 1), offer(2, 3, {{"crack", 1}, {"escudos", 150}, {"precio", 7800000}, {"fin_subasta", 90}}),
         offer(3, 2, {{"limitado", 1}, {"escudos", 95}, {"escudos_sin", 140}, {"unidades", 3}})});
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    // The name, the card and the buttons sit in different parent views, so their edges can only be
    // compared in the window's coordinates.
    const auto inWindow = [this](const ui::View& view) { return view.convertRectToView(view.bounds(), window.get()); };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Twice the 92 points of a phone row.
        EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height(), 184);
        auto cell = visibleCellAt(*screen, row);
        ASSERT_TRUE(cell && cell->cardView());
        const auto name = CardMakers::readCardLabels(*cell->cardView()).name;
        ASSERT_TRUE(name);
        const gfx::Rect nameRect = inWindow(*name);
        EXPECT_LE(nameRect.maxX(), inWindow(*cell->cardContainer()).maxX());
        for (const auto& button : {cell->btnShieldsCost(), cell->btnBudgetCost()}) {
            // A cell may lack one of the two buttons or hide it, and then there is nothing for the
            // name to run into.
            if (button && !button->isHidden()) {
                EXPECT_LE(nameRect.maxX(), inWindow(*button).minX());
            }
        }
        // Row 0 is the plain auction, the kind of row whose current bid is checked.
        if (row == 0) {
            ASSERT_TRUE(cell->lblActualBid());
            EXPECT_LE(inWindow(*cell->lblActualBid()).maxX(), inWindow(*cell->imgBackground()).maxX());
        }
    }
}

// On every device the auctions list, in each of its filters and in my bids,
// runs down to the tab bar, so no band of the pitch is left between them.
TEST_F(AuctionViewControllerTest, OnEveryDeviceTheListRunsDownToTheTabBar)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        auto screen = openAuctions(listAnswer(mixedList()));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(tabBar && tabBar->fakeTabbar());
        const auto& list = *screen->tableView();
        const double listEnd = list.convertRectToView(list.bounds(), window.get()).maxY();
        // Both edges are taken in the window's coordinates, because the list and the bar belong to
        // different views.
        const double barTop =
            tabBar->fakeTabbar()->convertRectToView(tabBar->fakeTabbar()->bounds(), window.get()).minY();
        // A list that ends at 900 passes with the bar at 912 and fails with it at 913. A list that
        // runs on under the bar gives a negative gap and passes too.
        EXPECT_LE(barTop - listEnd, kListToTabBar) << "the list ends at " << listEnd << ", the tab bar at " << barTop;
        // Takes this device's screens down before the next one is set up, so the next round opens
        // its market from a fresh start.
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(AuctionViewControllerTest, ATapOnARowsBidButtonsOpensTheBidPanelAndOnItsCardTheBigCard)
{
    // Bid state 0 keeps the bid button enabled; with a leading bid the first two cases could not
    // open the panel.
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 4, 0)})));
    ASSERT_TRUE(screen);
    struct Case {
        const char* name;
        std::function<gfx::Point(AuctionCell&)> where;
        bool bids;
    };
    auto centreOf = [this](const ui::View& view) {
        return view.convertPointToView(view.bounds().center(), window.get());
    };
    const Case cases[] = {
        {"bid button", [&](AuctionCell& cell) { return centreOf(*cell.btnShieldsCost()); }, true},
        {"area around the bid button", [&](AuctionCell& cell) {
             // The point lies 8 below the area's top edge and not at its centre, so that the tap
             // tries the larger area itself and not the smaller button.
             const gfx::Rect area = cell.btnShieldsCostBig()->bounds();
             return cell.btnShieldsCostBig()->convertPointToView({area.midX(), area.minY() + 8}, window.get());
         }, true},
        {"card", [&](AuctionCell& cell) { return centreOf(*cell.cardContainer()); }, false},
        {"time left", [&](AuctionCell& cell) { return centreOf(*cell.timerLabel()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched anew in each round, as the points have to come from the cell now in the table.
        auto cell = cellAt(*screen, 0);
        ASSERT_TRUE(cell);
        const gfx::Point p = c.where(*cell);
        ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, p));
        window->sendTouch(ui::TouchPhase::Ended, p);
        finishAnimations();
        auto shown = topOverlay();
        ASSERT_TRUE(shown);
        // The comparison works both ways: the first two cases need the bid panel on top, the last
        // two need an overlay that is something else.
        EXPECT_EQ(std::dynamic_pointer_cast<AuctionBidOverlay>(shown) != nullptr, c.bids);
        // An overlay left open would lie over the row and take the next case's touch.
        shown->hide();
        finishAnimations();
    }
}

// The my-bids button's number badge stands after its title, not over its
// last letter, and a tap on it still switches to my bids.
TEST_F(AuctionViewControllerTest, TheMyBidsBadgeFollowsItsTitleAndTakesNoTap)
{
    auto screen = openAuctions(listAnswer(mixedList()));
    ASSERT_TRUE(screen);
    // The badge only comes up after a delay, so the clock is moved just past it before the
    // button's children are searched.
    advance(MenuButton::kBadgeDelay + 0.05);
    auto button = screen->btnMyBids();
    std::shared_ptr<ui::View> badge;
    for (const auto& child : button->subviews())
        if (std::dynamic_pointer_cast<KLCustomBadge>(child))
            badge = child;
    ASSERT_TRUE(badge);
    // The title's frame is set by the layout, so it has to run before the two frames are compared.
    button->layoutIfNeeded();
    EXPECT_GE(badge->frame().minX(), button->titleLabel()->frame().maxX());
    EXPECT_LE(badge->frame().maxX(), button->bounds().maxX());

    const gfx::Point p = badge->convertPointToView(badge->bounds().center(), window.get());
    // The touch goes through the window at the badge's centre, so the window finds the view that
    // takes it. Tapping the button directly would not show whether the badge gets in the way.
    ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, p));
    window->sendTouch(ui::TouchPhase::Ended, p);
    EXPECT_TRUE(screen->isMyBidsMode());
}

TEST_F(AuctionViewControllerTest, ThePositionTogglesAndTheModeDecideTheRowsWhileTheBadgeCountsEveryBid)
{
    auto screen = openAuctions(listAnswer(mixedList()));
    ASSERT_TRUE(screen);
    // The loop below indexes the toggles by position minus one, so positions 1 to 4 need exactly
    // these four entries.
    ASSERT_EQ(screen->arrayPositionButtons().size(), 4u);

    struct Case {
        const char* name;
        bool myBids;
        std::vector<int> offPositions;
        std::vector<std::string> rows;
        std::string emptyText; // empty: the message is hidden
    };
    // Turning defenders off removes players 2 and 5, both at position 2. With my bids and keepers
    // only, no row is left, as player 1 has no bid, yet no message shows, because the message goes
    // by all five bids and not by the rows.
    const Case cases[] = {
        {"all, filter mode", false, {}, {"Player 1", "Player 2", "Player 3", "Player 4", "Player 5"}, ""},
        {"defenders off", false, {2}, {"Player 1", "Player 3", "Player 4"}, ""},
        {"all off", false, {1, 2, 3, 4}, {}, "No players"},
        {"my bids", true, {}, {"Player 2", "Player 3", "Player 5"}, ""},
        {"my bids, defenders only", true, {1, 3, 4}, {"Player 2", "Player 5"}, ""},
        {"my bids, keepers only", true, {2, 3, 4}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode carries over from one case to the next. When the auctions are already on show,
        // a further tap on their button moves the filter panel and leaves the mode as it is.
        ASSERT_TRUE(c.myBids ? tap(*screen->btnMyBids()) : tap(*screen->btnFilter()));
        // Sets all four toggles in each case, so none keeps its state from the case before. A
        // toggle is on when its position is not found in the off list: with {2} off, positions 1,
        // 3 and 4 are on.
        for (int position = 1; position <= 4; ++position)
            screen->arrayPositionButtons()[std::size_t(position - 1)]->setSelected(
                std::find(c.offPositions.begin(), c.offPositions.end(), position) == c.offPositions.end());
        EXPECT_EQ(listedNames(*screen), c.rows);
        // The badge and, in my-bids mode, the message count all the bids
        // (the keeper of position 0 and the one of position 9 included).
        EXPECT_EQ(screen->myBidsNumber(), 5);
        EXPECT_EQ(!screen->lblNoBids()->isHidden(), !c.emptyText.empty());
        if (!c.emptyText.empty()) {
            EXPECT_EQ(screen->lblNoBids()->text(), c.emptyText);
        }
    }
}

// Each position toggle shows whether its players are listed: its
// position's coloured badge while on, a grey one while off.
TEST_F(AuctionViewControllerTest, EachPositionToggleShowsWhetherItIsOn)
{
    // The built pictures are used only when their folder exists; otherwise the resources directory
    // stays as it was.
    if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
        base::setResourcesDirectory(build_paths::builtResources());
    auto screen = openAuctions(listAnswer(mixedList()));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(*screen->btnFilter())); // the panel slides out
    advance(AuctionViewController::kFilterSlideDuration + 0.05);
    ASSERT_TRUE(screen->filterShowing());

    const std::string positions[] = {"gk", "df", "md", "fw"};
    auto look = [](const ui::Button& toggle, const std::string& picture) {
        const auto image = gfx::Image::named(picture);
        // The picture has to exist as well as match, or a missing file and a toggle without an
        // image would count as equal.
        return image && toggle.currentImage() == image;
    };
    // The toggles stand in the order of positions 1 to 4, so index 0 is the keepers' toggle with
    // the "gk" pictures.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(positions[i]);
        ui::Button& toggle = *screen->arrayPositionButtons()[i];
        ASSERT_TRUE(toggle.isSelected());
        EXPECT_TRUE(look(toggle, "filter_" + positions[i] + ".png"));
        ASSERT_TRUE(tap(toggle));
        EXPECT_FALSE(toggle.isSelected());
        // The off picture has its own file name, so a toggle that changed its state but kept its
        // picture fails here.
        EXPECT_TRUE(look(toggle, "filter_" + positions[i] + "_off.png")) << "off looks the same as on";
        ASSERT_TRUE(tapAgain(toggle));
        EXPECT_TRUE(toggle.isSelected());
        EXPECT_TRUE(look(toggle, "filter_" + positions[i] + ".png"));
    }
}

TEST_F(AuctionViewControllerTest, MyBidsModeWithoutBidsSaysSoAndAPositionToggleGoesBackToTheAuctions)
{
    // Both auctions have bid state 0, so my bids has nothing to list and the message has to
    // appear.
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 1, 0), plainAuction(2, 3, 0)})));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(*screen->btnMyBids()));
    EXPECT_TRUE(screen->isMyBidsMode());
    EXPECT_FALSE(screen->isFilterMode());
    EXPECT_TRUE(listedNames(*screen).empty());
    EXPECT_FALSE(screen->lblNoBids()->isHidden());
    EXPECT_EQ(screen->lblNoBids()->text(), "No bids");

    auto& keeper = *screen->arrayPositionButtons()[0];
    // Calls the toggle's action directly. The one call does two things: it turns the keepers off
    // and leaves my bids.
    screen->changeSearch(keeper);
    EXPECT_FALSE(keeper.isSelected());
    EXPECT_TRUE(screen->isFilterMode());
    // Player 1 is at position 1, which is now off, so only player 2 at position 3 is left.
    EXPECT_EQ(listedNames(*screen), std::vector<std::string>{"Player 2"});
    EXPECT_TRUE(screen->lblNoBids()->isHidden());
}

TEST_F(AuctionViewControllerTest, TheFilterPanelSlidesOutAndBackFromTheAuctionsButton)
{
    auto screen = openAuctions(listAnswer(mixedList()));
    ASSERT_TRUE(screen);
    // The tucked position is kept as the base for the later checks. It is negative because the
    // panel waits above the top edge of its parent view.
    const double tucked = screen->filtersView()->frame().y();
    ASSERT_LT(tucked, 0);
    // Centred under the auctions button.
    EXPECT_DOUBLE_EQ(screen->filtersView()->frame().midX(), screen->btnFilter()->frame().midX());
    ASSERT_TRUE(tap(*screen->btnFilter()));
    // Goes a little past the slide's duration, so the frame read below is the final one and not a
    // point on the way.
    advance(AuctionViewController::kFilterSlideDuration + 0.05);
    EXPECT_TRUE(screen->filterShowing());
    EXPECT_FALSE(screen->filtersView()->isHidden());
    // The panel moves down by exactly its own height, and returns to the same tucked position when
    // it closes.
    EXPECT_DOUBLE_EQ(screen->filtersView()->frame().y(), tucked + screen->filtersView()->frame().height());

    // Another mode closes it.
    ASSERT_TRUE(tap(*screen->btnMyBids()));
    advance(AuctionViewController::kFilterSlideDuration + 0.05);
    EXPECT_FALSE(screen->filterShowing());
    EXPECT_TRUE(screen->filtersView()->isHidden());
    EXPECT_DOUBLE_EQ(screen->filtersView()->frame().y(), tucked);

    // From my bids the auctions button only switches back.
    ASSERT_TRUE(tap(*screen->btnFilter()));
    EXPECT_TRUE(screen->isFilterMode());
    EXPECT_TRUE(screen->filtersView()->isHidden());
}

TEST_F(AuctionViewControllerTest, ANotEnoughMessageStopsABuyBeforeAnythingIsAskedOrSent)
{
    // Both funds are below the offer's price: 10 shields against 150, and 1000 of budget against
    // 7800000. They are lowered before the screen opens.
    UserManager::sharedManager().setShields(10);
    UserManager::sharedManager().setBudget(1000);
    const Json offers = Json::array({offer(1, 3, {{"crack", 1}, {"escudos", 150}, {"precio", 7800000}})});
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell);
    // Counted after the list has loaded, so an equal count at the end means that neither tap sent
    // a purchase.
    const std::size_t sent = requests("subastas");

    ASSERT_TRUE(tap(*cell->btnShieldsCost()));
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->type(), AuctionCell::kNotEnoughShields);
    // The first message has to go, or it could be taken for the answer to the cash tap.
    closeMessages();
    ASSERT_TRUE(tap(*cell->btnBudgetCost()));
    ASSERT_TRUE(lastMessage());
    EXPECT_EQ(lastMessage()->type(), AuctionCell::kNotEnoughCash);
    // Neither refusal may leave the cell marked as having a purchase under way.
    EXPECT_FALSE(cell->isShieldsBuy() || cell->isCashBuy());
    // Gives a request time to reach the server, so that one sent by mistake would show in the
    // count.
    settle();
    EXPECT_EQ(requests("subastas"), sent);
}

TEST_F(AuctionViewControllerTest, AFeaturedCashBuyAsksSendsCashAndRefillsFromItsAnswer)
{
    // The price of 780000 is within the fixture's budget of 2000000, so the tap leads to the
    // question and not to the message about missing cash.
    const Json offers = Json::array({offer(7, 3, {{"crack", 1}, {"escudos", 150}, {"precio", 780000}})});
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell->btnBudgetCost()));
    auto question = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(lastMessage());
    ASSERT_TRUE(question);
    EXPECT_EQ(question->type(), AuctionCell::kBuyAskType);
    EXPECT_EQ(lastMessageText(), "Sign Player 7 for " + grouped(780000) + " cash?");

    // The answer holds the list after the purchase: one offer more.
    const Json after = Json::array({offers[0], plainAuction(8, 1, 0)});
    // Queued before the question is answered, because the yes sends the purchase.
    server.server().enqueue("subastas", "comprar", Answer::json(listAnswer(after)));
    const std::size_t sent = requests("subastas");
    // The question finishes opening before its button is pressed.
    finishAnimations();
    ASSERT_TRUE(answer(question, true));
    ASSERT_TRUE(waitForRequests("subastas", sent + 1));
    const auto form = lastForm("subastas");
    EXPECT_EQ(form.at("op"), "comprar");
    EXPECT_EQ(form.at("id_jugador"), "7");
    // This key tells a cash purchase from one in shields, whose form leaves it out.
    EXPECT_EQ(form.at("cash"), "1");
    // The offer is no direct buy, so no club is sent with it.
    EXPECT_FALSE(form.contains("id_franquicia"));
    // The list held one offer before, so a size of 2 shows that the answer to the purchase has
    // been taken in.
    ASSERT_TRUE(runUntil([&] { return screen->arraySignings().size() == 2; }, 10.0));
    // The event carries the kind of player and the amount paid, here the full price without
    // grouping.
    EXPECT_EQ(designEvents(), std::vector<std::string>{"CashGastado:JugadorLeyenda=780000"});
    settle();
    // Refilled from the answer, not asked again.
    EXPECT_EQ(requests("subastas"), sent + 1);
}

TEST_F(AuctionViewControllerTest, AShieldsBuyLogsItsKindFeaturedFirstAndADirectBuyNamesItsClub)
{
    struct Case {
        const char* name;
        Json keys;
        std::string event;
        bool sendsClub;
    };
    // The event and the club are decided separately. The featured direct buy logs as featured
    // because of "crack", but still sends its club because "limitado" is 2.
    const Case cases[] = {
        {"featured", {{"crack", 1}}, "ShieldsGastados:JugadorLeyenda=40", false},
        {"featured direct buy", {{"crack", 1}, {"limitado", 2}, {"id_equipo_real", 3}}, "ShieldsGastados:JugadorLeyenda=40",
         true},
        {"direct buy", {{"limitado", 2}, {"id_equipo_real", 3}}, "ShieldsGastados:JugadorCompraLicencia=40", true},
        {"limited", {{"limitado", 1}}, "ShieldsGastados:JugadorLimitado=40", false},
    };
    Json offers = Json::array();
    int id = 1;
    for (const Case& c : cases) {
        Json keys = c.keys;
        // Each offer costs 40, so the four purchases come to 160 at most and stay within the
        // fixture's 500 shields.
        keys["escudos"] = 40;
        // Ids are given out in the order of the cases, so row 0 holds footballer 1 and the form
        // can be checked against the row plus one.
        offers.push_back(offer(id++, 3, keys));
    }
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    for (int row = 0; row < 4; ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        // Events from earlier rounds stay in the record, so each round checks that exactly one was
        // added and then looks at the last.
        const std::size_t events = designEvents().size();
        // The tap needs a button a finger can reach, so the row is scrolled into view first.
        auto cell = visibleCellAt(*screen, row);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tap(*cell->btnShieldsCost()));
        auto question = lastMessage();
        ASSERT_TRUE(question);
        // This answer succeeds but carries no list, and the loop goes on using the same four rows
        // afterwards.
        server.server().enqueue("subastas", "comprar", Answer::json({{"status", 0}}));
        const std::size_t sent = requests("subastas");
        ASSERT_TRUE(answer(question, true));
        ASSERT_TRUE(waitForRequests("subastas", sent + 1));
        const auto form = lastForm("subastas");
        EXPECT_EQ(form.at("id_jugador"), std::to_string(row + 1));
        EXPECT_EQ(form.contains("id_franquicia"), c.sendsClub);
        if (c.sendsClub) {
            EXPECT_EQ(form.at("id_franquicia"), "3");
        }
        EXPECT_FALSE(form.contains("cash"));
        ASSERT_EQ(designEvents().size(), events + 1);
        EXPECT_EQ(designEvents().back(), c.event);
        settle();
        // Whatever message the purchase left is closed, so that the next round's last message is
        // its own question.
        closeMessages();
    }
}

TEST_F(AuctionViewControllerTest, ASquadFullPurchaseAsksAndItsYesOpensTheOwnPlayers)
{
    const Json offers = Json::array({offer(1, 3, {{"limitado", 1}, {"escudos", 40}})});
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    // Held weakly, so the test does not keep the cell alive when the table lets go of it later on.
    std::weak_ptr<AuctionCell> cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell.lock());
    ASSERT_TRUE(tap(*cell.lock()->btnShieldsCost()));
    auto question = lastMessage();
    // Status 606 turns the refusal into a question of its own, with the server's text as its
    // wording.
    server.server().enqueue("subastas", "comprar",
                            Answer::json({{"status", 606}, {"mensaje", "Your squad is full"}}));
    ASSERT_TRUE(answer(question, true));
    ASSERT_TRUE(runUntil([&] { return lastMessageText() == "Your squad is full"; }, 10.0));
    auto full = std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(lastMessage());
    ASSERT_TRUE(full);
    EXPECT_EQ(full->type(), AuctionCell::kSquadFullAskType);
    // The refused purchase is no longer marked as under way while the new question is open.
    EXPECT_FALSE(cell.lock()->isShieldsBuy());

    // The table lets its cells go meanwhile; the question keeps its caller.
    screen->tableView()->setDataSource({});
    // With no data source the reload has no rows to show, so the table has no further use for the
    // cell.
    screen->tableView()->reloadData();
    // Counted before the yes, which is what asks for the team sheet.
    const std::size_t sheets = requests("ficha_equipo");
    finishAnimations();
    ASSERT_TRUE(answer(full, true));
    EXPECT_TRUE(ownSheetOpensOnItsPlayers(sheets));
}

TEST_F(AuctionViewControllerTest, ThePlayerCountOpensTheOwnSheetOnItsPlayers)
{
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 2, 0)})));
    ASSERT_TRUE(screen);
    // Counted before the tap, so only a sheet asked for by the tap meets the check.
    const std::size_t sheets = requests("ficha_equipo");
    ASSERT_TRUE(tap(*screen->btnNumPlayers()));
    EXPECT_TRUE(ownSheetOpensOnItsPlayers(sheets));
}

TEST_F(AuctionViewControllerTest, ACellsCountdownEndReloadsTheGeneralMarket)
{
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 2, 0, 30)})));
    ASSERT_TRUE(screen);
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell && cell->timerLabel()->isRunning());
    const std::size_t before = requests("subastas");
    // The auction has 30 seconds: at 29.5 it is still open and nothing may be asked, and the
    // further second below takes it past the end.
    advance(29.5);
    // Lets a request sent too early arrive before the count is compared.
    settle();
    EXPECT_EQ(requests("subastas"), before);
    advance(1.0);
    ASSERT_TRUE(waitForRequests("subastas", before + 1));
    // The reload asks for the general market again, not for a club.
    EXPECT_EQ(lastForm("subastas").at("id_franquicia"), "0");
}

TEST_F(AuctionViewControllerTest, AnOfferAlreadyOverWhenListedShowsSoWithoutReloadingTheMarketEverySecond)
{
    // Three ways to be over already: a plain auction with 0 seconds, a featured offer without an
    // end time, which reads as 0, and a limited one at -50.
    const Json offers = Json::array({plainAuction(1, 2, 0, 0), offer(2, 3, {{"crack", 1}, {"escudos", 10}}),
                                     offer(3, 4, {{"limitado", 1}, {"fecha_limited", -50}})});
    auto screen = openAuctions(listAnswer(offers));
    ASSERT_TRUE(screen);
    for (int row = 0; row < 3; ++row) {
        auto cell = cellAt(*screen, row);
        ASSERT_TRUE(cell);
        // A countdown that does not run cannot end a second time, and its end is what reloads the
        // market. The label still needs a text, so the row does not look unfinished.
        EXPECT_FALSE(cell->timerLabel()->isRunning());
        EXPECT_FALSE(cell->timerLabel()->text().empty());
    }
    const std::size_t before = requests("subastas");
    // Three seconds would be enough for a reload each second to show up in the count.
    advance(3.0);
    settle();
    EXPECT_EQ(requests("subastas"), before);
}

TEST_F(AuctionViewControllerTest, ARibbonShowsTheBidStateAndALeadingBidCannotBeRaisedFromTheCell)
{
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 1, 0), plainAuction(2, 2, 1), plainAuction(3, 3, 2)})));
    ASSERT_TRUE(screen);
    struct Case {
        int row;
        bool ribbon;
        std::string label;
        bool canBid;
    };
    // State 0 is no bid, so there is no ribbon and the bid is open. State 1 is the leading bid,
    // which locks both buttons, and state 2 is an outbid one, which opens them again under its
    // ribbon.
    for (const Case& c : {Case{0, false, "", true}, Case{1, true, "Last bid", false}, Case{2, true, "Outbid", true}}) {
        SCOPED_TRACE(c.row);
        auto cell = cellAt(*screen, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(!cell->imgRibbon()->isHidden(), c.ribbon);
        EXPECT_EQ(!cell->lblBidState()->isHidden(), c.ribbon);
        if (c.ribbon) {
            EXPECT_EQ(cell->lblBidState()->text(), c.label);
        }
        EXPECT_EQ(cell->btnShieldsCost()->isEnabled(), c.canBid);
        EXPECT_EQ(cell->btnShieldsCostBig()->isEnabled(), c.canBid);
        // The current bid ends 13 points inside the cell, its icon 3 before.
        EXPECT_DOUBLE_EQ(cell->lblActualBid()->frame().maxX(), cell->bounds().width() - 13);
        // Measured from the label's left edge and not from the cell, so the icon stays next to the
        // bid wherever the label begins.
        EXPECT_DOUBLE_EQ(cell->imgMoney()->frame().maxX(), cell->lblActualBid()->frame().x() - 3);
    }
    // A state the cell does not know keeps the ribbon it had.
    auto cell = cellAt(*screen, 1);
    // Row 1 had state 1, so its ribbon was showing and its button was locked; the unknown state 5
    // must change neither.
    cell->setRibbonWithBidState(5);
    EXPECT_FALSE(cell->imgRibbon()->isHidden());
    EXPECT_FALSE(cell->btnShieldsCost()->isEnabled());
}

// A row is as tall as the device wants (twice a phone row on a tablet, as
// its card is), and the bid state's ribbon crosses its top right corner with
// all of its words inside the row (the row's edges cut only the band's
// ends), and the longest state's words fit the label, on every device.
TEST_F(AuctionViewControllerTest, OnEveryDeviceTheRowsAreTheDevicesHeightWithTheRibbonsWordsInside)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Has to come before the screen is opened, as rows and cards are laid out for the device
        // in force at that time.
        becomeDevice(each, *window);
        auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 1, 1), plainAuction(2, 2, 2)})));
        ASSERT_TRUE(screen);
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height(),
                      each.idiom == device::UserInterfaceIdiom::Pad ? 184 : 92);
            auto cell = cellAt(*screen, row);
            ASSERT_TRUE(cell);
            const ui::Label& words = *cell->lblBidState();
            ASSERT_FALSE(words.isHidden());
            const ui::View& rowFace = *cell->imgBackground();
            const gfx::Rect box = words.bounds();
            for (const gfx::Point corner : {gfx::Point{box.minX(), box.minY()}, gfx::Point{box.maxX(), box.minY()},
                                            gfx::Point{box.minX(), box.maxY()}, gfx::Point{box.maxX(), box.maxY()}}) {
                // The ribbon runs across the corner at a slant, so its frame would not tell where
                // the words lie. Each corner of the label is converted into the row's coordinates
                // and checked on its own.
                const gfx::Point inRow = words.convertPointToView(corner, &rowFace);
                // Half a point is allowed on each side for the rounding of the conversion.
                EXPECT_GE(inRow.x, -0.5);
                EXPECT_GE(inRow.y, -0.5);
                EXPECT_LE(inRow.x, rowFace.bounds().width() + 0.5);
                EXPECT_LE(inRow.y, rowFace.bounds().height() + 0.5);
            }
            // The longer of the game's two states, shrunk at most to three
            // quarters of its size.
            const double needed = gfx::measureText("Oferta superada", words.font()).width;
            EXPECT_LE(0.75 * needed, words.bounds().width());
        }
    }
}

// A card's name moves aside for the level when the level shows (from level
// 2) and keeps the card's own place otherwise, on every device: it never
// runs over a level shown, and without one it leaves no gap.
TEST_F(AuctionViewControllerTest, OnEveryDeviceTheCardsNameStartsAfterTheLevelOnlyWhenTheLevelShows)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        Json lowLevel = plainAuction(2, 2, 0);
        // The helper gives each offer level 3, so the second one is lowered to 1 to get a card
        // that shows no level.
        lowLevel["nivel"] = 1;
        auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 1, 0), lowLevel})));
        ASSERT_TRUE(screen);
        struct Row {
            int row;
            double nameX;
            const char* level;
        };
        // Without a level the name keeps its own place, 80 on a phone and twice that, 160, on a
        // tablet. After a level it starts at 99 or 209, so that place does not simply double.
        for (const Row& r : {Row{0, tablet ? 209.0 : 99.0, "[lvl.3]"}, Row{1, tablet ? 160.0 : 80.0, ""}}) {
            SCOPED_TRACE(r.row);
            auto cell = cellAt(*screen, r.row);
            ASSERT_TRUE(cell && cell->cardView());
            const auto labels = CardMakers::readCardLabels(*cell->cardView());
            // The level's label exists on both cards; on the low one only its text is empty, which
            // is why the overlap is checked by the text below.
            ASSERT_TRUE(labels.name && labels.level);
            EXPECT_EQ(labels.level->text(), r.level);
            EXPECT_DOUBLE_EQ(labels.name->frame().x(), r.nameX);
            if (!labels.level->text().empty()) {
                EXPECT_LE(labels.level->frame().maxX(), labels.name->frame().x()) << "the name runs over the level";
            }
        }
    }
}

TEST_F(AuctionViewControllerTest, AnOwnedLicenceListsItsClubByPlaceUntilTheAuctionsButtonReloadsTheMarket)
{
    // The override is set before the screen opens and does not belong to it, so it is taken back
    // at the end of the test.
    AppConfigManager::setResourcePlistOverride("licencia", 10000);
    // One club is owned and one only available, so the first item lists its players while the
    // second would lead to the licence overlay.
    const Json franchises = Json::array({{{"id_franquicia", 2}, {"nombre", "Ribera"}, {"estado", RealTeam::kLicenceOwned}},
                                         {{"id_franquicia", 3}, {"nombre", "North"}, {"estado", RealTeam::kLicenceAvailable}}});
    auto screen = openAuctions(listAnswer(mixedList(), franchises));
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->topBoxView()->isHidden());
    EXPECT_TRUE(screen->btnFilterBox()->isSelected());
    ASSERT_EQ(screen->getNumberOfOfficialTeams(), 2);

    ASSERT_TRUE(tap(*screen->btnDirectBuy()));
    EXPECT_TRUE(screen->isDirectBuyMode());
    EXPECT_TRUE(screen->tableView()->isHidden());
    EXPECT_FALSE(screen->collectionView()->isHidden());
    // The full height is kept here, before the change-team button takes its share.
    const double tableHeight = screen->tableView()->frame().height();

    // The club's players come in any order and are listed by place.
    const Json clubPlayers = Json::array({offer(11, 4, {{"limitado", 2}}), offer(12, 1, {{"limitado", 2}}),
                                          offer(13, 3, {{"limitado", 2}})});
    // Queued for the request that choosing the club sends; it names no franchises, which the check
    // on the licences below relies on.
    server.server().enqueue("subastas", "dame_datos", Answer::json(listAnswer(clubPlayers)));
    const std::size_t sent = requests("subastas");
    // Calls the collection's own handler for item 0, the owned club with id 2.
    screen->collectionViewDidSelectItemAtIndexPath(*screen->collectionView(), ui::IndexPath::forItem(0, 0));
    ASSERT_TRUE(waitForRequests("subastas", sent + 1));
    EXPECT_EQ(lastForm("subastas").at("id_franquicia"), "2");
    // The general list held seven offers, so both the club's id and the new size of 3 have to be
    // there before the rows are read.
    ASSERT_TRUE(runUntil([&] { return screen->idFranchise() == 2 && screen->arraySignings().size() == 3; }, 10.0));
    settle();
    // The mark stays set while a club is listed and is cleared once the auctions button brings the
    // general market back.
    EXPECT_TRUE(screen->forzeReload());
    EXPECT_FALSE(screen->btnChangeTeam()->isHidden());
    EXPECT_FALSE(screen->tableView()->isHidden());
    EXPECT_FALSE(screen->btnMyBidsBox()->isEnabled());
    // The answer gave players 11, 12 and 13 at positions 4, 1 and 3, so by position they come as
    // 12, 13 and 11.
    EXPECT_EQ(listedNames(*screen), (std::vector<std::string>{"Player 12", "Player 13", "Player 11"}));
    // Licences kept: the club's answer had none.
    EXPECT_EQ(screen->getNumberOfOfficialTeams(), 2);
    // While a club is listed, the table gives up exactly the height of the change-team button.
    const double shortened = tableHeight - screen->btnChangeTeam()->frame().height();
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), shortened);

    // Coming back several times leaves it one button shorter.
    for (int k = 0; k < 3; ++k) {
        server.server().enqueue("subastas", "dame_datos", Answer::json(listAnswer(clubPlayers)));
        const std::size_t n = requests("subastas");
        // Each appearance asks for the club's list again, so each needs its own queued answer. If
        // each also shortened the table, it would end up four buttons shorter and not one.
        screen->viewDidAppear(false);
        ASSERT_TRUE(waitForRequests("subastas", n + 1));
        EXPECT_EQ(lastForm("subastas").at("id_franquicia"), "2");
        settle();
    }
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), shortened);

    // Direct buy does nothing while a club is listed; the auctions button
    // reloads the general market.
    ASSERT_TRUE(tap(*screen->btnDirectBuy()));
    EXPECT_TRUE(screen->isDirectBuyMode());
    ASSERT_TRUE(tap(*screen->btnDirectBuy()));
    server.server().enqueue("subastas", "dame_datos", Answer::json(listAnswer(mixedList())));
    const std::size_t n = requests("subastas");
    ASSERT_TRUE(tap(*screen->btnFilterBox()));
    ASSERT_TRUE(waitForRequests("subastas", n + 1));
    EXPECT_EQ(lastForm("subastas").at("id_franquicia"), "0");
    EXPECT_FALSE(screen->forzeReload());
    EXPECT_TRUE(screen->isFilterMode());
    EXPECT_TRUE(screen->btnChangeTeam()->isHidden());
    // The whole height is back, so the shortening was undone together with hiding the button.
    EXPECT_DOUBLE_EQ(screen->tableView()->frame().height(), tableHeight);
    AppConfigManager::setResourcePlistOverride("licencia", nullptr);
}

TEST_F(AuctionViewControllerTest, ALicenceNotOwnedAsksForItsPlayersOnceAndOpensTheLicenceOverlay)
{
    AppConfigManager::setResourcePlistOverride("licencia", 10000);
    const Json franchises = Json::array({{{"id_franquicia", 3}, {"nombre", "North"}, {"estado", RealTeam::kLicenceAvailable},
                                          {"product_id", "com.kolvane.local.licencia3"}}});
    auto screen = openAuctions(listAnswer(mixedList(), franchises));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(*screen->btnDirectBuy()));
    Json players = Json::object();
    // The players come as a record keyed by text and not as an array, and the one entry still has
    // to end up as one footballer.
    players["301"] = offer(31, 2);
    server.server().enqueue("subastas", "compra_directa",
                            Answer::json({{"status", 0}, {"datos", {{"jugadores", players}}}}));
    const std::size_t sent = requests("subastas");
    // The club is chosen twice in a row without waiting for the first answer. The count below
    // allows a single request for the two.
    screen->collectionViewDidSelectItemAtIndexPath(*screen->collectionView(), ui::IndexPath::forItem(0, 0));
    screen->collectionViewDidSelectItemAtIndexPath(*screen->collectionView(), ui::IndexPath::forItem(0, 0));
    // The overlay needs the club's players, so it only appears once their answer has been taken
    // in.
    ASSERT_TRUE(runUntil([&] { return screen->licenseOverlay() != nullptr; }, 10.0));
    settle();
    EXPECT_EQ(requests("subastas"), sent + 1);
    EXPECT_EQ(lastForm("subastas").at("op"), "compra_directa");
    EXPECT_EQ(lastForm("subastas").at("id_franquicia"), "3");
    // The players from the answer are kept with the team itself, where the screen can find them
    // again.
    EXPECT_EQ(screen->getCoorporativeTeamAtPosition(0)->footballersList()->amountOfFootballers(), 1);
    AppConfigManager::setResourcePlistOverride("licencia", nullptr);
}

TEST_F(AuctionViewControllerTest, NewspaperActionFourOpensTheAuctionsToo)
{
    // The screen is opened here without openAuctions, which would tap the home's button, so the
    // list has to be queued by hand.
    server.server().enqueue("subastas", "dame_datos", Answer::json(listAnswer(mixedList())));
    showTabBar();
    NewsPaperNew::doNewPaperNewActionWithType(4);
    // Gives the new screen time to slide in, as it asks for its list once it has appeared.
    advance(1.0);
    auto screen = KLViewController::isThisControllerAdded<AuctionViewController>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(waitForRequests("subastas", 1));
}

// While the first list is on its way the market says nothing about its
// players (no "no players" under the spinner); an empty answer then says so.
TEST_F(AuctionViewControllerTest, NoPlayersIsSaidOnlyOnceTheListHasCome)
{
    server.server().enqueue("subastas", "dame_datos", Answer::json(listAnswer(Json::array())));
    showTabBar();
    // Taken before the tap, so the answer to the very first list request is held back.
    // openAuctions can't be used here, because it waits for that answer.
    auto hold = server.server().holdAnswers();
    ASSERT_TRUE(tapHomeEntry("btn_fichajes"));
    advance(1.0);
    auto screen = KLViewController::isThisControllerAdded<AuctionViewController>();
    ASSERT_TRUE(screen);
    // Once an answer is being held, the request has been made and the screen is known to be
    // waiting.
    ASSERT_TRUE(server.server().waitForHeldAnswers(1, 10.0));
    // The reload makes the table ask for its rows while there are none, the moment at which the
    // message could come up too early.
    screen->tableView()->reloadData();
    screen->tableView()->layoutIfNeeded();
    EXPECT_TRUE(screen->lblNoBids()->isHidden());

    // From here on the empty list can arrive, and the same lack of rows now has to bring the
    // message.
    hold.release();
    EXPECT_TRUE(runUntil([&] { return !screen->lblNoBids()->isHidden(); }, 10.0));
    EXPECT_EQ(screen->lblNoBids()->text(), "No players");
}

TEST_F(AuctionViewControllerTest, OddListAnswersGiveAnEmptyOrPartialListAndNoCrash)
{
    struct Case {
        const char* name;
        Json answer;
        std::size_t offers;
    };
    // A single record in place of the array counts as one offer. Among 1, "x", null and a record
    // only the record counts, even with the unknown bid state 5. An empty record is still taken in
    // as an offer, though it gets no row.
    const Case cases[] = {
        {"no datos", {{"status", 0}}, 0},
        {"offers as one record", {{"status", 0}, {"datos", {{"subastas_actuales", plainAuction(1, 1, 0)}}}}, 1},
        {"entries that are not records", {{"status", 0}, {"datos", {{"subastas_actuales", Json::array({1, "x", nullptr, plainAuction(2, 2, 5)})}}}}, 1},
        {"offer without footballer keys", {{"status", 0}, {"datos", {{"subastas_actuales", Json::array({Json::object()})}}}}, 1},
    };
    auto screen = openAuctions(listAnswer(Json::array()));
    ASSERT_TRUE(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hands the answer to the screen directly, without the server. Each call replaces the list
        // before it, as the expected sizes of 0, 1, 1 and 1 do not add up.
        screen->fillControllerWithDictionary(c.answer);
        EXPECT_EQ(screen->arraySignings().size(), c.offers);
        // Reloading and laying out makes the table build what it shows from the odd entries, so a
        // key missing there would come to light here.
        screen->tableView()->reloadData();
        screen->tableView()->layoutIfNeeded();
    }
    // The keyless offer has no position: never listed.
    EXPECT_TRUE(listedNames(*screen).empty());
    EXPECT_EQ(screen->lblNoBids()->text(), "No players");
}

} // namespace
