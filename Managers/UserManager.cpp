/*
 * Keeps the signed-in user's state and runs login, refresh, logout and erasure. Server answers
 * come in through applyAnswer, which applies the record, holds it until the configuration is
 * loaded, or drops it, depending on the road it came by. Applying a record sets the fields in a
 * fixed order and refills the league, mission, employee and linked-account managers, which can
 * reach back through UserState. The login methods build arguments, send usuario_login and end in
 * one success or failure method that tells a weakly held delegate. Two flags span these calls:
 * didNotify_ limits success notices, and logginOutFromFB_ makes failed logins clear the user's
 * data.
 */
#include "Managers/UserManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/EmployeeManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/LocalNotificationScheduler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/MissionManager.h"
#include "Managers/PXNFacebookManager.h"
#include "Managers/RecordMakers.h"
#include "Managers/UserState.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/base/UserDefaults.h"
#include "platform/services/AttributionTracker.h"
#include "platform/services/GameAnalytics.h"
#include "platform/base/RunLoop.h"

#include <cmath>
#include <iostream>
#include <cstdint>

using namespace VSMSafeAccess;

namespace {

// A server switch is an integer whose low byte says on (non-zero) or off.
bool lowByte(const Json& record, const char* key)
{
    // Only the lowest eight bits count: 1 and 257 read as on, while 0 and 256 read as off.
    return static_cast<std::uint8_t>(vsm_intForKey(record, key)) != 0;
}

// The own squad is of the squad records' own-squad type, keepers first, then
// by position and place in the line-up.
constexpr int kOwnSquadRecordType = 0;
constexpr int kOwnSquadOrdering = 1;

void trackAttributionEvent(const std::string& event) { services::AttributionTracker::shared().trackEvent(event, ""); }

} // namespace

// The values are reset once the instance is reachable: the reset reaches
// MissionManager, which asks for this manager. Being made clears none of the
// linked accounts, which outlive this manager.
constinit base::Shared<UserManager> UserManager::shared_{"UserManager", {base::SharedBand::Managers, 1}, nullptr,
                                                         [](UserManager& user) { user.resetOwnValues(); }};

UserManager& UserManager::sharedManager() { return shared_.ref(); }

namespace {

// The user manager as the managers it refills see it.
class SharedUserState final : public UserState {
public:
    const std::optional<std::string>& userId() const override { return user().userId(); }
    int nivel() const override { return user().nivel(); }
    int idTeam() const override { return user().idTeam(); }
    bool isChallengeAnmationShowing() const override { return user().isChallengeAnmationShowing(); }
    void setMissionsDict(Json missions) override { user().setMissionsDict(std::move(missions)); }
    void setLeagueDivision(int division) override { user().setLeagueDivision(division); }
    void setLeagueGroup(int group) override { user().setLeagueGroup(group); }
    void setLeaguePosition(int position) override { user().setLeaguePosition(position); }
    void setLeaguePositionSpecial(int position) override { user().setLeaguePositionSpecial(position); }
    void setIdTeam(int idTeam) override { user().setIdTeam(idTeam); }
    void setUserAccesstoken(std::optional<std::string> token) override { user().setUserAccesstoken(std::move(token)); }

private:
    // Looked up at every call, so the adapter holds no reference or state of its own.
    static UserManager& user() { return UserManager::sharedManager(); }
};

} // namespace

UserState& UserState::current()
{
    // Built on the first call and kept for the rest of the process, so callers may hold the
    // returned reference.
    static SharedUserState state;
    return state;
}

UserManager::UserManager() = default;

void UserManager::applyAnswer(const Json& answer, AnswerRoad road)
{
    const bool direct = road == AnswerRoad::Direct;
    // Either key is enough to count as a user record. An answer with neither is ignored, except on
    // the direct road, where employees alone are also worth applying.
    const bool record =
        !vsm_dictValueForKey(answer, "usuario").is_null() || !vsm_dictValueForKey(answer, "usuario_ligas").is_null();
    if (!record && !(direct && !vsm_dictValueForKey(answer, "empleados").is_null()))
        return;
    // With the configuration loaded both roads end the same way; the road only matters before
    // that.
    if (AppConfigManager::sharedManager().isLoaded()) {
        pharseUser(answer);
        return;
    }
    // Only a direct answer is kept for later. One that came by the status policy is dropped with
    // the log line below.
    if (direct) {
        awaitConfiguration(answer);
        return;
    }
    std::clog << "[UserManager] user record before the configuration is loaded: not applied\n";
}

