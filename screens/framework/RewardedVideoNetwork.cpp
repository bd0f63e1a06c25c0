#include "screens/framework/RewardedVideoNetwork.h"

#include "platform/base/Shared.h"

namespace {

// Never made on first use: without an installedRewardedVideoNetwork network no video is ready.
constinit base::Shared<RewardedVideoNetwork> installedRewardedVideoNetwork{"RewardedVideoNetwork", {base::SharedBand::Screens, 6}};

} // namespace

void RewardedVideoNetwork::setShared(std::shared_ptr<RewardedVideoNetwork> network)
{
    installedRewardedVideoNetwork.set(std::move(network));
}

std::shared_ptr<RewardedVideoNetwork> RewardedVideoNetwork::shared() { return installedRewardedVideoNetwork.get(); }
