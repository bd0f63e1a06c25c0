#include "platform/services/AttributionTracker.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalAttributionTracker.h"

namespace services {

using Installed = InstalledService<AttributionTracker, LocalAttributionTracker>;

AttributionTracker& AttributionTracker::shared() { return Installed::get(); }

void AttributionTracker::setShared(std::shared_ptr<AttributionTracker> tracker) { Installed::set(std::move(tracker)); }

} // namespace services
