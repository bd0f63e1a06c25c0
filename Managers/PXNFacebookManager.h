#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The social-network session as the game uses it, over the device's
// social-network kit: log in through the kit's web dialog with three read
// permissions, make sure a renewed login is the linked account, fetch the
// signed-in user's own profile with the session's token, log out (with the
// network's web cookies). Its first use cleans the cached social-network
// pictures once a week. Completions arrive on the main thread. Main thread
// only.
class PXNFacebookManager {
public:
    using LoginCompletion = std::function<void(bool ok)>;
    // ok, the session's access token and the profile ("id", "name", ...);
    // false, nullopt and null when the login or the request failed.
    using DetailsCompletion =
        std::function<void(bool ok, const std::optional<std::string>& accessToken, const Json& profile)>;

    // The last cleaning of the cached pictures, as a text date.
    static constexpr const char* kCleanDateKey = "PXN_FACEBOOK_MANAGER_CLEAN_DATE";
    static constexpr const char* kCleanDateFormat = "yyyy-MM-dd HH:mm:ss ZZZ";
    static constexpr int kCleanEveryDays = 7;
    // The cached pictures of the network begin with this.
    static constexpr const char* kPicturePrefix = "facebook";

    // A session made by the manager, before and while it is open.
    struct Session {
        std::vector<std::string> readPermissions;
    };

    static PXNFacebookManager& sharedManager();

    // "email", "user_birthday", "user_location".
    static const std::vector<std::string>& readPermissions();

    // Opens a login session through the kit's in-application web dialog;
    // YES when it opened, NO when the login failed or was closed (the
    // session is then replaced by a fresh one). Each call is told once, at
    // the first state that settles it; later changes the kit reports (a
    // renewed token) change nothing, a later closing logs out.
    void login(LoginCompletion completion);
    // Makes sure a session is open for the linked account: YES at once while
    // logged in; otherwise logs in and checks the profile's "id" against the
    // linked one (the user's token is then kept); another account or no
    // profile logs out again and answers NO.
    void handleLogin(LoginCompletion completion);
    // The signed-in user's own profile (after handleLogin()); no dialog
    // while logged in.
    void fetchUserDetails(DetailsCompletion completion);
    // Closes the session and forgets it, deletes every cookie whose domain
    // holds "facebook".
    void logout();
    // While logged in, a pending login of the kit ends.
    void handleDidBecomeActive();
    // The manager's session, made with the read permissions when it has none.
    std::shared_ptr<Session> createNewSession();

    bool isLogged() const { return isLogged_; }
    void setIsLogged(bool logged) { isLogged_ = logged; }
    const std::shared_ptr<Session>& session() const { return session_; }
    // Nothing fills the profile here; logout clears it.
    const Json& me() const { return me_; }

private:
    friend class base::Shared<PXNFacebookManager>;
    static base::Shared<PXNFacebookManager> shared_;

    PXNFacebookManager() = default;
    // The pictures are cleaned when the stored date is 7 days old or more;
    // a first use (or an unreadable date) only stores today.
    void cleanPicturesWhenDue();
    void requestProfile(DetailsCompletion completion);

    bool isLogged_ = false;
    std::shared_ptr<Session> session_;
    Json me_;
};
