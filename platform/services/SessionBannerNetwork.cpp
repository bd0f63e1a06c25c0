#include "platform/services/SessionBannerNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalSessionBannerNetwork.h"

namespace services {

namespace {

constinit InstalledService<SessionBannerNetwork, LocalSessionBannerNetwork> installedSessionBannerNetwork{"SessionBannerNetwork"};

} // namespace

SessionBannerNetwork& SessionBannerNetwork::shared() { return installedSessionBannerNetwork.get(); }

void SessionBannerNetwork::setShared(std::shared_ptr<SessionBannerNetwork> network)
{
    installedSessionBannerNetwork.set(std::move(network));
}

} // namespace services
