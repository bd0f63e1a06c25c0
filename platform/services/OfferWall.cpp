#include "platform/services/OfferWall.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalOfferWall.h"

namespace services {

using InstalledOfferWall = InstalledService<OfferWall, LocalOfferWall>;

OfferWall& OfferWall::shared() { return InstalledOfferWall::get(); }

void OfferWall::setShared(std::shared_ptr<OfferWall> wall) { InstalledOfferWall::set(std::move(wall)); }

} // namespace services
