#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// The social network's own kit: a login session opened through a dialog, the
// signed-in user's profile and graph requests (posts). Completions and
// session states arrive on the main thread, on a later turn of the run loop
// than the call.
class SocialNetworkKit {
public:
    // What the kit reports of a session it was asked to open.
    enum class SessionState { Opening, Open, OpenTokenExtended, ClosedLoginFailed, Closed };
    // How the login asks the user: whatever the device offers first (the
    // network's own application, the system account), or always the kit's
    // web dialog inside the application.
    enum class LoginBehavior { DeviceFirst, WebDialog };

    using SessionStateHandler = std::function<void(SessionState state)>;
    using SessionCompletion = std::function<void(bool opened)>;
    // ok, and the profile ("id", "name", ...) when ok (else null).
    using ProfileCompletion = std::function<void(bool ok, const Json& profile)>;
    // Graph parameters in the order they were put.
    using GraphParameters = std::vector<std::pair<std::string, std::string>>;
    // The error's text when the request failed (nullopt on success) and the
    // network's answer.
    using GraphCompletion = std::function<void(const std::optional<std::string>& error, const Json& result)>;

    virtual ~SocialNetworkKit() = default;

    // Opens a session with these read permissions; the handler hears each
    // state the kit reports for it (the kit may report later changes, such as
    // a renewed token or a closing, to the same handler).
    virtual void openSession(const std::vector<std::string>& readPermissions, LoginBehavior behavior,
                             SessionStateHandler handler) = 0;
    // The same through the web dialog, told only whether it opened: false
    // when the user closed the dialog or the login failed.
    void openSession(const std::vector<std::string>& readPermissions, SessionCompletion completion);
    virtual bool isSessionOpen() const = 0;
    // The open session's token; empty without one.
    virtual std::string accessToken() const = 0;
    // Closes the session and forgets its token.
    virtual void closeSession() = 0;
    // The signed-in user's own profile; needs an open session.
    virtual void requestOwnProfile(ProfileCompletion completion) = 0;
    // One graph request ("POST" to "feed" posts on the user's wall).
    virtual void startGraphRequest(const std::string& method, const std::string& graphPath,
                                   const GraphParameters& parameters, GraphCompletion completion) = 0;
    // The application became active: a pending application switch ends.
    virtual void handleDidBecomeActive() = 0;
    // Tells the network the application was opened (its install and
    // activity figures).
    virtual void activateApp() = 0;

    static bool isOpenState(SessionState state)
    {
        return state == SessionState::Open || state == SessionState::OpenTokenExtended;
    }

    static constexpr const char* kInstalledName = "SocialNetworkKit";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The process's kit: the installed one, else a LocalSocialNetworkKit made
    // on first use.
    static SocialNetworkKit& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<SocialNetworkKit>::replace).
    static std::shared_ptr<SocialNetworkKit> makeStandIn();
};

} // namespace services
