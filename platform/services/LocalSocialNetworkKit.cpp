/*
 * Plays the social network's kit locally, with answers decided by a setting in the user defaults
 * that is read again at each call. Opening a session under the signed-in setting fills the token,
 * and the presence of that token is what counts as an open session for later profile requests.
 * Calls on the kit are recorded first, and handlers and completions are posted to the main loop,
 * so none runs inside the call that caused it.
 */
#include "platform/services/LocalSocialNetworkKit.h"

#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

namespace services {

Json LocalSocialNetworkKit::defaultProfile()
{
    return {{"id", "100000000000777"}, {"name", "Local Manager"}, {"email", "manager@example.com"}};
}

void LocalSocialNetworkKit::storeSetting(Session session, const Json& profile, const std::string& accessToken)
{
    auto& defaults = base::UserDefaults::standard();
    const char* text = session == Session::Cancelled ? "cancelled" : session == Session::Failing ? "failing" : "signed_in";
    defaults.set(kSessionKey, text);
    // Anything but an object is stored as null, which profile() answers with defaultProfile().
    defaults.set(kProfileKey, profile.is_object() ? profile : Json(nullptr));
    defaults.set(kAccessTokenKey, accessToken.empty() ? Json(nullptr) : Json(accessToken));
}

LocalSocialNetworkKit::Session LocalSocialNetworkKit::session()
{
    const auto text = base::UserDefaults::standard().stringForKey(kSessionKey).value_or("");
    if (text == "cancelled")
        return Session::Cancelled;
    if (text == "failing")
        return Session::Failing;
    return Session::SignedIn;
}

Json LocalSocialNetworkKit::profile()
{
    Json stored = base::UserDefaults::standard().get(kProfileKey);
    return stored.is_object() ? stored : defaultProfile();
}

std::string LocalSocialNetworkKit::settingAccessToken()
{
    auto token = base::UserDefaults::standard().stringForKey(kAccessTokenKey);
    // An empty stored token counts as none, so a session never opens with an empty token.
    return token && !token->empty() ? *token : kDefaultAccessToken;
}

LocalSocialNetworkKit::LocalSocialNetworkKit() = default;

void LocalSocialNetworkKit::openSession(const std::vector<std::string>& readPermissions, LoginBehavior behavior,
                                        SessionStateHandler handler)
{
    recorder_.record("openSession", {{"readPermissions", readPermissions},
                                     {"loginBehavior", behavior == LoginBehavior::WebDialog ? "webDialog" : "deviceFirst"}});
    // Cancelled and Failing end alike here: both drop an earlier token and report
    // ClosedLoginFailed.
    const bool opened = session() == Session::SignedIn;
    if (opened)
        token_ = settingAccessToken();
    else
        token_.reset();
    // Copied before the lambda below moves the parameter away; reportSessionState needs this copy
    // for later changes.
    handler_ = handler;
    if (handler)
        base::dispatchMain([handler = std::move(handler), opened] {
            handler(opened ? SessionState::Open : SessionState::ClosedLoginFailed);
        });
}

void LocalSocialNetworkKit::reportSessionState(SessionState state)
{
    recorder_.record("reportSessionState", {{"state", static_cast<int>(state)}});
    // Opening and the two open states keep the token as it is; OpenTokenExtended does not read a
    // new one.
    if (!isOpenState(state) && state != SessionState::Opening)
        token_.reset();
    // The lambda holds its own copy, so a handler that closes or reopens the session does not
    // destroy the function being run.
    if (handler_)
        base::dispatchMain([handler = handler_, state] { handler(state); });
}

void LocalSocialNetworkKit::closeSession()
{
    recorder_.record("closeSession");
    // Closed by the application: its own handler hears nothing more.
    token_.reset();
    handler_ = nullptr;
}

void LocalSocialNetworkKit::requestOwnProfile(ProfileCompletion completion)
{
    recorder_.record("requestOwnProfile");
    // Only Failing is tested besides the token: a session opened as signed in still gets its
    // profile after the setting turns to Cancelled.
    const bool ok = isSessionOpen() && session() != Session::Failing;
    // Taken at the time of the call, so a setting changed before the completion runs does not
    // alter this answer.
    Json answer = ok ? profile() : Json(nullptr);
    if (completion)
        base::dispatchMain([completion = std::move(completion), ok, answer = std::move(answer)] { completion(ok, answer); });
}

void LocalSocialNetworkKit::startGraphRequest(const std::string& method, const std::string& graphPath,
                                              const GraphParameters& parameters, GraphCompletion completion)
{
    // An array of pairs, not an object, keeps the parameters' order and any repeated names.
    Json recorded = Json::array();
    for (const auto& [name, value] : parameters)
        recorded.push_back(Json::array({name, value}));
    recorder_.record("startGraphRequest", {{"method", method}, {"graphPath", graphPath}, {"parameters", recorded}});
    std::optional<std::string> error;
    if (session() == Session::Failing)
        error = "The social network cannot be reached";
    if (completion)
        base::dispatchMain([completion = std::move(completion), error] {
            completion(error, error ? Json(nullptr) : Json{{"id", "local-post"}});
        });
}

void LocalSocialNetworkKit::handleDidBecomeActive() { recorder_.record("handleDidBecomeActive"); }

} // namespace services