void UserManager::awaitConfiguration(const Json& answer)
{
    std::clog << "[UserManager] user record before the configuration is loaded: applied once it is\n";
    // The answer is copied into the queue because the caller's reference may be gone by the time
    // the configuration loads. One subscription serves the whole queue, so it is made only for the
    // first answer waiting.
    awaitingConfiguration_.push_back(answer);
    if (!configurationLoaded_)
        configurationLoaded_ = AppConfigManager::sharedManager().observe(
            "isLoaded", [this](const std::string&) { configurationLoadedChanged(); });
}

void UserManager::configurationLoadedChanged()
{
    // The observer hears each change of the property, so a change that leaves it not loaded must
    // keep the queue and the subscription.
    if (!AppConfigManager::sharedManager().isLoaded())
        return;
    // Dropped before the queue is applied, so that a later wait subscribes anew. The queue itself
    // is swapped for an empty one before the loop, so a reset or a new arrival during pharseUser
    // cannot alter the list being walked.
    configurationLoaded_.reset();
    // In the order they came: each as if applied when it arrived.
    for (const Json& answer : std::exchange(awaitingConfiguration_, {}))
        pharseUser(answer);
}

// Both parts are optional and independent: an answer with only employees leaves the user fields
// and the reminders alone.
void UserManager::pharseUser(const Json& answer)
{
    const Json user = vsm_dictValueForKey(answer, "usuario");
    if (!user.is_null()) {
        applyUserRecord(user);
        // Needs the countdown and energy values the record has just set, so it cannot come before
        // applyUserRecord.
        updateEnergyNotification();
        cancelLocalNotification("stadium_notification");
        cancelLocalNotification("facilities_notification");
    }

    const Json employees = vsm_dictValueForKey(answer, "empleados");
    if (!employees.is_null())
        EmployeeManager::sharedManager().loadEmployeesWithDictionary(employees);
}

