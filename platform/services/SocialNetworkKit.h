#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

// The social network's own kit: a login session opened through its web
// dialog, and the signed-in user's profile. Completions arrive on the main
// thread, on a later turn of the run loop than the call.
class SocialNetworkKit {
public:
    using SessionCompletion = std::function<void(bool opened)>;
    // ok, and the profile ("id", "name", ...) when ok (else null).
    using ProfileCompletion = std::function<void(bool ok, const Json& profile)>;

    virtual ~SocialNetworkKit() = default;

    // Opens a session with these read permissions through the login dialog;
    // false when the user closed the dialog or the login failed.
    virtual void openSession(const std::vector<std::string>& readPermissions, SessionCompletion completion) = 0;
    virtual bool isSessionOpen() const = 0;
    // The open session's token; empty without one.
    virtual std::string accessToken() const = 0;
    // Closes the session and forgets its token.
    virtual void closeSession() = 0;
    // The signed-in user's own profile; needs an open session.
    virtual void requestOwnProfile(ProfileCompletion completion) = 0;
    // The application became active: a pending application switch ends.
    virtual void handleDidBecomeActive() = 0;
    // Tells the network the application was opened (its install and
    // activity figures).
    virtual void activateApp() = 0;

    // The process's kit: the installed one, else a LocalSocialNetworkKit made
    // on first use.
    static SocialNetworkKit& shared();
    // Null drops the installed kit (the next shared() makes a local one).
    static void setShared(std::shared_ptr<SocialNetworkKit> kit);
};

} // namespace services
