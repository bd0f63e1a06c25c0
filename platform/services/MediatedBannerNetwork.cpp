#include "platform/services/MediatedBannerNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalMediatedBannerNetwork.h"

namespace services {

namespace {

constinit InstalledService<MediatedBannerNetwork, LocalMediatedBannerNetwork> installed{"MediatedBannerNetwork"};

} // namespace

MediatedBannerNetwork& MediatedBannerNetwork::shared() { return installed.get(); }

void MediatedBannerNetwork::setShared(std::shared_ptr<MediatedBannerNetwork> network)
{
    installed.set(std::move(network));
}

} // namespace services
