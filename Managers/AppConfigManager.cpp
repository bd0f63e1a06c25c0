/*
 * Loads the game server's configuration, keeps the applied values, and answers questions from them
 * and from the edition's property list. loadConfig() clears what an earlier load left and sends a
 * request whose answer comes to appConfigDownloaded(). That method stores one group of values from
 * every dictionary answer and the rest only for an applicable status, then marks the manager
 * loaded and tells its listeners. The image URL rule, store link and background download decisions
 * work on this kept state. Plain values sit in values_ without a lock, the two content-network
 * bases behind cdnMutex_, and the property list overrides in a separate holder with its own mutex.
 */
#include "Managers/AppConfigManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigAnswerReader.h"
#include "Managers/BackgroundImageChanges.h"
#include "Managers/FranchiseList.h"
#include "Managers/InternetReachability.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLScrambler.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VersionCompare.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Application.h"

#include <cstdio>
#include <utility>

using namespace VSMSafeAccess;

namespace {

// Searched for anywhere in an image name, not only at its start.
constexpr const char* kPerClubMarker = "personalizada.";

void configLog(const std::string& line) { std::fprintf(stderr, "[AppConfigManager] %s\n", line.c_str()); }

// Reads or replaces a value that another thread may read at the same time.
template <class T>
T lockedCopy(std::mutex& mutex, const T& value)
{
    // The returned copy is made before the guard lets go, so no caller holds a reference to a
    // string that another thread is replacing.
    std::lock_guard lock(mutex);
    return value;
}

// The new value arrives by value, so any copying is over before the lock is taken and only a move
// happens under it.
template <class T>
void lockedSet(std::mutex& mutex, T& value, T newValue)
{
    std::lock_guard lock(mutex);
    value = std::move(newValue);
}

// The path-component join: exactly one "/" between base and name.
std::string joinedPath(std::string base, const std::string& name)
{
    // Strips every trailing slash, so "cdn//" and "mobile.a.png" give "cdn/mobile.a.png".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // A base that was empty or nothing but slashes gives the bare name, without a leading slash.
    if (base.empty())
        return name;
    return base + "/" + name;
}

} // namespace

// ---------------------------------------------------------------- instance

constinit base::Shared<AppConfigManager> AppConfigManager::shared_{
    "AppConfigManager", {base::SharedBand::Managers, 6}, nullptr,
    [](AppConfigManager& config) { config.setIsLoaded(false); }};

AppConfigManager& AppConfigManager::sharedManager() { return shared_.ref(); }

std::shared_ptr<AppConfigManager> AppConfigManager::sharedManagerPointer() { return shared_.get(); }

// ---------------------------------------------------------------- edition plist

namespace {

// Keeps the overrides next to the mutex that guards them. The values start as an empty object, so
// a key can be looked up or removed before one was ever set.
struct PlistOverrides {
    std::mutex mutex;
    Json values = Json::object();
};

// What the command line (and tests) put in place of the resource plist's values.
constinit base::Shared<PlistOverrides> plistOverridesHolder{"AppConfigManager.plistOverrides",
                                                            {base::SharedBand::Managers, 90}};

PlistOverrides& plistOverrides() { return plistOverridesHolder.ref(); }

} // namespace

// Because null erases the entry, an override can replace a value of the property list but cannot
// make a listed key look absent.
void AppConfigManager::setResourcePlistOverride(const std::string& key, Json value)
{
    auto& overrides = plistOverrides();
    std::lock_guard lock(overrides.mutex);
    if (value.is_null())
        overrides.values.erase(key);
    else
        overrides.values[key] = std::move(value);
}

// Looks in the overrides first and reads the file only when they lack the key. A list that cannot
// be used and a key it does not hold both give JSON null, so callers have one case to test.
Json AppConfigManager::returnValueFromKey(const std::string& key)
{
    {
        // The inner block ends the lock before the file is read, so a slow read does not hold up a
        // thread setting an override. A found value is copied out while still locked.
        auto& overrides = plistOverrides();
        std::lock_guard lock(overrides.mutex);
        if (auto found = overrides.values.find(key); found != overrides.values.end())
            return *found;
    }
    std::optional<Json> plist = base::PropertyList::read(base::resourcesDirectory() / kResourcePlistName);
    if (!plist || !plist->is_object())
        return nullptr;
    auto found = plist->find(key);
    return found == plist->end() ? Json(nullptr) : *found;
}

