#include "platform/services/AttributionTracker.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalAttributionTracker.h"

namespace services {

namespace {

constinit InstalledService<AttributionTracker, LocalAttributionTracker> installedAttributionTracker{"AttributionTracker"};

} // namespace

AttributionTracker& AttributionTracker::shared() { return installedAttributionTracker.get(); }

void AttributionTracker::setShared(std::shared_ptr<AttributionTracker> tracker) { installedAttributionTracker.set(std::move(tracker)); }

} // namespace services
