#include "platform/services/OfferWall.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalOfferWall.h"

namespace services {

OfferWall& OfferWall::shared() { return base::Installed<OfferWall>::shared(); }

std::shared_ptr<OfferWall> OfferWall::makeStandIn() { return std::make_shared<LocalOfferWall>(); }

} // namespace services
