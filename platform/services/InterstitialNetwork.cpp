#include "platform/services/InterstitialNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalInterstitialNetwork.h"

namespace services {

namespace {

constinit InstalledService<InterstitialNetwork, LocalInterstitialNetwork> installed{"InterstitialNetwork"};

} // namespace

InterstitialNetwork& InterstitialNetwork::shared() { return installed.get(); }

void InterstitialNetwork::setShared(std::shared_ptr<InterstitialNetwork> network)
{
    installed.set(std::move(network));
}

} // namespace services
