/*
 * Ties the mediated banner interface to base::Installed and names its local class here, which
 * keeps that class out of the header.
 */
#include "platform/services/MediatedBannerNetwork.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalMediatedBannerNetwork.h"

namespace services {

MediatedBannerNetwork& MediatedBannerNetwork::shared() { return base::Installed<MediatedBannerNetwork>::shared(); }

std::shared_ptr<MediatedBannerNetwork> MediatedBannerNetwork::makeStandIn() { return std::make_shared<LocalMediatedBannerNetwork>(); }

} // namespace services
