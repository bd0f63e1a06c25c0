#pragma once

#include <functional>
#include <string>

// The screens of other sections that push payloads and opened links reach
// with typed calls: the partners screen with a fan code to fill in, and the
// auction outcome overlay. The composition root installs the openers of
// those screens; without one installed, a call logs that it is missing.
// Main thread.
class LifeCycleOpeners {
public:
    using PartnersOpener = std::function<void(const std::string& partnerCode)>;
    // Type 0 won, 1 outbid, 2 sold; the player's and the buyer's names, the
    // amount and the player id.
    using AuctionMessageOpener = std::function<void(int type, const std::string& playerName,
                                                    const std::string& managerName, int money,
                                                    const std::string& idPlayer)>;

    static void setPartnersOpener(PartnersOpener opener);
    static void setAuctionMessageOpener(AuctionMessageOpener opener);
    static bool hasPartnersOpener();
    static bool hasAuctionMessageOpener();

    // "PartnersViewController" on its tab, then autoCompletePartnerCode.
    static void showPartnersWithCode(const std::string& partnerCode);
    // "AuctionMessageOverlay", showAuctionMessageWithType...
    static void showAuctionMessage(int type, const std::string& playerName, const std::string& managerName, int money,
                                   const std::string& idPlayer);

    LifeCycleOpeners() = delete;
};
