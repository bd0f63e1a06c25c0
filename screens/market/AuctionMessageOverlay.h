#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>
#include <string>

// The outcome of an auction (won, outbid, sold). Its subsystem is not built
// yet: this least form is made by name and opens as the real one will (see
// PendingOverlay).
class AuctionMessageOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "AuctionMessageOverlay";
    static constexpr int kWon = 0;
    static constexpr int kOutbid = 1;
    static constexpr int kSold = 2;

    AuctionMessageOverlay() : PendingOverlay(kNibName, "", "") {}
    // A new one from its interface file.
    static std::shared_ptr<AuctionMessageOverlay> make();

    // Keeps the outcome (type 0 won, 1 outbid, 2 sold; the player, the buyer,
    // the amount, the player id) and shows the overlay.
    void showAuctionMessageWithType(int type, const std::string& playerName, const std::string& managerName, int money,
                                    const std::string& idPlayer);
    int type() const { return type_; }
    const std::string& playerName() const { return playerName_; }
    const std::string& managerName() const { return managerName_; }
    int money() const { return money_; }
    const std::string& idPlayer() const { return idPlayer_; }

private:
    int type_ = kWon;
    std::string playerName_, managerName_, idPlayer_;
    int money_ = 0;
};
