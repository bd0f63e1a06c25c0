#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/SocialNetworkKit.h"

#include <optional>
#include <string>

namespace services {

// The social-network kit of this machine: no network and no dialog. What a
// login gives is a setting of the device (user defaults), read at every
// call, so a person or a test chooses it (a profile whose "id" is another
// account's stands for a login with another account):
//   "SocialNetworkKitSession"      "signed_in" (default), "cancelled" (the
//                                  user closes the dialog) or "failing" (the
//                                  network cannot be reached: logins,
//                                  profile and graph requests fail);
//   "SocialNetworkKitProfile"      the signed-in user's profile (a
//                                  dictionary with at least "id"), default
//                                  kDefaultProfile();
//   "SocialNetworkKitAccessToken"  the session's token, default
//                                  "local-access-token".
// A graph request succeeds unless the network is failing; a post is only
// recorded (and logged), nothing leaves the machine. Every call is recorded
// ("openSession", "requestOwnProfile", "startGraphRequest", ...).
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

    using SocialNetworkKit::openSession;
    void openSession(const std::vector<std::string>& readPermissions, LoginBehavior behavior,
                     SessionStateHandler handler) override;
    bool isSessionOpen() const override { return token_.has_value(); }
    std::string accessToken() const override { return token_.value_or(""); }
    void closeSession() override;
    void requestOwnProfile(ProfileCompletion completion) override;
    void startGraphRequest(const std::string& method, const std::string& graphPath,
                           const GraphParameters& parameters, GraphCompletion completion) override;
    void handleDidBecomeActive() override;

    // A later change of the session the kit last opened, told to its handler
    // on a later turn (a renewed token, a closing on the network's side); a
    // closing state forgets the token.
    void reportSessionState(SessionState state);
    void activateApp() override { recorder_.record("activateApp"); }

    const CallRecorder& recorder() const { return recorder_; }

private:
    std::optional<std::string> token_;
    SessionStateHandler handler_;
    CallRecorder recorder_{"[SocialNetworkKit]"};
};

} // namespace services
