#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <functional>
#include <optional>
#include <string>

// The social-network session as the game uses it, over the device's
// social-network kit: log in through the kit's dialog, fetch the signed-in
// user's own profile, log out. Completions arrive on the main thread. Main
// thread only.
class PXNFacebookManager {
public:
    using LoginCompletion = std::function<void(bool ok)>;
    // ok, the session's access token and the profile ("id", "name", ...);
    // false, nullopt and null when the login or the request failed.
    using DetailsCompletion =
        std::function<void(bool ok, const std::optional<std::string>& accessToken, const Json& profile)>;

    static PXNFacebookManager& sharedManager();

    // Opens a session with the read permissions "email", "user_birthday" and
    // "user_location"; a failed or closed dialog leaves no session.
    void login(LoginCompletion completion);
    // Makes sure a session is open (logging in when needed), then asks for
    // the signed-in user's own profile.
    void fetchUserDetails(DetailsCompletion completion);
    // Closes the session, forgets the network's cookies and the friends.
    void logout();
    // A pending application switch of the kit ends, when logged in.
    void handleDidBecomeActive();
    bool isLoggedIn() const;

private:
    friend class base::Shared<PXNFacebookManager>;
    static base::Shared<PXNFacebookManager> shared_;

    PXNFacebookManager() = default;
    void requestProfile(DetailsCompletion completion);
};
