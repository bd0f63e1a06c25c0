/*
 * Finds the process's kit through base::Installed and reduces the stream of session states to a
 * single yes or no for simple callers.
 */
#include "platform/services/SocialNetworkKit.h"

#include "platform/base/Installed.h"
#include "platform/services/LocalSocialNetworkKit.h"

namespace services {

SocialNetworkKit& SocialNetworkKit::shared() { return base::Installed<SocialNetworkKit>::shared(); }

std::shared_ptr<SocialNetworkKit> SocialNetworkKit::makeStandIn() { return std::make_shared<LocalSocialNetworkKit>(); }

void SocialNetworkKit::openSession(const std::vector<std::string>& readPermissions, SessionCompletion completion)
{
    // Told once: the first state that settles the opening.
    auto told = std::make_shared<bool>(false);
    // The flag is shared because copies of the handler must agree on it.
    openSession(readPermissions, LoginBehavior::WebDialog,
                [completion = std::move(completion), told](SessionState state) {
                    // Open followed by Closed calls the completion once, with true.
                    if (*told || state == SessionState::Opening)
                        return;
                    *told = true;
                    if (completion)
                        completion(isOpenState(state));
                });
}

} // namespace services
