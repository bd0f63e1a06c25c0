#include "app/LifeCycleOpeners.h"

#include "platform/base/Shared.h"

#include <cstdio>

namespace {

struct Openers {
    LifeCycleOpeners::PartnersOpener partners;
    LifeCycleOpeners::AuctionMessageOpener auctionMessage;
};

constinit base::Shared<Openers> installed{"LifeCycleOpeners", {base::SharedBand::Screens, 21}};

void missing(const char* opener) { std::fprintf(stderr, "[LifeCycleOpeners] no %s installed\n", opener); }

} // namespace

void LifeCycleOpeners::setPartnersOpener(PartnersOpener opener) { installed.ref().partners = std::move(opener); }

void LifeCycleOpeners::setAuctionMessageOpener(AuctionMessageOpener opener)
{
    installed.ref().auctionMessage = std::move(opener);
}

bool LifeCycleOpeners::hasPartnersOpener() { return static_cast<bool>(installed.ref().partners); }

bool LifeCycleOpeners::hasAuctionMessageOpener() { return static_cast<bool>(installed.ref().auctionMessage); }

void LifeCycleOpeners::showPartnersWithCode(const std::string& partnerCode)
{
    if (auto opener = installed.ref().partners)
        opener(partnerCode);
    else
        missing("partners opener");
}

void LifeCycleOpeners::showAuctionMessage(int type, const std::string& playerName, const std::string& managerName,
                                          int money, const std::string& idPlayer)
{
    if (auto opener = installed.ref().auctionMessage)
        opener(type, playerName, managerName, money, idPlayer);
    else
        missing("auction message opener");
}
