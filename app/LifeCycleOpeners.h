#pragma once

#include <functional>
#include <string>

// The screens of other sections that push payloads and opened links reach
// with typed calls: the partners screen with a fan code to fill in, and the
// auction outcome overlay. The composition root installs the openers of
// those screens, all at once; without one installed, a call logs that it is
// missing. Main thread.
struct LifeCycleOpeners {
    // "PartnersViewController" on its tab, then autoCompletePartnerCode.
    std::function<void(const std::string& partnerCode)> partners;
    // "AuctionMessageOverlay", showAuctionMessageWithType...: type 0 won,
    // 1 outbid, 2 sold; the player's and the buyer's names, the amount and
    // the player id.
    std::function<void(int type, const std::string& playerName, const std::string& managerName, int money,
                       const std::string& idPlayer)>
        auctionMessage;

    static const LifeCycleOpeners& installed();
    static void install(LifeCycleOpeners openers);

    static void showPartnersWithCode(const std::string& partnerCode);
    static void showAuctionMessage(int type, const std::string& playerName, const std::string& managerName, int money,
                                   const std::string& idPlayer);
};
