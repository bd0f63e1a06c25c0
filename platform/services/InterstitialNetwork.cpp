#include "platform/services/InterstitialNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalInterstitialNetwork.h"

namespace services {

namespace {

constinit InstalledService<InterstitialNetwork, LocalInterstitialNetwork> installedInterstitialNetwork{"InterstitialNetwork"};

} // namespace

InterstitialNetwork& InterstitialNetwork::shared() { return installedInterstitialNetwork.get(); }

void InterstitialNetwork::setShared(std::shared_ptr<InterstitialNetwork> network)
{
    installedInterstitialNetwork.set(std::move(network));
}

} // namespace services