// The keys in the order the record is applied: observers and the managers
// refilled on the way see the fields before them already set.
void UserManager::applyUserRecord(const Json& user)
{
    setUserId(vsm_stringForKey(user, "id"));
    setName(vsm_stringForKey(user, "nombre"));
    setTeamName(vsm_stringForKey(user, "nombre_equipo"));
    setFanCode(vsm_stringForKey(user, "fan_code"));
    // An applied record marks the user as playing; resetOwnValues sets this back to 0.
    setPlaying(1);

    // A record without "botones" keeps the buttons already held instead of clearing them.
    Json buttons = vsm_dictValueForKey(user, "botones");
    if (!buttons.is_null())
        setSection_buttons(std::move(buttons));

    applyLanguage(user);

    setNivel(vsm_intForKey(user, "nivel"));
    setBudget(vsm_intForKey(user, "presupuesto"));
    setBank(vsm_intForKey(user, "banco"));
    setShields(vsm_intForKey(user, "escudos"));
    setFans(vsm_intForKey(user, "socios"));
    setEnergy(vsm_intForKey(user, "energia"));
    setMaxEnergy(vsm_intForKey(user, "energia_maxima"));
    setExperience(vsm_intForKey(user, "experiencia"));
    setMinExpLevel(vsm_intForKey(user, "min_nivel"));
    setMaxExpLevel(vsm_intForKey(user, "max_nivel"));
    setCountdown(vsm_intForKey(user, "countdown"));
    setAttack(vsm_intForKey(user, "ataque"));
    setDefense(vsm_intForKey(user, "defensa"));
    setBottles(vsm_intForKey(user, "manten_ef"));

    applyLeagues(user);

    // Set after the leagues, so the record's own team id wins over one written through UserState
    // while the league data was being filled.
    setIdTeam(vsm_intForKey(user, "id_equipo"));
    if (AppConfigManager::isBoxLicence())
        KLFranchiseManager::sharedManager().storeFranchise(vsm_intForKey(user, "id_franquicia"));

    setTipsEnabled(lowByte(user, "consejos_activos"));
    setTime_to_enter1(vsm_intForKey(user, "time_to_enter1"));
    setTime_to_enter2(vsm_intForKey(user, "time_to_enter2"));
    setTime_to_enter3(vsm_intForKey(user, "time_to_enter3"));
    // The starting point from which megapremioTimer counts elapsed time; each applied record moves
    // it forward to now.
    dateReadedFromDatabase_ = base::now();

    setCountry(vsm_stringForKey(user, "pais"));
    setBirthday(vsm_stringForKey(user, "fecha_nac"));
    setAvatar(vsm_stringForKey(user, "avatar"));

    setLevelUpDictionary(vsm_dictValueForKey(user, "sube_nivel"));
    // Only a record holds missions: the first record of a list would be
    // read as a whole list of them.
    const Json& missions = user.is_object() && user.contains("misiones") ? user["misiones"] : Json();
    // Anything but an object becomes null, which showOverlaysIfNeeded takes as no missions
    // waiting.
    setMissionsDict(missions.is_object() ? missions : Json());
    updateMissions();
    // Must be set before the overlays are considered: showOverlaysIfNeeded reads the level-up,
    // missions and equipment fields together.
    setDictEquipmentInfo(vsm_dictValueForKey(user, "mensaje"));
    showOverlaysIfNeeded();

    setForzeReloadDesktop(lowByte(user, "forzar_escritorio"));
    // Both the configuration's switch and the user's own must be on; either one off hides the ad.
    setShowChartBoostAd(AppConfigManager::sharedManager().chartboostOpen() && lowByte(user, "chartboostNoPagador"));
    setShowAdMobInterstitialAd(lowByte(user, "adMobNoPagador"));
    setShouldAskForVideoEnergy(lowByte(user, "adcolony_energy"));

    // Without "plantilla" the previous line-up stays. It is replaced as a whole, never merged
    // player by player.
    Json squad = vsm_dictValueForKey(user, "plantilla");
    if (!squad.is_null())
        setFootballersList(RecordMakers::shared().makeFootballersList(squad, kOwnSquadRecordType, kOwnSquadOrdering));

    KLConnectManager::sharedManager().initWithDictionary(vsm_dictValueForKey(user, "connect"));

    // The record does not carry these counters (the home answer does), but
    // every applied record tells all observed properties: set them again.
    setNumUnreadMessages(numUnreadMessages());
    // Writing a property's own value back looks idle, but it is what makes observers hear of it.
    setNumPartnersRequest(numPartnersRequest());
    setNumUncollectedFacilities(numUncollectedFacilities());
    setTime_megapremio(time_megapremio());
}

void UserManager::applyLanguage(const Json& user)
{
    AppConfigManager& config = AppConfigManager::sharedManager();
    // A language in the record is written to both the user and the configuration. Without one the
    // configuration is left alone and the user takes its language, so the two agree either way.
    auto language = vsm_stringForKey(user, "idioma");
    if (language) {
        setLang(language);
        config.setLang(language);
    } else {
        setLang(config.lang());
    }
}

// The league data is refilled only when its version stamp changed, however
// "ligas" differs.
void UserManager::applyLeagues(const Json& user)
{
    LeagueManager& leagues = LeagueManager::sharedManager();
    const int stamp = vsm_intForKey(user, "ligas_last_update");
    if (stamp == leagues.lastUpdateLeague())
        return;
    // Stored before the fill, so code reached while the leagues are refilled already sees the new
    // stamp.
    leagues.setLastUpdateLeague(stamp);
    leagues.fillLeagueDataWithDictionary(vsm_dictValueForKey(user, "ligas"));
}

// The energy-full reminder: due when the last missing point has come in.
void UserManager::updateEnergyNotification()
{
    // The countdown covers the next point and each further missing point adds 60 seconds; the
    // final 60 is taken off because the countdown already stands for one point. With energy 7 of
    // 10 and a countdown of 25, that is 25 + 180 - 60 = 145 seconds. With full energy and a
    // countdown of 0 it is -60, so the reminder is cancelled.
    const int seconds = countdown() + (maxEnergy() - energy()) * 60 - 60;
    if (seconds < 1) {
        cancelLocalNotification("energy_notification");
        return;
    }
    LocalNotificationRequest request;
    request.fireDate = base::now() + seconds;
    request.text = I18nManager::getTextWithSection("notif_push", "energia_ok");
    request.action = I18nManager::getTextWithSection("notif_push", "juega_ahora");
    // Carries the same type string that the cancelling branch above uses to name this reminder.
    request.userInfo = Json{{"type", "energy_notification"}};
    LocalNotificationScheduler::shared().scheduleNotificationOn(request);
}

