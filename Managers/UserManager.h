#pragma once

#include "Libraries/VSMRequestManager.h"
#include "platform/base/Json.h"
#include "platform/base/Observable.h"
#include "platform/base/Shared.h"
#include "platform/base/Subscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FootballersList;
class UserManager;

// Posted (no object) when the device's user data was cleared after a logout
// or an erasure.
inline constexpr const char* kUserLoguedOutDeleted = "kUserLoguedOutDeleted";

// Told about logins (the application delegate adopts it and goes on with the
// start-up road).
class UserManagerDelegate {
public:
    virtual ~UserManagerDelegate() = default;
    virtual void userManagerDidSuccessLoginWithResults(UserManager& manager, const Json& results) = 0;
    virtual void userManagerDidFailLoginWithResults(UserManager& manager, const Json& results) = 0;
    virtual void userManagerDidSuccessLogoutWithResults(UserManager& manager, const Json& results) = 0;
    virtual void userManagerDidFailLogoutWithResults(UserManager& manager, const Json& results) = 0;
    // Declared for the application delegate; nothing sends it.
    virtual void userManagerGotServerError(UserManager& /*manager*/) {}
};

// The logged-in manager's state on the device: identity, currencies, energy,
// experience and level, team strength, club, the per-section menu switches,
// the pending level-up and mission records and the squad. The request
// manager hands it every answer with default handling (applyAnswer, through
// the installed UserAnswerApplier), before any screen sees the answer. Every property is
// observable under its own name and tells its observers on every set, also
// when the value did not change, so a screen hears every record applied.
// Main thread only.
class UserManager final : public base::ObservableObject {
public:
    static UserManager& sharedManager();

    // Applies a server answer: its "usuario" record (when present) and its
    // top-level "empleados" (when present). Reached through applyAnswer().
    void pharseUser(const Json& answer);
    // Who hands an answer to applyAnswer().
    enum class AnswerRoad {
        // The status policy, for every answer with default handling (and one
        // a caller hands back to it): an answer with a user record ("usuario"
        // or "usuario_ligas"), applied only while the configuration is loaded.
        StatusPolicy,
        // A caller that applies its own answer, whatever it holds: the login,
        // the session check on return, the user refresh and the store's
        // checks. Nothing of it is lost: one that comes while the
        // configuration is being loaded again waits for it, and its
        // "empleados" is applied without a "usuario" too.
        Direct,
    };
    // The one gate by which an answer reaches pharseUser(): a user record is
    // never read against a configuration that is not loaded.
    void applyAnswer(const Json& answer, AnswerRoad road = AnswerRoad::StatusPolicy);
    // Direct answers waiting for the configuration, oldest first.
    const std::vector<Json>& answersAwaitingConfiguration() const { return awaitingConfiguration_; }
    // Asks the server for the user record again ("usuario_refresh", no
    // spinner, no status handling) and applies the answer.
    void refreshUserInfo();
    // Shows what waits: the level-up (with its item message) or else the
    // missions, unless a match animation is on screen.
    void showOverlaysIfNeeded();
    // Hands the waiting missions record to MissionManager unless a match
    // animation is on screen.
    void updateMissions();
    // Seconds left of the beginner offer: time_megapremio minus the seconds
    // since the last record was applied.
    int megapremioTimer() const;
    void resetValues();

