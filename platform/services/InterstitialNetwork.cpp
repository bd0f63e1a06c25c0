#include "platform/services/InterstitialNetwork.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalInterstitialNetwork.h"

namespace services {

InterstitialNetwork& InterstitialNetwork::shared() { return base::Installed<InterstitialNetwork>::shared(); }

std::shared_ptr<InterstitialNetwork> InterstitialNetwork::makeStandIn() { return std::make_shared<LocalInterstitialNetwork>(); }

} // namespace services
