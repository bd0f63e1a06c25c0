#include "platform/services/BetaReporting.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalBetaReporting.h"

namespace services {

namespace {

constinit InstalledService<BetaReporting, LocalBetaReporting> installedBetaReporting{"BetaReporting"};

} // namespace

BetaReporting& BetaReporting::shared() { return installedBetaReporting.get(); }

void BetaReporting::setShared(std::shared_ptr<BetaReporting> reporting)
{
    installedBetaReporting.set(std::move(reporting));
}

} // namespace services