    // Login (the answers of "usuario_login" and of the automatic login).
    // Status 0 or 99 is a success.
    void loginResults(const Json& answer);
    // Applies the record, the employees in "datos", sets the request session
    // to the ticket and the device kind, and tells the delegate once per
    // attempt.
    void didSuccessLoginWithResults(const Json& answer);
    void didFailLoginWithResults(const Json& answer);
    // The automatic device login: the configuration answer's "login".
    void doAutoLogin();
    // A manager created on the device: {"nombre", "pais", optional
    // "optin1", "optin2"} from the new-manager form.
    void doNewUserRequestWithUserData(const Json& userData);
    // The arguments every "usuario_login" starts with, for that "tipo_login";
    // missing values left out.
    static VSMRequestArgs loginArguments(int loginType);
    // The social-network login: straight to the server when a social-network
    // id is known, else through the kit's dialog.
    void doFacebookLoginRequest();
    // The kit's login dialog; then the profile fetch. With a user logged in
    // the account is linked instead of logging in.
    void tryFacebookLoginWithDialog();
    void checkFacebookLoginAttempt();
    // The maker-account login with the data its web page returned (null: a
    // failed login).
    void doVSMLoginRequestWithData(const Json& data);
    // A "usuario_login" with the common arguments and the stored "tipo_login".
    void doCustomLoginRequest();
    // Nothing (kept for the account page's older road).
    void doVSMLoginRequest() {}
    // Writes the edition number into the Documents copy of the edition plist.
    void changeLicence(int licence);

    // A linked user logs out ("usuario_logout"); any other is erased
    // ("usuario_baja", with the status policy).
    void doLogout();
    // Status 0 clears the device's user data and reports success.
    void logoutUserDidSuccess(const Json& answer);
    void didSuccessLogoutWithResults(const Json& answer);
    void didFailLogoutWithResults(const Json& answer);
    // Every pending local notification, the missions, the warning flags and
    // the user; the multi-club edition forgets its club.
    void cleanUserData();

    std::weak_ptr<UserManagerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<UserManagerDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isChallengeAnmationShowing() const { return isChallengeAnmationShowing_.get(); }
    // Setting NO applies what waited: missions first, then the overlays.
    void setIsChallengeAnmationShowing(bool showing);

    const std::shared_ptr<FootballersList>& footballersList() const { return footballersList_.get(); }
    void setFootballersList(std::shared_ptr<FootballersList> list) { footballersList_.set(std::move(list)); }

    // Main-loop clock time at which the last record was applied.
    std::optional<double> dateReadedFromDatabase() const { return dateReadedFromDatabase_; }
    bool didNotify() const { return didNotify_; }
    bool logginOutFromFB() const { return logginOutFromFB_; }

