#include "screens/framework/RewardedVideoNetwork.h"

#include "platform/base/Shared.h"

namespace {

// Never made on first use: without an installed network no video is ready.
constinit base::Shared<RewardedVideoNetwork> installed{"RewardedVideoNetwork", {base::SharedBand::Screens, 6}};

} // namespace

void RewardedVideoNetwork::setShared(std::shared_ptr<RewardedVideoNetwork> network)
{
    installed.set(std::move(network));
}

std::shared_ptr<RewardedVideoNetwork> RewardedVideoNetwork::shared() { return installed.get(); }
