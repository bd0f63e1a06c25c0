#include "platform/services/OfferWall.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalOfferWall.h"

namespace services {

namespace {

constinit InstalledService<OfferWall, LocalOfferWall> installedOfferWall{"OfferWall"};

} // namespace

OfferWall& OfferWall::shared() { return installedOfferWall.get(); }

void OfferWall::setShared(std::shared_ptr<OfferWall> wall) { installedOfferWall.set(std::move(wall)); }

} // namespace services
