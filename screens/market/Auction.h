#pragma once

#include "screens/market/Signing.h"

#include <memory>

// An offer of the transfer market with the manager's bidding state: how his
// bid stands, the current and the next bid and the time left of the auction,
// counted from the moment the record was built.
class Auction : public Signing {
public:
    static constexpr int kNoBid = 0;
    static constexpr int kBidLeads = 1;
    static constexpr int kBidOutbid = 2;

    explicit Auction(const Json& dictionary);

    static std::shared_ptr<Auction> initWithDictionary(const Json& dictionary)
    {
        return std::make_shared<Auction>(dictionary);
    }

    int bidState() const { return bidState_; }
    void setBidState(int state) { bidState_ = state; }
    int actualBid() const { return actualBid_; }
    void setActualBid(int bid) { actualBid_ = bid; }
    int nextBid() const { return nextBid_; }
    void setNextBid(int bid) { nextBid_ = bid; }
    // Seconds left of the auction now; negative once it is over.
    int auctionTime() const;

private:
    int bidState_ = kNoBid;
    int auctionTime_ = 0;
    int actualBid_ = 0;
    int nextBid_ = 0;
};
