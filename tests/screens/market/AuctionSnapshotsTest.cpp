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

    screen->changeSearch(*screen->btnMyBids());
    screen->tableView()->layoutIfNeeded();
    letPicturesArrive();
    snapshot("auctions_my_bids.png");

    screen->changeSearch(*screen->btnFilter());
    screen->openCloseFilters(*screen->btnFilter());
    advance(AuctionViewController::kFilterSlideDuration + 0.05);
    snapshot("auctions_filters.png");

    screen->tableView()->setContentOffset({0, 0});
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell);
    cell->bidAuction();
    auto overlay = cell->auctionBidOverlay();
    ASSERT_TRUE(overlay);
    finishAnimations();
    overlay->switchInfoView();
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
