/*
 * Drives the social-network login and checks that the account is the linked one, on top of the
 * device kit. handleLogin() and fetchUserDetails() call each other: a logged-out handleLogin()
 * runs login(), then asks fetchUserDetails() for the profile, which re-enters handleLogin(). That
 * second entry returns at once because login() has already set isLogged_, so control passes on to
 * requestProfile(). A profile that fails the check ends in logout(), which clears the shared flag
 * and session.
 */
#include "Managers/PXNFacebookManager.h"

#include "Libraries/VSMCategories/NSDate/VSMOperations.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/LinkedAccounts.h"
#include "Managers/UserState.h"
#include "platform/base/Formatting.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/net/CookieStore.h"
#include "platform/services/SocialNetworkKit.h"

#include <iostream>
#include <memory>

namespace {

using services::SocialNetworkKit;
using SessionState = SocialNetworkKit::SessionState;

void pxnLog(const std::string& line) { std::clog << "[PXNFacebookManager] " << line << '\n'; }

} // namespace

// The last argument runs on the new manager, which is how the weekly picture check happens without
// any caller asking for it.
constinit base::Shared<PXNFacebookManager> PXNFacebookManager::shared_{
    "PXNFacebookManager", {base::SharedBand::Managers, 8}, nullptr,
    [](PXNFacebookManager& manager) { manager.cleanPicturesWhenDue(); }};

PXNFacebookManager& PXNFacebookManager::sharedManager() { return shared_.ref(); }

const std::vector<std::string>& PXNFacebookManager::readPermissions()
{
    static const std::vector<std::string> permissions{"email", "user_birthday", "user_location"};
    return permissions;
}

void PXNFacebookManager::cleanPicturesWhenDue()
{
    base::UserDefaults& defaults = base::UserDefaults::standard();
    const double now = base::now();
    const std::string zone = base::format::systemTimeZone();
    std::optional<double> cleaned;
    // Parsing uses the same format, locale and zone as the write below, so the stored text reads
    // back as the same moment.
    if (const auto text = defaults.stringForKey(kCleanDateKey))
        cleaned = base::format::parseDate(*text, kCleanDateFormat, "en_US", zone);
    // Returning before the write keeps the old date, so the seven days run from the last cleaning
    // and not from the last start: 6 days returns here, 7 goes on.
    if (cleaned && VSMOperations::vsm_numberOfDaysBetween(*cleaned, now) < kCleanEveryDays)
        return;
    if (cleaned) {
        pxnLog("cleaning the cached social-network pictures");
        VSMImageManager::sharedManager()->cleanCacheWithName(kPicturePrefix);
    }
    defaults.set(kCleanDateKey, base::format::formatDate(now, kCleanDateFormat, "en_US", zone));
    defaults.synchronize();
}

// Hands back the session already held, if there is one. A caller that wants a fresh one must drop
// the old one first, as logout() does.
std::shared_ptr<PXNFacebookManager::Session> PXNFacebookManager::createNewSession()
{
    if (!session_)
        session_ = std::make_shared<Session>(Session{readPermissions()});
    return session_;
}

void PXNFacebookManager::login(LoginCompletion completion)
{
    // The kit call below dereferences session_, so it must exist by then.
    if (!session_)
        createNewSession();
    // The kit may report after the manager is gone. The weak pointer lets the callback notice that
    // and end without calling the completion.
    std::weak_ptr<PXNFacebookManager> weak = shared_.existing();
    // A login tap while a session is already open still hears YES; the
    // kit's later reports of the same session (a renewed token) do not.
    auto told = std::make_shared<bool>(false);
    SocialNetworkKit::shared().openSession(
        session_->readPermissions, SocialNetworkKit::LoginBehavior::WebDialog,
        [weak, told, completion = std::move(completion)](SessionState state) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!SocialNetworkKit::isOpenState(state)) {
                // Failed, closed or still opening: start over from a fresh session.
                self->logout();
                // Works only after logout() has reset session_; otherwise the old session would be
                // returned.
                self->createNewSession();
                self->isLogged_ = false;
                *told = true;
                if (completion)
                    completion(false);
                return;
            }
            // Both conditions matter: with isLogged_ true but told still false, this call has not
            // had its answer yet and must go on to get it.
            if (self->isLogged_ && *told)
                return;
            // Set before the completion runs, because handleLogin()'s completion leads back into
            // handleLogin(), which would open a second login if the flag were still false.
            self->isLogged_ = true;
            *told = true;
            if (completion)
                completion(true);
        });
}

void PXNFacebookManager::handleLogin(LoginCompletion completion)
{
    if (isLogged_) {
        if (completion)
            completion(true);
        return;
    }
    login([completion](bool ok) {
        if (!ok) {
            if (completion)
                completion(false);
            return;
        }
        PXNFacebookManager::sharedManager().fetchUserDetails(
            [completion](bool found, const std::optional<std::string>& token, const Json& profile) {
                const auto id = VSMSafeAccess::vsm_stringForKey(profile, "id");
                const auto& linked = LinkedAccounts::current().userFacebookId();
                // All three must hold, so a user with no linked id is refused too, even when the
                // profile arrived.
                if (found && id && linked && *id == *linked) {
                    // The token is stored only once the ids match, so a login to another account
                    // never replaces the user's token here.
                    UserState::current().setUserAccesstoken(token);
                    if (completion)
                        completion(true);
                    return;
                }
                pxnLog(found ? "the login is another account than the linked one: logged out" : "no profile: logged out");
                PXNFacebookManager::sharedManager().logout();
                if (completion)
                    completion(false);
            });
    });
}

// Goes through handleLogin() first, so from a logged-out state the profile is requested twice:
// once for the id check and once for this caller.
void PXNFacebookManager::fetchUserDetails(DetailsCompletion completion)
{
    handleLogin([completion](bool ok) {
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
    // The lambda captures only the completion, not the manager, so a late answer touches no
    // manager state.
    SocialNetworkKit::shared().requestOwnProfile([completion](bool ok, const Json& profile) {
        if (!completion)
            return;
        if (!ok || !profile.is_object()) {
            completion(false, std::nullopt, nullptr);
            return;
        }
        completion(true, SocialNetworkKit::shared().accessToken(), profile);
    });
}

// Also the clean-up step of a failed login, so it has to work when no login succeeded and session_
// is already empty.
void PXNFacebookManager::logout()
{
    isLogged_ = false;
    SocialNetworkKit::shared().closeSession();
    session_.reset();
    // Matches the word anywhere in the domain, so subdomains are covered as well.
    net::CookieStore::shared().deleteCookies(
        [](const net::Cookie& cookie) { return cookie.domain.find("facebook") != std::string::npos; });
    me_ = nullptr;
}

void PXNFacebookManager::handleDidBecomeActive()
{
    if (isLogged_)
        SocialNetworkKit::shared().handleDidBecomeActive();
}
