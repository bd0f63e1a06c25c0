#include "platform/services/SocialNetworkKit.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalSocialNetworkKit.h"

namespace services {

using Installed = InstalledService<SocialNetworkKit, LocalSocialNetworkKit>;

SocialNetworkKit& SocialNetworkKit::shared() { return Installed::get(); }

void SocialNetworkKit::setShared(std::shared_ptr<SocialNetworkKit> kit) { Installed::set(std::move(kit)); }

} // namespace services