// The bound is inclusive: 9999 gives false, 10000 gives true. An overridden "licencia" counts here
// too, since the number comes through returnValueFromKey().
bool AppConfigManager::isBoxLicence() { return vsm_intValue(returnValueFromKey("licencia")) >= kBoxLicenceMinimum; }

// ---------------------------------------------------------------- content network

std::string AppConfigManager::getDeviceImageBaseName()
{
    // Every idiom other than Pad ends here, whatever the scale of its screen.
    if (device::Device::current().userInterfaceIdiom() != device::UserInterfaceIdiom::Pad)
        return "mobile.";
    return device::Screen::main().scale() > 1.0 ? "ipad2x." : "ipad.";
}

// Static entry for callers without an instance. It makes the shared manager on first use, and that
// one knows no base yet, so the result is nullopt until a base is set.
std::optional<std::string> AppConfigManager::CDNBaseURLWithImageName(const Json& imageName)
{
    return sharedManager().contentNetworkURL(imageName);
}

// On a phone with the base "cdn", "a.png" becomes "cdn/mobile.a.png". The device prefix goes
// before the whole name, so "personalizada.a.png" becomes "mobile.personalizada.a.png" under the
// per-club base.
std::optional<std::string> AppConfigManager::contentNetworkURL(const Json& imageName) const
{
    // Must come before get_ref below, which throws when the JSON value is not a string.
    if (!imageName.is_string())
        return std::nullopt;
    const std::string& name = imageName.get_ref<const std::string&>();
    // One copy of the base is taken and used to the end, so a reset on the main thread cannot pull
    // it away between the test and the join. A missing per-club base does not fall back to the
    // general one.
    std::optional<std::string> base =
        name.find(kPerClubMarker) != std::string::npos ? CDNBaseURLCustom() : CDNBaseURL();
    if (!base)
        return std::nullopt;
    return joinedPath(*base, getDeviceImageBaseName() + name);
}

std::optional<std::string> AppConfigManager::CDNBaseURL() const { return lockedCopy(cdnMutex_, CDNBaseURL_); }

// The two bases are locked one at a time, so another thread may briefly see a new one beside an
// old one. That does no harm to a URL, which is built from a single base.
void AppConfigManager::setCDNBaseURL(std::optional<std::string> url)
{
    lockedSet(cdnMutex_, CDNBaseURL_, std::move(url));
}

std::optional<std::string> AppConfigManager::CDNBaseURLCustom() const
{
    return lockedCopy(cdnMutex_, CDNBaseURLCustom_);
}

void AppConfigManager::setCDNBaseURLCustom(std::optional<std::string> url)
{
    lockedSet(cdnMutex_, CDNBaseURLCustom_, std::move(url));
}

// ---------------------------------------------------------------- scrambler

std::string AppConfigManager::base64forData(std::string_view bytes) { return KLScrambler::base64forData(bytes); }

std::optional<std::string> AppConfigManager::encriptaTexto(const Json& text, std::string_view key)
{
    return KLScrambler::encriptaTexto(text, key);
}

std::optional<std::string> AppConfigManager::desencriptaTexto(const Json& text, std::string_view key)
{
    return KLScrambler::desencriptaTexto(text, key);
}

// ---------------------------------------------------------------- loading

