#include "platform/services/SessionBannerNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalSessionBannerNetwork.h"

namespace services {

namespace {

constinit InstalledService<SessionBannerNetwork, LocalSessionBannerNetwork> installed{"SessionBannerNetwork"};

} // namespace

SessionBannerNetwork& SessionBannerNetwork::shared() { return installed.get(); }

void SessionBannerNetwork::setShared(std::shared_ptr<SessionBannerNetwork> network)
{
    installed.set(std::move(network));
}

} // namespace services
