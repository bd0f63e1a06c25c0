#include "platform/services/BetaReporting.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalBetaReporting.h"

namespace services {

namespace {

constinit InstalledService<BetaReporting, LocalBetaReporting> installed{"BetaReporting"};

} // namespace

BetaReporting& BetaReporting::shared() { return installed.get(); }

void BetaReporting::setShared(std::shared_ptr<BetaReporting> reporting)
{
    installed.set(std::move(reporting));
}

} // namespace services
