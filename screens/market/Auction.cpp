/*
 * Reads the bidding fields once and works out the time left again on each call.
 */
#include "screens/market/Auction.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/base/RunLoop.h"

using VSMSafeAccess::vsm_intForKey;

Auction::Auction(const Json& dictionary) : Signing(dictionary)
{
    // Both countdowns of an auction count from here.
    setDateReadedFromDatabase(base::now());
    bidState_ = vsm_intForKey(dictionary, "estado_puja");
    // Seconds left as of the build: 60 here reads as 50 ten seconds later.
    auctionTime_ = vsm_intForKey(dictionary, "fin_subasta");
    actualBid_ = vsm_intForKey(dictionary, "precio_actual");
    nextBid_ = vsm_intForKey(dictionary, "precio_siguiente");
}

int Auction::auctionTime() const { return secondsLeft(auctionTime_); }
