#include "platform/services/SocialNetworkKit.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalSocialNetworkKit.h"

namespace services {

namespace {

constinit InstalledService<SocialNetworkKit, LocalSocialNetworkKit> installed{"SocialNetworkKit"};

} // namespace

SocialNetworkKit& SocialNetworkKit::shared() { return installed.get(); }

void SocialNetworkKit::setShared(std::shared_ptr<SocialNetworkKit> kit) { installed.set(std::move(kit)); }

} // namespace services