void UserManager::cancelLocalNotification(const std::string& type)
{
    LocalNotificationScheduler::shared().cancelLocalNotificationWithType(type);
}

void UserManager::refreshUserInfo()
{
    // Has to be said before the request goes out, as it concerns the next request of that name.
    // The answer takes the direct road, so a refresh that returns before the configuration is
    // loaded is kept, not lost.
    ManagerStatusPolicy::shared().dontShowSpinnerOnNextRequest("usuario_refresh");
    // The block reaches the manager anew: it lives for the process.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "usuario_refresh", std::nullopt, false,
        [](const Json& answer) { UserManager::sharedManager().applyAnswer(answer, AnswerRoad::Direct); });
}

void UserManager::updateMissions()
{
    // While the challenge animation runs the missions stay in missionsDict;
    // setIsChallengeAnmationShowing(false) calls here again to load them.
    if (isChallengeAnmationShowing())
        return;
    // A copy: the mission manager clears missionsDict while it reads.
    const Json missions = missionsDict();
    MissionManager::sharedManager().loadWithDictionary(missions);
}

void UserManager::showOverlaysIfNeeded()
{
    // Nothing is consumed while the animation runs, so the call made when it ends finds the
    // level-up, equipment and missions still waiting.
    if (isChallengeAnmationShowing())
        return;

    // A waiting level-up comes first, and the equipment overlay is offered only along with it.
    if (!levelUpDictionary().is_null()) {
        AppConfigManager& config = AppConfigManager::sharedManager();
        // The loyalty event is meant for one configured level: with appsflyerUserLoyal at 5, a
        // level-up record at level 5 sends "loyal_user_level_5" if tracking is open.
        if (nivel() == config.appsflyerUserLoyal() && config.appsflyerOpen())
            trackAttributionEvent("loyal_user_level_" + std::to_string(config.appsflyerUserLoyal()));

        // A record is consumed only once something showed it: with no
        // overlay to show it, the user would never see the level reached.
        const Json levelUp = levelUpDictionary();
        if (ManagerScreens::shared().showLevelUpOverlay(levelUp))
            setLevelUpDictionary(nullptr);

        const Json equipment = dictEquipmentInfo();
        // "tipo" 3 (a general item) shows as type 1, 4 (equipment) as 2.
        if (!equipment.is_null() &&
            ManagerScreens::shared().showCongratulationsOverlay(vsm_intForKey(equipment, "tipo") - 2, equipment))
            setDictEquipmentInfo(nullptr);
        // Leaves the missions in place while a level-up is handled; the branch below takes them on
        // a later call that finds none waiting.
        return;
    }

    // Loaded and then cleared, so that the next call does not load the same missions again.
    if (!missionsDict().is_null()) {
        updateMissions();
        setMissionsDict(nullptr);
    }
}

int UserManager::megapremioTimer() const
{
    // No record has been applied since the last reset, so there is no moment to count from and the
    // stored value is returned as it is.
    if (!dateReadedFromDatabase_)
        return time_megapremio();
    const double elapsed = base::now() - *dateReadedFromDatabase_;
    // Cut toward zero: with 100 seconds stored and 30.4 elapsed, 69.6 gives 69. Past the due time
    // the result goes negative, so 130.5 elapsed gives -30; callers must expect values below zero.
    return static_cast<int>(std::trunc(time_megapremio() - elapsed));
}

void UserManager::setIsChallengeAnmationShowing(bool showing)
{
    // The flag must change first: both calls below return at once while it is still up, and what
    // was held back would stay unapplied.
    isChallengeAnmationShowing_.set(showing);
    if (showing)
        return;
    updateMissions();
    showOverlaysIfNeeded();
}

void UserManager::resetValues()
{
    // Linked accounts are cleared only on this path, which cleanUserData takes; making the
    // instance runs resetOwnValues alone.
    resetOwnValues();
    KLConnectManager::sharedManager().resetValues();
}

