/*
 * Opens the market with the local fixture list and saves pictures of its main states: the list,
 * the offers further down, my bids, the filters, the bid overlay and a won auction. The steps
 * share one screen, so each picture depends on the state the step before left. Animations and
 * downloads are let finish before a picture is taken, or it would show them half done.
 */
#include "screens/market/AuctionMessageOverlay.h"
#include "server/Fixtures.h"
#include "tests/screens/market/AuctionTestSupport.h"
#include "tests/support/WaitForQuiet.h"

#include <gtest/gtest.h>

namespace {

// The market as local play serves it, drawn for people to look at.
class AuctionSnapshotsTest : public AuctionScreenTest {
protected:
    static Json fixtureList()
    {
        return standin::lookUpFixture(standin::defaultFixturesDir(), "subastas", "dame_datos", "", "").answer;
    }

    // The pictures of the content network arrive.
    void letPicturesArrive()
    {
        waitForDownloadsHandled();
        advance(0.5);
    }
};

TEST_F(AuctionSnapshotsTest, PicturesOfTheMarketItsBidsTheBidOverlayAndAWonAuction)
{
    useRenderedPictures();
    auto screen = openAuctions(fixtureList());
    ASSERT_TRUE(screen);
    ASSERT_GE(screen->arraySignings().size(), 10u);
    letPicturesArrive();
    snapshot("auctions.png");

    // The featured players and the limited editions further down.
    screen->tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(5, 0), ui::TableViewScrollPosition::Top, false);
    screen->tableView()->layoutIfNeeded();
    letPicturesArrive();
    snapshot("auctions_offers.png");

    ASSERT_TRUE(tap(*screen->btnMyBids()));
    screen->tableView()->layoutIfNeeded();
    letPicturesArrive();
    snapshot("auctions_my_bids.png");

    // The first tap only leaves my bids for the auctions; the second one slides the filter panel
    // out.
    ASSERT_TRUE(tap(*screen->btnFilter()));
    ASSERT_TRUE(tap(*screen->btnFilter()));
    advance(AuctionViewController::kFilterSlideDuration + 0.05);
    snapshot("auctions_filters.png");

    // Row 0 has to be back at the top of the list before its button can be tapped.
    screen->tableView()->setContentOffset({0, 0});
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell->btnShieldsCost()));
    auto overlay = cell->auctionBidOverlay();
    ASSERT_TRUE(overlay);
    finishAnimations();
    ASSERT_TRUE(tap(*overlay->btnInfoView()));
    advance(AuctionBidOverlay::kInfoDuration + 0.05);
    letPicturesArrive();
    snapshot("auction_bid_overlay.png");
    overlay->hide();
    finishAnimations();

    auto won = AuctionMessageOverlay::make();
    won->showAuctionMessageWithType(AuctionMessageOverlay::kWon, "Rubén Castro", "", 1250000, "40");
    finishAnimations();
    letPicturesArrive();
    snapshot("auction_won.png");
}

} // namespace
