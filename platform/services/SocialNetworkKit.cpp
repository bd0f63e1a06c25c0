#include "platform/services/SocialNetworkKit.h"

#include "platform/services/InstalledService.h"
#include "platform/services/LocalSocialNetworkKit.h"

namespace services {

namespace {

constinit InstalledService<SocialNetworkKit, LocalSocialNetworkKit> installedSocialNetworkKit{"SocialNetworkKit"};

} // namespace

SocialNetworkKit& SocialNetworkKit::shared() { return installedSocialNetworkKit.get(); }

void SocialNetworkKit::setShared(std::shared_ptr<SocialNetworkKit> kit) { installedSocialNetworkKit.set(std::move(kit)); }

void SocialNetworkKit::openSession(const std::vector<std::string>& readPermissions, SessionCompletion completion)
{
    // Told once: the first state that settles the opening.
    auto told = std::make_shared<bool>(false);
    openSession(readPermissions, LoginBehavior::WebDialog,
                [completion = std::move(completion), told](SessionState state) {
                    if (*told || state == SessionState::Opening)
                        return;
                    *told = true;
                    if (completion)
                        completion(isOpenState(state));
                });
}

} // namespace services
