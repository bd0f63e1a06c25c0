/*
 * Binds the beta-reporting interface to base::Installed and LocalBetaReporting here, so its header
 * need not include the local class.
 */
#include "platform/services/BetaReporting.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalBetaReporting.h"

namespace services {

BetaReporting& BetaReporting::shared() { return base::Installed<BetaReporting>::shared(); }

std::shared_ptr<BetaReporting> BetaReporting::makeStandIn() { return std::make_shared<LocalBetaReporting>(); }

} // namespace services