void UserManager::resetOwnValues()
{
    // What waited for the configuration was the user's who is gone.
    awaitingConfiguration_.clear();
    configurationLoaded_.reset();
    // The fields go through their setters rather than being assigned directly, so observers hear
    // of the reset. logginOutFromFB_ is left as it is, because didFailLoginWithResults still needs
    // it after a logout has cleared the rest.
    setUserId(std::nullopt);
    setName(std::nullopt);
    setFanCode(std::nullopt);
    setLang(std::nullopt);
    setUserAccesstoken(std::nullopt);
    setTeamName(std::nullopt);
    setNivel(0);
    setBudget(0);
    setBank(0);
    setShields(0);
    setFans(0);
    setEnergy(0);
    setMaxEnergy(0);
    setExperience(0);
    setMinExpLevel(0);
    setMaxExpLevel(0);
    setPlaying(0);
    setCountdown(0);
    setNumUncollectedFacilities(0);
    setNumUnreadMessages(0);
    setNumPartnersRequest(0);
    setAttack(0);
    setDefense(0);
    setBottles(0);
    setIdTeam(0);
    setTipsEnabled(false);
    // Through the setter: what waits for the animation is applied first.
    setIsChallengeAnmationShowing(false);
    setLevelUpDictionary(nullptr);
    setLeagueDivision(0);
    setLeagueGroup(0);
    setLeaguePosition(0);
    setLeaguePositionSpecial(0);
    setTime_to_enter1(0);
    setTime_to_enter2(0);
    setTime_to_enter3(0);
    setTime_megapremio(0);
    // Without this date megapremioTimer stops counting and returns the stored 0.
    dateReadedFromDatabase_.reset();
    // Lets the next successful login reach the delegate again.
    didNotify_ = false;
    setSection_buttons(nullptr);
    setForzeReloadDesktop(false);
    setShowChartBoostAd(false);
    setCancelReloadDesktop(false);
    setShowAdMobInterstitialAd(false);
    setShouldAskForVideoEnergy(false);
    setFootballersList(nullptr);
    setMissionsDict(nullptr);
    setDictEquipmentInfo(nullptr);
}

void UserManager::loginResults(const Json& answer)
{
    // For a login, 99 counts as success just like 0. The logout and erasure blocks are stricter
    // and accept 0 alone.
    const int status = vsm_intForKey(answer, "status");
    if (status == 0 || status == 99)
        didSuccessLoginWithResults(answer);
    else
        didFailLoginWithResults(answer);
}

void UserManager::didSuccessLoginWithResults(const Json& answer)
{
    // Called from another thread, it queues itself on the main one with its own copy of the
    // answer, because the caller's reference may not live that long.
    if (!base::RunLoop::main().isMainThread()) {
        base::dispatchMain([answer] { UserManager::sharedManager().didSuccessLoginWithResults(answer); });
        return;
    }

    // If the configuration is not loaded yet the record is only queued here, so the user id may
    // still be empty on the next line; that is why it is checked before use.
    applyAnswer(answer, AnswerRoad::Direct);
    if (userId())
        services::GameAnalytics::shared().setCustomUserId(*userId());
    AppConfigManager& config = AppConfigManager::sharedManager();
    if (config.appsflyerOpen())
        trackAttributionEvent("registration");

    // A login answer may carry employees inside "datos", while pharseUser reads them from the top
    // level, so they are loaded separately here.
    EmployeeManager::sharedManager().loadEmployeesWithDictionary(
        vsm_dictValueForKey(vsm_dictValueForKey(answer, "datos"), "empleados"));

    // Without a ticket the session stays empty.
    auto ticket = vsm_stringForKey(answer, "ticket");
    // The session is settled before the delegate is told, so a request the delegate starts on
    // success already finds the ticket in place.
    if (ticket)
        VSMRequestManager::sharedManager().setSession(
            VSMRequestArgs{{"ticket", *ticket}, {"dispositivo", AppConfigManager::deviceKindName()}});
    else
        VSMRequestManager::sharedManager().setSession(std::nullopt);

    // The delegate hears one success per login attempt.
    if (auto delegate = delegate_.lock(); delegate && !didNotify_) {
        // The flag is raised only when a delegate was really there; with none alive, a later
        // success can still be told.
        delegate->userManagerDidSuccessLoginWithResults(*this, answer);
        didNotify_ = true;
    }
    sendAnalyticsLogin();

    // The stored login results are used up: until new ones are stored, doAutoLogin finds null and
    // reports a failed login.
    config.setDictLoginResults(nullptr);
    config.setServerTexts(nullptr);
}

