#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/SocialNetworkKit.h"

#include <optional>
#include <string>

namespace services {

// The social-network kit of this machine: no network and no dialog. What a
// login gives is a setting of the device (user defaults), read at every
// call, so a person or a test chooses it:
//   "SocialNetworkKitSession"      "signed_in" (default), "cancelled" (the
//                                  user closes the dialog) or "failing" (the
//                                  network cannot be reached: logins and
//                                  profile requests fail);
//   "SocialNetworkKitProfile"      the signed-in user's profile (a
//                                  dictionary with at least "id"), default
//                                  kDefaultProfile();
//   "SocialNetworkKitAccessToken"  the session's token, default
//                                  "local-access-token".
// Every call is recorded ("openSession", "requestOwnProfile", ...).
class LocalSocialNetworkKit final : public SocialNetworkKit {
public:
    static constexpr const char* kSessionKey = "SocialNetworkKitSession";
    static constexpr const char* kProfileKey = "SocialNetworkKitProfile";
    static constexpr const char* kAccessTokenKey = "SocialNetworkKitAccessToken";
    static constexpr const char* kDefaultAccessToken = "local-access-token";

    enum class Session { SignedIn, Cancelled, Failing };

    static Json defaultProfile();
    // Writes the setting into the standard user defaults; a null profile or
    // an empty token leaves the default in force.
    static void storeSetting(Session session, const Json& profile = nullptr, const std::string& accessToken = {});
    // The setting now in force (an unknown session text reads as signed in).
    static Session session();
    static Json profile();
    static std::string settingAccessToken();

    LocalSocialNetworkKit();

    void openSession(const std::vector<std::string>& readPermissions, SessionCompletion completion) override;
    bool isSessionOpen() const override { return token_.has_value(); }
    std::string accessToken() const override { return token_.value_or(""); }
    void closeSession() override;
    void requestOwnProfile(ProfileCompletion completion) override;
    void handleDidBecomeActive() override;
    void activateApp() override { recorder_.record("activateApp"); }

    const CallRecorder& recorder() const { return recorder_; }

private:
    std::optional<std::string> token_;
    CallRecorder recorder_{"[SocialNetworkKit]"};
};

} // namespace services
