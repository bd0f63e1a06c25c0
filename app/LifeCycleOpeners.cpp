/*
 * Forwards requests for the partners screen and the auction outcome to functions kept in one
 * shared set, so install has to come before the first call.
 */
#include "app/LifeCycleOpeners.h"

#include "platform/base/Shared.h"

#include <cstdio>

namespace {

constinit base::Shared<LifeCycleOpeners> sharedLifeCycleOpeners{"LifeCycleOpeners", {base::SharedBand::Screens, 21}};

void missing(const char* opener) { std::fprintf(stderr, "[LifeCycleOpeners] no %s installed\n", opener); }

} // namespace

const LifeCycleOpeners& LifeCycleOpeners::installed() { return sharedLifeCycleOpeners.ref(); }

// Replaces the whole set: an opener left empty here is gone even if the former set had it.
void LifeCycleOpeners::install(LifeCycleOpeners openers) { sharedLifeCycleOpeners.ref() = std::move(openers); }

void LifeCycleOpeners::showPartnersWithCode(const std::string& partnerCode)
{
    // Calls a copy, which stays valid if the opener installs another set.
    if (auto opener = installed().partners)
        opener(partnerCode);
    else
        missing("partners opener");
}

void LifeCycleOpeners::showAuctionMessage(int type, const std::string& playerName, const std::string& managerName,
                                          int money, const std::string& idPlayer)
{
    if (auto opener = installed().auctionMessage)
        opener(type, playerName, managerName, money, idPlayer);
    else
        missing("auction message opener");
}