// The answer may be null: doAutoLogin without stored results, a refused Facebook dialog and an
// empty VSM login all pass one, so the delegate must cope with it.
void UserManager::didFailLoginWithResults(const Json& answer)
{
    if (!base::RunLoop::main().isMainThread()) {
        base::dispatchMain([answer] { UserManager::sharedManager().didFailLoginWithResults(answer); });
        return;
    }
    // The delegate is told before any clearing, so it can still read the user's values during the
    // call.
    if (auto delegate = delegate_.lock())
        delegate->userManagerDidFailLoginWithResults(*this, answer);
    // After a linked user's logout every failed login clears again.
    if (logginOutFromFB_)
        cleanUserData();
}

void UserManager::sendAnalyticsLogin()
{
    auto& analytics = services::GameAnalytics::shared();
    // The value sent as "friend_count" is the fans field, and a user without a country is sent
    // with an empty one.
    analytics.setUserData({{"country", country().value_or("")}, {"friend_count", std::to_string(fans())}});
    const KLConnectManager& connect = KLConnectManager::sharedManager();
    // One login event per call, tested in this order: a user linked to both accounts counts as
    // Facebook.
    if (connect.isConnectedToFacebook())
        analytics.addDesignEvent("LOGIN:Facebook");
    else if (connect.isConnectedToVSM())
        analytics.addDesignEvent("LOGIN:VSMAccount");
    else
        analytics.addDesignEvent("LOGIN:iOS");
    analytics.sendQueuedEvents();
}

void UserManager::doAutoLogin()
{
    // Held as a local value, because a successful login sets the configuration's results to null
    // before loginResults returns.
    const Json results = AppConfigManager::sharedManager().dictLoginResults();
    if (results.is_null()) {
        didFailLoginWithResults(nullptr);
        return;
    }
    // Each login attempt lowers the flag first; left up from an earlier success, it would keep the
    // delegate from hearing this one.
    didNotify_ = false;
    loginResults(results);
}

// Builds the arguments the login kinds share; the callers append their own. The types passed in
// this code are 1 for a new user, 2 for Facebook, 3 for a VSM account, or a stored number in
// doCustomLoginRequest.
VSMRequestArgs UserManager::loginArguments(int loginType)
{
    VSMRequestArgs args;
    // A value that is not there is left out of the request altogether, not sent as an empty
    // string.
    auto add = [&args](const char* name, const std::optional<std::string>& value) {
        if (value)
            args.emplace_back(name, *value);
    };
    const Json appInfo = AppConfigManager::appInfo();
    const Json deviceInfo = AppConfigManager::deviceInfo();
    args.emplace_back("tipo_login", loginType);
    add("deviceuid", AppConfigManager::deviceUDID());
    add("vendorID", AppConfigManager::vendorID());
    add("llaveroUUID", AppConfigManager::keyChainUUID());
    add("appversion", vsm_stringForKey(appInfo, "appversion"));
    add("deviceversion", vsm_stringForKey(deviceInfo, "deviceversion"));
    add("idioma", AppConfigManager::sharedManager().lang());
    args.emplace_back("dispositivo", AppConfigManager::deviceKindName());
    const Json licence = AppConfigManager::returnValueFromKey("licencia");
    if (!licence.is_null())
        args.emplace_back("lic", VSMRequestValue(licence));
    return args;
}

void UserManager::sendLogin(VSMRequestArgs args)
{
    // The block reaches the manager anew: it lives for the process.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "usuario_login", std::move(args), false, [](const Json& answer) { UserManager::sharedManager().loginResults(answer); });
}