    UserManager(const UserManager&) = delete;
    UserManager& operator=(const UserManager&) = delete;

// One observable property: `name()`, `Setter(value)` and its observable
// member, keyed by the property's name.
#define KL_USER_PROPERTY(Type, name, Setter)                                                                           \
public:                                                                                                                \
    const Type& name() const { return name##_.get(); }                                                                 \
    void Setter(Type value) { name##_.set(std::move(value)); }                                                         \
                                                                                                                       \
private:                                                                                                               \
    base::Observable<Type> name##_{*this, #name};

    KL_USER_PROPERTY(std::optional<std::string>, userId, setUserId)
    KL_USER_PROPERTY(std::optional<std::string>, name, setName)
    KL_USER_PROPERTY(std::optional<std::string>, teamName, setTeamName)
    KL_USER_PROPERTY(std::optional<std::string>, fanCode, setFanCode)
    KL_USER_PROPERTY(std::optional<std::string>, lang, setLang)
    KL_USER_PROPERTY(std::optional<std::string>, country, setCountry)
    KL_USER_PROPERTY(std::optional<std::string>, birthday, setBirthday)
    KL_USER_PROPERTY(std::optional<std::string>, avatar, setAvatar)
    KL_USER_PROPERTY(std::optional<std::string>, userAccesstoken, setUserAccesstoken)
    KL_USER_PROPERTY(int, nivel, setNivel)
    KL_USER_PROPERTY(int, budget, setBudget)
    KL_USER_PROPERTY(int, bank, setBank)
    KL_USER_PROPERTY(int, shields, setShields)
    KL_USER_PROPERTY(int, fans, setFans)
    KL_USER_PROPERTY(int, energy, setEnergy)
    KL_USER_PROPERTY(int, maxEnergy, setMaxEnergy)
    KL_USER_PROPERTY(int, countdown, setCountdown)
    KL_USER_PROPERTY(int, experience, setExperience)
    KL_USER_PROPERTY(int, minExpLevel, setMinExpLevel)
    KL_USER_PROPERTY(int, maxExpLevel, setMaxExpLevel)
    KL_USER_PROPERTY(int, attack, setAttack)
    KL_USER_PROPERTY(int, defense, setDefense)
    KL_USER_PROPERTY(int, bottles, setBottles)
    KL_USER_PROPERTY(int, idTeam, setIdTeam)
    KL_USER_PROPERTY(int, playing, setPlaying)
    KL_USER_PROPERTY(bool, tipsEnabled, setTipsEnabled)
    KL_USER_PROPERTY(int, time_to_enter1, setTime_to_enter1)
    KL_USER_PROPERTY(int, time_to_enter2, setTime_to_enter2)
    KL_USER_PROPERTY(int, time_to_enter3, setTime_to_enter3)
    KL_USER_PROPERTY(int, time_megapremio, setTime_megapremio)
    KL_USER_PROPERTY(int, numUnreadMessages, setNumUnreadMessages)
    KL_USER_PROPERTY(int, numPartnersRequest, setNumPartnersRequest)
    KL_USER_PROPERTY(int, numUncollectedFacilities, setNumUncollectedFacilities)
    KL_USER_PROPERTY(int, leagueDivision, setLeagueDivision)
    KL_USER_PROPERTY(int, leagueGroup, setLeagueGroup)
    KL_USER_PROPERTY(int, leaguePosition, setLeaguePosition)
    KL_USER_PROPERTY(int, leaguePositionSpecial, setLeaguePositionSpecial)
    // Per-section dictionaries of menu-button switches ("inicio",
    // "equipo", "finanzas", ...).
    KL_USER_PROPERTY(Json, section_buttons, setSection_buttons)
    KL_USER_PROPERTY(Json, levelUpDictionary, setLevelUpDictionary)
    KL_USER_PROPERTY(Json, missionsDict, setMissionsDict)
    KL_USER_PROPERTY(Json, dictEquipmentInfo, setDictEquipmentInfo)
    // The home screen reloads "escritorio" when it next appears.
    KL_USER_PROPERTY(bool, forzeReloadDesktop, setForzeReloadDesktop)
    // The home screen skips its reload (creation flow, welcome animation).
    KL_USER_PROPERTY(bool, cancelReloadDesktop, setCancelReloadDesktop)
    KL_USER_PROPERTY(bool, showChartBoostAd, setShowChartBoostAd)
    KL_USER_PROPERTY(bool, showAdMobInterstitialAd, setShowAdMobInterstitialAd)
    KL_USER_PROPERTY(bool, shouldAskForVideoEnergy, setShouldAskForVideoEnergy)

#undef KL_USER_PROPERTY

private:
    // resetValues without the linked accounts.
    void resetOwnValues();
    friend class base::Shared<UserManager>;
    static base::Shared<UserManager> shared_;
    UserManager();

    void applyUserRecord(const Json& user);
    void awaitConfiguration(const Json& answer);
    void configurationLoadedChanged();
    void applyLeagues(const Json& user);
    void applyLanguage(const Json& user);
    void updateEnergyNotification();
    void cancelLocalNotification(const std::string& type);
    void sendLogin(VSMRequestArgs args);
    void sendAnalyticsLogin();

    std::weak_ptr<UserManagerDelegate> delegate_;
    base::Observable<bool> isChallengeAnmationShowing_{*this, "isChallengeAnmationShowing", false};
    base::Observable<std::shared_ptr<FootballersList>> footballersList_{*this, "footballersList"};
    std::optional<double> dateReadedFromDatabase_;
    std::vector<Json> awaitingConfiguration_;
    base::Subscription configurationLoaded_;
    bool didNotify_ = false;
    bool logginOutFromFB_ = false;
};
