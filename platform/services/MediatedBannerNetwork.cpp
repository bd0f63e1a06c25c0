#include "platform/services/MediatedBannerNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalMediatedBannerNetwork.h"

namespace services {

namespace {

constinit InstalledService<MediatedBannerNetwork, LocalMediatedBannerNetwork> installedMediatedBannerNetwork{"MediatedBannerNetwork"};

} // namespace

MediatedBannerNetwork& MediatedBannerNetwork::shared() { return installedMediatedBannerNetwork.get(); }

void MediatedBannerNetwork::setShared(std::shared_ptr<MediatedBannerNetwork> network)
{
    installedMediatedBannerNetwork.set(std::move(network));
}

} // namespace services
