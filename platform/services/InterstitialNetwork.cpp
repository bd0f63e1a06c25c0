#include "platform/services/InterstitialNetwork.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalInterstitialNetwork.h"

namespace services {

using InstalledInterstitials = InstalledService<InterstitialNetwork, LocalInterstitialNetwork>;

InterstitialNetwork& InterstitialNetwork::shared() { return InstalledInterstitials::get(); }

void InterstitialNetwork::setShared(std::shared_ptr<InterstitialNetwork> network)
{
    InstalledInterstitials::set(std::move(network));
}

} // namespace services
