/*
 * Keeps LocalAttributionTracker out of the interface's header: shared() forwards to
 * base::Installed, and makeStandIn() names the concrete class.
 */
#include "platform/services/AttributionTracker.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalAttributionTracker.h"

namespace services {

AttributionTracker& AttributionTracker::shared() { return base::Installed<AttributionTracker>::shared(); }

std::shared_ptr<AttributionTracker> AttributionTracker::makeStandIn() { return std::make_shared<LocalAttributionTracker>(); }

} // namespace services