void AppConfigManager::resetConfig()
{
    // Before the first applied answer this returns at once, so values the start-up has already
    // set, such as PHPBaseURL, survive the first loadConfig().
    if (!isLoaded())
        return;
    // Clearing the flag first also makes a second reset in a row do nothing.
    setIsLoaded(false);
    values_.lang.reset();
    values_.serverTexts = nullptr;
    values_.availableLanguages = nullptr;
    values_.supportLanguages = nullptr;
    values_.PHPBaseURL.reset();
    // The bases go through their setters because image requests on other threads may be reading
    // them; the members of values_ are for the main thread and are cleared directly.
    setCDNBaseURL(std::nullopt);
    setCDNBaseURLCustom(std::nullopt);
    values_.facebook_app_id.reset();
    values_.facebook_app_secret.reset();
    values_.facebook_app_key.reset();
    values_.facebook_app_link.reset();
    values_.stats_key.reset();
    values_.itunes_id.reset();
    values_.config_url_itunes.reset();
    values_.shouldCloseGame = false;
    values_.isObsoleteVersion = false;
    values_.adOpen = 0;
    values_.tapjoyOpen = 0;
    values_.adMinVer.reset();
    values_.maxPlayersTeam = 0;
    values_.maxEmployeeLvl = 0;
    values_.gameAnalyticsOpen = false;
    values_.gameAnalyticsKey.reset();
    values_.gameAnalyticsSecret.reset();
    values_.URL_VSMAccount.reset();
    values_.escudosGratisOferta = 0;
    values_.escudosOferta = 0;
    values_.challengeCost = 0;
    values_.config_velocidad_entrenamiento = 0;
    values_.configLeaderboardCategory.reset();
    values_.config_torneos_coste_partido = 0;
    values_.missionMaxNum = 0;
    values_.missionMinLevel = 0;
    values_.missionTimes = nullptr;
    values_.config_vsmaccount_abierto = 0;
    values_.iAPPproductInformation = nullptr;
    values_.optInConf = 0;
    values_.dictLoginResults = nullptr;
    values_.appsflyerKey.reset();
    values_.appsflyerOpen = false;
    values_.appsflyerUserLoyal = 0;
    values_.maxPriority = 0;
    values_.testflightOpen = false;
    values_.testflightToken.reset();
    values_.testflightShowLogConsole = false;
    values_.testflightShowLogToSTDERR = false;
    values_.testflightLogOnlyOnCrash = false;
    values_.config_min_nivel_socios = 0;
    values_.arrayCountryCoord = nullptr;
    values_.appStoreURL.reset();
    values_.config_reputacion_activa = 0;
    values_.config_reputacion_nueva_version = 0;
    values_.amazonABTestPublicKey.reset();
    values_.amazonABTestPrivateKey.reset();
    values_.config_appstore_url_twitter.reset();
    values_.config_hastag.reset();
    values_.config_cierre_definitivo = false;
    values_.adColonyActive = 0;
    values_.adColonyAppId.reset();
    values_.adColonyZoneId.reset();
    values_.adColonyZoneIdEnergy.reset();
}

// Starts from the device's own arguments and appends to them, so the order of the lines here is
// the order in which the arguments are sent.
VSMRequestArgs AppConfigManager::configurationRequestArguments() const
{
    VSMRequestArgs args = DeviceIdentity::configurationArguments();
    args.emplace_back("updatesImagenes", BackgroundImageChanges::current().datesLastUpdate());
    // Read through returnValueFromKey(), so an overridden edition is the one sent to the server.
    // With no licence the argument is left out rather than sent as null.
    const Json licence = returnValueFromKey("licencia");
    if (!licence.is_null())
        args.emplace_back("lic", licence);
    args.emplace_back("dispositivo", deviceKindName());
    return args;
}

void AppConfigManager::loadConfig()
{
    // The reset has to come before the request: done afterwards, it could wipe an answer that had
    // already been applied.
    resetConfig();
    // shared_from_this() needs the manager to be owned by a shared_ptr, as the one behind
    // sharedManager() is; otherwise it throws.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScriptName, configurationRequestArguments(), false, shared_from_this(), &AppConfigManager::appConfigDownloaded);
}

// ---------------------------------------------------------------- the answer

