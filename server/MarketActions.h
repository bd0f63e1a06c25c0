#pragma once

#include "server/PlayerActions.h"

#include <memory>

namespace standin {

// The money side of a run: the bank ("banco"), the shop ("tienda"), the
// auctions and signings ("subastas"), and the prizes collected from
// promotions and promotion codes. The shop's catalogue and the auctions
// start as the fixtures list them and then follow the run (stock, units
// owned, bids, signings).
class MarketActions {
public:
    void addTo(ActionTable& table);

private:
    void bankData(ActionContext& action);
    void deposit(ActionContext& action);
    void withdraw(ActionContext& action);
    void shopData(ActionContext& action);
    void buyItem(ActionContext& action);
    void auctionData(ActionContext& action);
    void bid(ActionContext& action);
    void buyNow(ActionContext& action);

    // The catalogue and the auctions as first answered, kept for the run.
    void keepCatalogue(ActionContext& action);
    void keepAuctions(ActionContext& action);
    Json* auctionOf(const std::string& realPlayerId);

    Json catalogue_; // "limited", "equipamientos", "general"
    Json auctions_;  // "subastas_actuales"
};

// Prizes handed out by collecting something: each answer's prize goes to the
// balances of the record it sends back.
void addPrizeActions(ActionTable& table);

} // namespace standin