void UserManager::doNewUserRequestWithUserData(const Json& userData)
{
    VSMRequestArgs args = loginArguments(1);
    auto add = [&args](const char* name, const std::optional<std::string>& value) {
        if (value)
            args.emplace_back(name, *value);
    };
    add("nombre", vsm_stringForKey(userData, "nombre"));
    add("pais", vsm_stringForKey(userData, "pais"));
    args.emplace_back("optin1", vsm_intForKey(userData, "optin1"));
    args.emplace_back("optin2", vsm_intForKey(userData, "optin2"));
    args.emplace_back("alta_usuario", "1");
    args.emplace_back("development", "production");
    const Json deviceInfo = AppConfigManager::deviceInfo();
    const Json appInfo = AppConfigManager::appInfo();
    const Json push = AppConfigManager::remoteNotificationTypeInfo();
    // Device, application and push details come from three separate records, and any key a record
    // lacks is skipped by the helper above.
    for (const char* key : {"devicename", "devicemodel", "devicelang"})
        add(key, vsm_stringForKey(deviceInfo, key));
    for (const char* key : {"appname", "appexecutable"})
        add(key, vsm_stringForKey(appInfo, key));
    for (const char* key : {"pushbadge", "pushalert", "pushsound"})
        add(key, vsm_stringForKey(push, key));
    sendLogin(std::move(args));
}

// ---- social network and maker account

void UserManager::doFacebookLoginRequest()
{
    didNotify_ = false;
    // Without a linked account this attempt stops here and goes through the dialog. If that works
    // and no user is loaded, checkFacebookLoginAttempt stores the profile and token and calls this
    // method a second time to send the login.
    if (!KLConnectManager::sharedManager().isConnectedToFacebook()) {
        tryFacebookLoginWithDialog();
        return;
    }
    VSMRequestArgs args = loginArguments(2);
    const Json profile = KLConnectManager::sharedManager().facabookData();
    // The profile travels as JSON text. If there is none, or it cannot be turned into text, the
    // login goes out without "datos".
    if (!profile.is_null())
        if (auto text = VSMString::vsm_stringWithJSONObject(profile))
            args.emplace_back("datos", *text);
    if (userAccesstoken())
        args.emplace_back("accessToken", *userAccesstoken());
    sendLogin(std::move(args));
}

void UserManager::tryFacebookLoginWithDialog()
{
    PXNFacebookManager::sharedManager().login([](bool ok) {
        if (ok)
            UserManager::sharedManager().checkFacebookLoginAttempt();
        else
            UserManager::sharedManager().didFailLoginWithResults(nullptr);
    });
}

void UserManager::checkFacebookLoginAttempt()
{
    PXNFacebookManager::sharedManager().fetchUserDetails(
        [](bool ok, const std::optional<std::string>& token, const Json& profile) {
            UserManager& self = UserManager::sharedManager();
            if (!ok) {
                // Lowered before the failure is reported, otherwise didFailLoginWithResults would
                // clear the user's data merely because the details could not be fetched.
                self.logginOutFromFB_ = false;
                self.didFailLoginWithResults(nullptr);
                return;
            }
            // Profile and token are stored before the choice below, since the login request reads
            // both of them back.
            KLConnectManager::sharedManager().setFacabookData(profile);
            self.setUserAccesstoken(token);
            // With no user loaded the account is used to log in; with one already playing it is
            // linked to that user instead.
            if (!self.userId())
                self.doFacebookLoginRequest();
            else
                KLConnectManager::sharedManager().connectAccountWithData(profile, 2);
        });
}

void UserManager::doVSMLoginRequestWithData(const Json& data)
{
    didNotify_ = false;
    // Without account data no request is sent, and the delegate hears the failure straight away.
    if (data.is_null()) {
        didFailLoginWithResults(nullptr);
        return;
    }
    VSMRequestArgs args = loginArguments(3);
    if (auto text = VSMString::vsm_stringWithJSONObject(data))
        args.emplace_back("datos", *text);
    sendLogin(std::move(args));
}

void UserManager::doCustomLoginRequest()
{
    // The login kind comes from the stored defaults, and only the shared arguments are sent, with
    // no profile or token.
    const int type = static_cast<int>(base::UserDefaults::standard().integerForKey("tipo_login"));
    sendLogin(loginArguments(type));
}

void UserManager::changeLicence(int licence)
{
    const auto path = base::documentsDirectory() / AppConfigManager::kResourcePlistName;
    std::error_code error;
    auto plist = base::PropertyList::read(path);
    // Starts from the existing list so that its other keys survive the rewrite. A missing,
    // unreadable or non-object file starts from an empty object.
    Json values = plist && plist->is_object() ? *plist : Json::object();
    // Stored as text, not as a number: licence 3 is written as "3".
    values["licencia"] = std::to_string(licence);
    // A failed write is only logged; the caller gets no sign that the licence was not changed.
    if (!base::PropertyList::write(path, values, error))
        std::clog << "[UserManager] changeLicence: " << error.message() << "\n";
}

