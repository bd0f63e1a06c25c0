#include "platform/services/MediatedBannerNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalMediatedBannerNetwork.h"

namespace services {

using InstalledBanners = InstalledService<MediatedBannerNetwork, LocalMediatedBannerNetwork>;

MediatedBannerNetwork& MediatedBannerNetwork::shared() { return InstalledBanners::get(); }

void MediatedBannerNetwork::setShared(std::shared_ptr<MediatedBannerNetwork> network)
{
    InstalledBanners::set(std::move(network));
}

} // namespace services
