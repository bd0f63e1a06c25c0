#include "Managers/PXNFacebookManager.h"

#include "platform/net/CookieStore.h"
#include "platform/services/SocialNetworkKit.h"

#include <memory>

namespace {

const std::vector<std::string>& readPermissions()
{
    static const std::vector<std::string> permissions{"email", "user_birthday", "user_location"};
    return permissions;
}

} // namespace

constinit base::Shared<PXNFacebookManager> PXNFacebookManager::shared_{"PXNFacebookManager", {base::SharedBand::Managers, 8}};

PXNFacebookManager& PXNFacebookManager::sharedManager() { return shared_.ref(); }

bool PXNFacebookManager::isLoggedIn() const { return services::SocialNetworkKit::shared().isSessionOpen(); }

void PXNFacebookManager::login(LoginCompletion completion)
{
    services::SocialNetworkKit::shared().openSession(readPermissions(), [completion](bool opened) {
        if (!opened)
            services::SocialNetworkKit::shared().closeSession();
        if (completion)
            completion(opened);
    });
}

void PXNFacebookManager::fetchUserDetails(DetailsCompletion completion)
{
    if (isLoggedIn()) {
        requestProfile(std::move(completion));
        return;
    }
    login([completion](bool ok) {
        if (!ok) {
            if (completion)
                completion(false, std::nullopt, nullptr);
            return;
        }
        PXNFacebookManager::sharedManager().requestProfile(completion);
    });
}

void PXNFacebookManager::requestProfile(DetailsCompletion completion)
{
    services::SocialNetworkKit::shared().requestOwnProfile([completion](bool ok, const Json& profile) {
        if (!completion)
            return;
        if (!ok || !profile.is_object()) {
            completion(false, std::nullopt, nullptr);
            return;
        }
        completion(true, services::SocialNetworkKit::shared().accessToken(), profile);
    });
}

void PXNFacebookManager::logout()
{
    services::SocialNetworkKit::shared().closeSession();
    net::CookieStore::shared().deleteCookies(
        [](const net::Cookie& cookie) { return cookie.domain.find("facebook") != std::string::npos; });
}

void PXNFacebookManager::handleDidBecomeActive()
{
    if (isLoggedIn())
        services::SocialNetworkKit::shared().handleDidBecomeActive();
}
