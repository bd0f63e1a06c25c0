#include "screens/framework/RewardedVideoNetwork.h"

namespace {

std::shared_ptr<RewardedVideoNetwork>& installed()
{
    static std::shared_ptr<RewardedVideoNetwork> network;
    return network;
}

} // namespace

void RewardedVideoNetwork::setShared(std::shared_ptr<RewardedVideoNetwork> network)
{
    installed() = std::move(network);
}

std::shared_ptr<RewardedVideoNetwork> RewardedVideoNetwork::shared() { return installed(); }
