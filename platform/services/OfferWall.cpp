#include "platform/services/OfferWall.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalOfferWall.h"

namespace services {

namespace {

constinit InstalledService<OfferWall, LocalOfferWall> installed{"OfferWall"};

} // namespace

OfferWall& OfferWall::shared() { return installed.get(); }

void OfferWall::setShared(std::shared_ptr<OfferWall> wall) { installed.set(std::move(wall)); }

} // namespace services
