#include "platform/services/SessionBannerNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalSessionBannerNetwork.h"

namespace services {

using InstalledSessionBanners = InstalledService<SessionBannerNetwork, LocalSessionBannerNetwork>;

SessionBannerNetwork& SessionBannerNetwork::shared() { return InstalledSessionBanners::get(); }

void SessionBannerNetwork::setShared(std::shared_ptr<SessionBannerNetwork> network)
{
    InstalledSessionBanners::set(std::move(network));
}

} // namespace services
