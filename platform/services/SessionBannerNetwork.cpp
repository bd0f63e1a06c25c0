#include "platform/services/SessionBannerNetwork.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalSessionBannerNetwork.h"

namespace services {

SessionBannerNetwork& SessionBannerNetwork::shared() { return base::Installed<SessionBannerNetwork>::shared(); }

std::shared_ptr<SessionBannerNetwork> SessionBannerNetwork::makeStandIn() { return std::make_shared<LocalSessionBannerNetwork>(); }

} // namespace services