void AppConfigManager::appConfigDownloaded(const Json& answer)
{
    // The status policy of the application (maintenance, obsolete version,
    // messages) is the request manager's installed error handler; it may be
    // asked on the main thread, once the answer is applied as one with
    // default handling would be.
    auto& requests = VSMRequestManager::sharedManager();
    // The handler is held weakly, and lock() keeps it alive for the length of the call. It gets
    // every answer, even one that the dictionary test below turns away.
    if (auto handler = requests.errorHandler().lock()) {
        requests.applyAnswer(answer);
        handler->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
    }

    // The last good configuration stays when the answer is not one.
    const AppConfigAnswerReader reader(answer);
    // Leaves before any value is written, with the loaded flag as it was and neither the
    // notification nor the delegate call made.
    if (!reader.isDictionary()) {
        configLog("the answer is not a dictionary; the configuration is kept as it was");
        return;
    }

    reader.readEveryAnswerValues(values_);
    // An answer that lacks a base replaces the kept one with nullopt, and this happens even for a
    // status that is refused below.
    setCDNBaseURL(reader.CDNBaseURL());
    setCDNBaseURLCustom(reader.CDNBaseURLCustom());

    // With status 5, for example, the languages, texts, store links and bases above have been
    // stored, but the rest is skipped and nobody is told that loading finished. Status 0 and 99 go
    // on.
    if (!reader.isApplicable()) {
        configLog("status " + std::to_string(reader.status()) + ": the configuration is not applied");
        return;
    }

    reader.readAppliedAnswerValues(values_);
    FranchiseList::current().loadWithDictionary(reader.franchises());
    setShowLog(reader.showLog());
    // The image manager comes as a pointer that may be null, so it is tested before use.
    if (auto images = VSMImageManager::sharedManager())
        images->setShowLog(showLog());
    VSMRequestManager::sharedManager().setShowLog(showLog());

    VSMRequestManager::sharedManager().setSession(DeviceIdentity::sessionArguments());
    values_.dictLoginResults = reader.loginResults();

    // The flag goes up before the notification, so an observer that asks isLoaded() gets true and
    // finds the values stored above.
    setIsLoaded(true);
    base::NotificationCenter::defaultCenter().post(kAppConfigReceivedNotification);
    tellDelegateFinished(weak_from_this());

    // Permission for background downloads lasts until the next applied answer. After that the user
    // or a Wi-Fi connection has to give it again.
    userAllowsBackgroundDownloading_ = false;
    shouldAskUserForAllowingBackground_ = false;
    values_.maxPriority = reader.maxPriority();
    minPriorityWithoutAsking_ = reader.minPriorityWithoutAsking();
}

// ---------------------------------------------------------------- look-ups

std::shared_ptr<RealTeam> AppConfigManager::getRealTeamWithId(int idTeam) const
{
    // The teams are keyed by the decimal text of their id, so 12 is looked up as "12" and a key
    // written "012" would not be found. An unknown id gives nullptr.
    auto found = values_.dictCoorporativeTeams.find(std::to_string(idTeam));
    return found == values_.dictCoorporativeTeams.end() ? nullptr : found->second;
}

std::optional<std::string> AppConfigManager::getCountryNameWithAbrv(const std::string& code) const
{
    if (!values_.arrayPaises.is_array())
        return std::nullopt;
    // The first entry with the code wins and ends the search.
    for (const Json& country : values_.arrayPaises) {
        if (vsm_stringForKey(country, "abreviatura") == code)
            return vsm_stringForKey(country, "nombre");
    }
    return std::nullopt;
}

std::optional<std::string> AppConfigManager::getLanguageyNameWithAbrv(const std::string& code) const
{
    if (!values_.availableLanguages.is_array())
        return std::nullopt;
    for (const Json& language : values_.availableLanguages) {
        // Here the code is itself the key, as in {"es": "Español"}, unlike the countries, which
        // carry code and name under fixed keys.
        if (language.is_object() && language.contains(code))
            return vsm_stringForKey(language, code);
    }
    return std::nullopt;
}

std::optional<std::string> AppConfigManager::getLeagueNameWithId(int idLeague) const
{
    if (!values_.arrayLeagues.is_array())
        return std::nullopt;
    for (const Json& league : values_.arrayLeagues) {
        // An entry must hold an "id" to match, so one without it cannot be mistaken for league 0.
        if (league.is_object() && league.contains("id") && vsm_intForKey(league, "id") == idLeague)
            return vsm_stringForKey(league, "nombre");
    }
    return std::nullopt;
}

