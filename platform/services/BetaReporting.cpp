#include "platform/services/BetaReporting.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalBetaReporting.h"

namespace services {

using InstalledBetaReporting = InstalledService<BetaReporting, LocalBetaReporting>;

BetaReporting& BetaReporting::shared() { return InstalledBetaReporting::get(); }

void BetaReporting::setShared(std::shared_ptr<BetaReporting> reporting)
{
    InstalledBetaReporting::set(std::move(reporting));
}

} // namespace services
