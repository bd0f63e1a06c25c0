/*
 * Checks how market records built from a server entry report their kind, prices and remaining
 * times. One test puts a table of entries through Signing; the others build a record, move the
 * fixture's clock and read the times again. Remaining times are counted from the moment a record
 * is built, so the record has to exist before the clock moves. After each test the shared objects
 * are reset, so nothing carries over to the next one.
 */
#include "screens/market/Auction.h"
#include "screens/squad/records/Footballer.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class AuctionRecordsTest : public MainLoopTest {
protected:
    void TearDown() override
    {
        // Runs before the base class takes down the main loop, so the shared objects are reset
        // while that loop still stands.
        resetSharedObjects();
        MainLoopTest::TearDown();
    }
};

TEST_F(AuctionRecordsTest, AnEntryReadsItsKindPricesAndUnitsAsItsKindAllows)
{
    struct Case {
        const char* name;
        Json entry;
        bool limited, direct, featured;
        int shields, cash, units, regular, timeLeft;
    };
    // The two times differ on purpose, to show which key was read: kinds 1 and 2 give 500, a
    // featured player alone gives 700, and kind 7 gives 0.
    const Json prices = {{"escudos", 40}, {"precio", 900000}, {"unidades", 3}, {"escudos_sin", 60},
                         {"fecha_limited", 500}, {"fin_subasta", 700}};
    auto with = [&](Json extra) {
        Json entry = prices;
        entry.update(extra);
        return entry;
    };
    // In the last row the texts "1" and "12" count as numbers, while null and the text "x" count
    // as 0.
    const Case cases[] = {
        {"bare entry", Json::object(), false, false, false, 0, 0, 0, 0, 0},
        {"limited edition", with({{"limitado", 1}}), true, false, false, 40, 900000, 3, 60, 500},
        {"direct buy", with({{"limitado", 2}}), false, true, false, 40, 900000, 3, 60, 500},
        {"featured", with({{"crack", 1}}), false, false, true, 40, 900000, 0, 0, 700},
        {"limited and featured", with({{"limitado", 1}, {"crack", 5}}), true, false, true, 40, 900000, 3, 60, 500},
        {"other kind", with({{"limitado", 7}}), false, false, false, 40, 900000, 0, 0, 0},
        {"texts and nulls", {{"limitado", "1"}, {"escudos", "12"}, {"unidades", nullptr}, {"fecha_limited", "x"}},
         true, false, false, 12, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Signing signing(c.entry);
        EXPECT_EQ(signing.isLimitedEdition(), c.limited);
        EXPECT_EQ(signing.isDirectBuyLicense(), c.direct);
        EXPECT_EQ(signing.isFeaturedPlayer(), c.featured);
        EXPECT_EQ(signing.shieldCost(), c.shields);
        EXPECT_EQ(signing.budgetCost(), c.cash);
        EXPECT_EQ(signing.limitedUnits(), c.units);
        EXPECT_EQ(signing.noLimitedShieldCost(), c.regular);
        EXPECT_EQ(signing.limitedTime(), c.timeLeft);
        EXPECT_EQ(signing.dateReadedFromDatabase().has_value(), c.limited || c.direct || c.featured);
        ASSERT_TRUE(signing.myFootballer());
        EXPECT_EQ(signing.myFootballer()->type(), Signing::kRealTeamPlayerType);
    }
}

TEST_F(AuctionRecordsTest, TimesLeftLoseTheWholeSecondsSinceTheRecordWasBuilt)
{
    const Auction auction({{"fin_subasta", 100}, {"estado_puja", 2}, {"precio_actual", 5000},
                           {"precio_siguiente", 5500}, {"limitado", 1}, {"fecha_limited", 30},
                           {"nombre", "Nico"}, {"posicion", 3}});
    EXPECT_EQ(auction.bidState(), Auction::kBidOutbid);
    EXPECT_EQ(auction.actualBid(), 5000);
    EXPECT_EQ(auction.nextBid(), 5500);
    EXPECT_EQ(*auction.myFootballer()->name(), "Nico");
    EXPECT_EQ(auction.myFootballer()->position(), 3);

    struct Step {
        double advanceBy;
        int auctionLeft, limitedLeft;
    };
    // The clock adds up over the steps: 0, 0.9, 10.9, 40.5 and 1000040.5 seconds. Only whole
    // seconds are taken off, so after 40.5 the times are 100 - 40 = 60 and 30 - 40 = -10.
    for (const Step s : {Step{0, 100, 30}, Step{0.9, 100, 30}, Step{10.0, 90, 20}, Step{29.6, 60, -10},
                         Step{1e6, 100 - 1000040, 30 - 1000040}}) {
        advance(s.advanceBy);
        EXPECT_EQ(auction.auctionTime(), s.auctionLeft);
        EXPECT_EQ(auction.limitedTime(), s.limitedLeft);
    }
}

TEST_F(AuctionRecordsTest, AHugeOrNegativeTimeStaysWithinRangeAndASetBackClockCountsNothing)
{
    // Five seconds less than the smallest int would overflow, so the time has to stay at that
    // limit.
    const Signing huge(Json{{"crack", 1}, {"fin_subasta", std::numeric_limits<int>::min()}});
    advance(5);
    EXPECT_EQ(huge.limitedTime(), std::numeric_limits<int>::min());

    const Auction auction(Json{{"fin_subasta", 50}});
    // A clock 100 seconds back would give 50 + 100 = 150 if the difference were simply subtracted.
    clock().setNow(clock().now() - 100);
    EXPECT_EQ(auction.auctionTime(), 50);
}

} // namespace