// True when the code is not among the supported languages and the stored flag is not yet set. A
// list that is not an array counts as not containing the code. The flag is only read here, so the
// answer stays true until other code sets it.
bool AppConfigManager::shouldAlertSupportLanguage(const std::string& code) const
{
    if (values_.supportLanguages.is_array()) {
        for (const Json& entry : values_.supportLanguages) {
            if (entry.is_object() && entry.contains(code))
                return false;
        }
    }
    return !base::UserDefaults::standard().boolForKey("LANGUAGE_SUPPORT_WARNING_SHOWED");
}

bool AppConfigManager::shouldAlertSaveGameSafely() const
{
    const KLConnectManager& linked = KLConnectManager::sharedManager();
    // One linked account of either kind is enough to make the warning needless.
    if (linked.isConnectedToFacebook() || linked.isConnectedToVSM())
        return false;
    return !base::UserDefaults::standard().boolForKey("SAVE_GAME_SAFELY_SHOWED");
}

// A configured link that is not empty wins outright. Otherwise the form depends on the system
// version: "6.1" gets the id as a query parameter, "7.0" and later get it as part of the path.
std::string AppConfigManager::appStoreLink() const
{
    if (values_.config_url_itunes && !values_.config_url_itunes->empty())
        return *values_.config_url_itunes;
    const std::string id = values_.itunes_id.value_or(std::string());
    if (base::compareVersions(device::Device::current().systemVersion(), "7.0") < 0)
        return "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=" + id;
    return "itms-apps://itunes.apple.com/app/id" + id;
}

void AppConfigManager::goToAppStore() const
{
    const std::string link = appStoreLink();
    if (!ui::Application::shared().openExternalURL(link))
        std::fprintf(stderr, "Failed to open url: %s\n", link.c_str());
}

// ---------------------------------------------------------------- background images

std::string AppConfigManager::backgroundImageCDNBaseURL() { return CDNBaseURL().value_or(std::string()); }

// An unknown base comes out as an empty string here, where CDNBaseURLCustom() gives nullopt.
std::string AppConfigManager::backgroundImageCDNBaseURLCustom() { return CDNBaseURLCustom().value_or(std::string()); }

// Not a pure question: it may record a permission or ask for one. The list of changes plays no
// part, only the priority, the permission and the connection do.
bool AppConfigManager::shouldStartDownloadingChanges(const std::vector<std::string>&, int priority)
{
    // The limit is inclusive. With a limit of 3, priority 3 starts at once on any connection,
    // while priority 4 needs a permission or Wi-Fi.
    if (priority <= minPriorityWithoutAsking_)
        return true;
    if (userAllowsBackgroundDownloading_)
        return true;
    switch (InternetReachability::shared().internetConnection()) {
    case InternetConnection::WiFi:
        // Remembered, so later calls return true above without looking at the connection again.
        userAllowsBackgroundDownloading_ = true;
        return true;
    case InternetConnection::Cellular:
        // Nothing is downloaded yet. The flag tells the screens to ask, and
        // userAcceptedBackgroundDownloading() starts the check again.
        shouldAskUserForAllowingBackground_ = true;
        return false;
    case InternetConnection::None:
        return false;
    }
    // Reached only by a value outside the three cases above.
    return false;
}

void AppConfigManager::userAcceptedBackgroundDownloading()
{
    // Both flags change before the check is scheduled, so when it asks
    // shouldStartDownloadingChanges() again, the permission is already there and the request for
    // it is gone.
    shouldAskUserForAllowingBackground_ = false;
    userAllowsBackgroundDownloading_ = true;
    delayedCalls_.performAfter("checkForChanges", std::chrono::seconds(1),
                               base::bindWeak(this, [](AppConfigManager& self) {
                                   BackgroundImageChanges::current().checkForChanges(self.shared_from_this());
                               }));
}