// ---- logout and erasure

void UserManager::doLogout()
{
    const KLConnectManager& connect = KLConnectManager::sharedManager();
    // A linked user is logged out with usuario_logout. For a user with no linked account, the same
    // action asks for the account's erasure with usuario_baja.
    if (connect.isConnectedToFacebook() || connect.isConnectedToVSM()) {
        // Raised when the request is sent, not when it is answered, so a login failing in between
        // already clears the data.
        logginOutFromFB_ = true;
        VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
            "usuario_logout", std::nullopt, false, [](const Json& answer) {
                UserManager& user = UserManager::sharedManager();
                // Taken without default handling: a refusal's user record is
                // applied here (a logout clears the record anyway).
                if (vsm_intForKey(answer, "status") != 0)
                    user.applyAnswer(answer);
                // Runs for success and refusal alike; the status decides there which of the two
                // the delegate hears.
                user.logoutUserDidSuccess(answer);
            });
        return;
    }
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "usuario_baja", std::nullopt, true, [](const Json& answer) {
            // Taken with default handling: the status policy has already
            // shown a refusal that reaches here (99 and the like), and the
            // failure's hand-off to the policy would show it a second time.
            if (vsm_intForKey(answer, "status") != 0) {
                std::clog << "[UserManager] the erasure was refused (status " << vsm_intForKey(answer, "status")
                          << "); the account stays\n";
                // Nothing is cleared and the delegate is not told, so the user goes on playing
                // with the same account.
                return;
            }
            UserManager::sharedManager().logoutUserDidSuccess(answer);
        });
}

void UserManager::logoutUserDidSuccess(const Json& answer)
{
    if (vsm_intForKey(answer, "status") == 0) {
        // Clearing comes first, so by the time the delegate hears of the logout the manager
        // already holds reset values.
        cleanUserData();
        didSuccessLogoutWithResults(answer);
    } else {
        didFailLogoutWithResults(answer);
    }
}

void UserManager::didSuccessLogoutWithResults(const Json& answer)
{
    // As with the login results, the delegate is called on the main thread, with the answer copied
    // for the trip.
    if (!base::RunLoop::main().isMainThread()) {
        base::dispatchMain([answer] { UserManager::sharedManager().didSuccessLogoutWithResults(answer); });
        return;
    }
    if (auto delegate = delegate_.lock())
        delegate->userManagerDidSuccessLogoutWithResults(*this, answer);
}

void UserManager::didFailLogoutWithResults(const Json& answer)
{
    if (!base::RunLoop::main().isMainThread()) {
        base::dispatchMain([answer] { UserManager::sharedManager().didFailLogoutWithResults(answer); });
        return;
    }
    if (auto delegate = delegate_.lock())
        delegate->userManagerDidFailLogoutWithResults(*this, answer);
}

void UserManager::cleanUserData()
{
    // Cancels every local reminder at once, whatever its type, so none meant for the departing
    // user fires later.
    LocalNotificationScheduler::shared().cancelAllLocalNotification();
    MissionManager::sharedManager().reset();
    // Posted before resetValues, so listeners called during the post can still read the departing
    // user's values.
    base::NotificationCenter::defaultCenter().post(kUserLoguedOutDeleted);

    base::UserDefaults& defaults = base::UserDefaults::standard();
    // The flags for notices already shown are lowered, so that the next user on this device starts
    // with them unset.
    for (const char* flag : {"ALERTED_USER_FUSION_LOSE_PLAYERS", "ALERTED_USER_LN_ENERGY_FULL",
                             "LANGUAGE_SUPPORT_WARNING_SHOWED", "SAVE_GAME_SAFELY_SHOWED"})
        defaults.setBool(false, flag);
    defaults.synchronize();

    resetValues();

    // Under the box licence the stored franchise also belongs to the departing user: it returns to
    // the minimum licence, and the cached spinner is dropped with it.
    if (AppConfigManager::isBoxLicence()) {
        KLFranchiseManager::sharedManager().storeFranchise(AppConfigManager::kBoxLicenceMinimum);
        ManagerStatusPolicy::shared().dropCachedSpinner();
    }
}
