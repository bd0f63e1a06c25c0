#include "platform/services/AttributionTracker.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalAttributionTracker.h"

namespace services {

namespace {

constinit InstalledService<AttributionTracker, LocalAttributionTracker> installed{"AttributionTracker"};

} // namespace

AttributionTracker& AttributionTracker::shared() { return installed.get(); }

void AttributionTracker::setShared(std::shared_ptr<AttributionTracker> tracker) { installed.set(std::move(tracker)); }

} // namespace services
