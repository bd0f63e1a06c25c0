#include "Managers/AppConfigManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMCrypt.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMUUID_Keychain.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/KLScrambler.h"
#include "platform/base/BindWeak.h"
#include "platform/base/MainBundle.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VersionCompare.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/device/Screen.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>

using namespace VSMSafeAccess;

namespace {

constexpr const char* kPerClubMarker = "personalizada.";

std::function<bool()>& linkedAccountCheck()
{
    static std::function<bool()> check;
    return check;
}

std::function<AppConfigManager::InternetConnection()>& internetConnectionProvider()
{
    static std::function<AppConfigManager::InternetConnection()> provider;
    return provider;
}

void log(const std::string& line) { std::fprintf(stderr, "[AppConfigManager] %s\n", line.c_str()); }

// A boolean switch from the server keeps the integer's low byte (1 on, 0 off).
bool lowByte(std::int32_t value) { return (value & 0xFF) != 0; }

std::string trimmedLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The hardware address of the first network interface that has one (in name
// order, loopback left out), as the device's own identifier.
std::optional<std::string> firstHardwareAddress()
{
    std::error_code error;
    std::vector<std::filesystem::path> interfaces;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error))
        interfaces.push_back(entry.path());
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& interface : interfaces) {
        if (interface.filename() == "lo")
            continue;
        std::ifstream file(interface / "address");
        std::string address;
        if (!std::getline(file, address))
            continue;
        address = trimmedLine(address);
        if (address.empty() || address == "00:00:00:00:00:00")
            continue;
        return address;
    }
    return std::nullopt;
}

// Values of one kind read from a configuration dictionary into the manager's
// members, by key.
template <class T, class Read>
void readFields(AppConfigManager& self, const Json& dict, Read read,
                std::initializer_list<std::pair<const char*, T AppConfigManager::*>> fields)
{
    for (const auto& [key, member] : fields)
        self.*member = read(dict, key);
}

std::optional<std::string> readString(const Json& dict, const char* key) { return vsm_stringForKey(dict, key); }
int readInt(const Json& dict, const char* key) { return vsm_intForKey(dict, key); }
bool readSwitch(const Json& dict, const char* key) { return lowByte(vsm_intForKey(dict, key)); }
Json readDict(const Json& dict, const char* key) { return vsm_dictValueForKey(dict, key); }
Json readArray(const Json& dict, const char* key) { return vsm_arrayValueForKey(dict, key); }

// Adds the argument when it has a value.
void addIfPresent(VSMRequestArgs& args, const char* key, const std::optional<std::string>& value)
{
    if (value)
        args.emplace_back(key, *value);
}

// Reads or replaces a value that another thread may read at the same time.
template <class T>
T lockedCopy(std::mutex& mutex, const T& value)
{
    std::lock_guard lock(mutex);
    return value;
}

template <class T>
void lockedSet(std::mutex& mutex, T& value, T newValue)
{
    std::lock_guard lock(mutex);
    value = std::move(newValue);
}

// The path-component join: exactly one "/" between base and name.
std::string joinedPath(std::string base, const std::string& name)
{
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty())
        return name;
    return base + "/" + name;
}

} // namespace

// ---------------------------------------------------------------- instance

void AppConfigManager::dropChecks(std::shared_ptr<AppConfigManager>)
{
    linkedAccountCheck() = {};
    internetConnectionProvider() = {};
}

constinit base::Shared<AppConfigManager> AppConfigManager::shared_{
    "AppConfigManager", {base::SharedBand::Managers, 6}, nullptr,
    [](AppConfigManager& config) { config.setIsLoaded(false); }, &AppConfigManager::dropChecks};

AppConfigManager& AppConfigManager::sharedManager() { return shared_.ref(); }

std::shared_ptr<AppConfigManager> AppConfigManager::sharedManagerPointer() { return shared_.get(); }


// ---------------------------------------------------------------- the device

std::optional<std::string> AppConfigManager::deviceUDID()
{
    if (auto address = firstHardwareAddress())
        return VSMCrypt::md5(*address);
    return vendorID();
}

std::optional<std::string> AppConfigManager::keyChainUUID() { return VSMUUID_Keychain::UUID(); }

std::optional<std::string> AppConfigManager::vendorID()
{
    std::string vendor = device::DeviceFacts::identifierForVendor();
    if (vendor.empty())
        return std::nullopt;
    return vendor;
}

std::string AppConfigManager::ASIdentifier()
{
    if (!device::DeviceFacts::isAdvertisingTrackingEnabled())
        return {};
    return device::DeviceFacts::advertisingIdentifier();
}

Json AppConfigManager::deviceInfo()
{
    std::string language;
    const Json languages = base::UserDefaults::standard().get("AppleLanguages");
    if (languages.is_array() && !languages.empty() && languages.front().is_string()) {
        language = languages.front().get<std::string>();
    } else {
        auto preferred = device::DeviceFacts::preferredLanguages();
        language = preferred.empty() ? "en" : preferred.front();
    }
    if (language == "en-GB")
        language = "en";

    Json info = Json::object();
    if (auto udid = deviceUDID())
        info["deviceuid"] = *udid;
    info["devicename"] = device::DeviceFacts::name();
    info["devicemodel"] = device::DeviceFacts::model();
    info["deviceversion"] = device::DeviceFacts::systemVersion();
    info["devicelang"] = language;
    return info;
}

Json AppConfigManager::appInfo()
{
    return {{"appname", base::MainBundle::displayName()},
            {"appexecutable", base::MainBundle::executable()},
            {"appversion", base::MainBundle::version()}};
}

Json AppConfigManager::remoteNotificationTypeInfo()
{
    const unsigned types = device::RemoteNotifications::shared().enabledRemoteNotificationTypes();
    auto state = [types](unsigned type) {
        return types <= 7 && (types & type) ? "enabled" : "disabled";
    };
    return {{"pushbadge", state(device::RemoteNotificationTypeBadge)},
            {"pushalert", state(device::RemoteNotificationTypeAlert)},
            {"pushsound", state(device::RemoteNotificationTypeSound)}};
}

std::string AppConfigManager::deviceKindName()
{
    return device::Device::current().userInterfaceIdiom() == device::UserInterfaceIdiom::Pad ? "ipad" : "iphone";
}

// ---------------------------------------------------------------- edition plist

namespace {

struct PlistOverrides {
    std::mutex mutex;
    Json values = Json::object();
};

PlistOverrides& plistOverrides()
{
    static PlistOverrides overrides;
    return overrides;
}

} // namespace

void AppConfigManager::setResourcePlistOverride(const std::string& key, Json value)
{
    auto& overrides = plistOverrides();
    std::lock_guard lock(overrides.mutex);
    if (value.is_null())
        overrides.values.erase(key);
    else
        overrides.values[key] = std::move(value);
}

void AppConfigManager::clearResourcePlistOverrides()
{
    auto& overrides = plistOverrides();
    std::lock_guard lock(overrides.mutex);
    overrides.values = Json::object();
}

Json AppConfigManager::returnValueFromKey(const std::string& key)
{
    {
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

bool AppConfigManager::isBoxLicence() { return vsm_intValue(returnValueFromKey("licencia")) >= kBoxLicenceMinimum; }

// ---------------------------------------------------------------- content network

std::string AppConfigManager::getDeviceImageBaseName()
{
    if (device::Device::current().userInterfaceIdiom() != device::UserInterfaceIdiom::Pad)
        return "mobile.";
    return device::Screen::main().scale() > 1.0 ? "ipad2x." : "ipad.";
}

std::optional<std::string> AppConfigManager::CDNBaseURLWithImageName(const Json& imageName)
{
    return sharedManager().contentNetworkURL(imageName);
}

std::optional<std::string> AppConfigManager::contentNetworkURL(const Json& imageName) const
{
    if (!imageName.is_string())
        return std::nullopt;
    const std::string& name = imageName.get_ref<const std::string&>();
    std::optional<std::string> base =
        name.find(kPerClubMarker) != std::string::npos ? CDNBaseURLCustom() : CDNBaseURL();
    if (!base)
        return std::nullopt;
    return joinedPath(*base, getDeviceImageBaseName() + name);
}

std::optional<std::string> AppConfigManager::CDNBaseURL() const { return lockedCopy(cdnMutex_, CDNBaseURL_); }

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

// ---------------------------------------------------------------- hooks

void AppConfigManager::setLinkedAccountCheck(std::function<bool()> check) { linkedAccountCheck() = std::move(check); }

void AppConfigManager::setInternetConnectionProvider(std::function<InternetConnection()> provider)
{
    internetConnectionProvider() = std::move(provider);
}

// ---------------------------------------------------------------- loading

void AppConfigManager::resetConfig()
{
    if (!isLoaded())
        return;
    setIsLoaded(false);
    lang_.reset();
    serverTexts_ = nullptr;
    availableLanguages_ = nullptr;
    supportLanguages_ = nullptr;
    PHPBaseURL_.reset();
    setCDNBaseURL(std::nullopt);
    setCDNBaseURLCustom(std::nullopt);
    facebook_app_id_.reset();
    facebook_app_secret_.reset();
    facebook_app_key_.reset();
    facebook_app_link_.reset();
    stats_key_.reset();
    itunes_id_.reset();
    config_url_itunes_.reset();
    shouldCloseGame_ = false;
    isObsoleteVersion_ = false;
    adOpen_ = 0;
    tapjoyOpen_ = 0;
    adMinVer_.reset();
    maxPlayersTeam_ = 0;
    maxEmployeeLvl_ = 0;
    gameAnalyticsOpen_ = false;
    gameAnalyticsKey_.reset();
    gameAnalyticsSecret_.reset();
    URL_VSMAccount_.reset();
    escudosGratisOferta_ = 0;
    escudosOferta_ = 0;
    challengeCost_ = 0;
    config_velocidad_entrenamiento_ = 0;
    configLeaderboardCategory_.reset();
    config_torneos_coste_partido_ = 0;
    missionMaxNum_ = 0;
    missionMinLevel_ = 0;
    missionTimes_ = nullptr;
    config_vsmaccount_abierto_ = 0;
    iAPPproductInformation_ = nullptr;
    optInConf_ = 0;
    dictLoginResults_ = nullptr;
    appsflyerKey_.reset();
    appsflyerOpen_ = false;
    appsflyerUserLoyal_ = 0;
    maxPriority_ = 0;
    testflightOpen_ = false;
    testflightToken_.reset();
    testflightShowLogConsole_ = false;
    testflightShowLogToSTDERR_ = false;
    testflightLogOnlyOnCrash_ = false;
    config_min_nivel_socios_ = 0;
    arrayCountryCoord_ = nullptr;
    appStoreURL_.reset();
    config_reputacion_activa_ = 0;
    config_reputacion_nueva_version_ = 0;
    amazonABTestPublicKey_.reset();
    amazonABTestPrivateKey_.reset();
    config_appstore_url_twitter_.reset();
    config_hastag_.reset();
    config_cierre_definitivo_ = false;
    adColonyActive_ = 0;
    adColonyAppId_.reset();
    adColonyZoneId_.reset();
    adColonyZoneIdEnergy_.reset();
}

VSMRequestArgs AppConfigManager::configurationRequestArguments() const
{
    VSMRequestArgs args;
    auto add = [&args](const char* key, const std::optional<std::string>& value) { addIfPresent(args, key, value); };
    const Json device = deviceInfo();
    const Json app = appInfo();
    add("deviceuid", vsm_stringForKey(device, "deviceuid"));
    add("vendorID", vendorID());
    add("llaveroUUID", keyChainUUID());
    add("adsUUID", ASIdentifier());
    add("devicelang", vsm_stringForKey(device, "devicelang"));
    add("deviceversion", vsm_stringForKey(device, "deviceversion"));
    add("appexecutable", vsm_stringForKey(app, "appexecutable"));
    add("appversion", vsm_stringForKey(app, "appversion"));
    add("updatesImagenes", KLBackgroundImageDownloader::sharedManager()->datesLastUpdate());
    const Json licence = returnValueFromKey("licencia");
    if (!licence.is_null())
        args.emplace_back("lic", licence);
    add("dispositivo", deviceKindName());
    return args;
}

void AppConfigManager::loadConfig()
{
    resetConfig();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScriptName, configurationRequestArguments(), false, shared_from_this(), &AppConfigManager::appConfigDownloaded);
}

// ---------------------------------------------------------------- the answer

std::optional<std::string> AppConfigManager::unscrambled(const Json& config, const char* key) const
{
    std::optional<std::string> scrambled = vsm_stringForKey(config, key);
    if (!scrambled || scrambled->empty())
        return std::nullopt;
    std::optional<std::string> plain = KLScrambler::desencriptaTexto(*scrambled, KLScrambler::kBuiltInKey);
    if (!plain)
        log(std::string(key) + " is not a scrambled value; kept empty");
    return plain;
}

void AppConfigManager::readEveryAnswerValues(const Json& config)
{
    using Self = AppConfigManager;
    readFields<OptionalString>(*this, config, readString, {
        {"config_idioma_por_defecto", &Self::lang_},
        {"config_facebook_app_link", &Self::facebook_app_link_},
        {"config_id_itunes", &Self::itunes_id_},
        {"config_url_itunes", &Self::config_url_itunes_},
        {"config_iad_min_version", &Self::adMinVer_},
    });
    serverTexts_ = vsm_dictValueForKey(config, "textos");
    availableLanguages_ = vsm_arrayValueForKey(config, "idiomas");
    supportLanguages_ = vsm_arrayValueForKey(config, "idiomas_soporte");
    setCDNBaseURL(vsm_stringForKey(config, "config_cdn_base_url"));
    setCDNBaseURLCustom(vsm_stringForKey(config, "config_cdn_base_url_personalizadas"));
}

void AppConfigManager::readLoadedAnswerValues(const Json& config)
{
    using Self = AppConfigManager;
    readFields<OptionalString>(*this, config, readString, {
        {"config_zendesk_url", &Self::zendeskURL_},
        {"config_zendesk_team", &Self::zenDeskTeam_},
        {"config_url_vsm_foro", &Self::link_foro_},
        {"config_url_vsmaccount", &Self::URL_VSMAccount_},
        {"config_gamecenter_id", &Self::configLeaderboardCategory_},
        {"config_appstore_url", &Self::appStoreURL_},
        {"config_amazon_abtest_publickey", &Self::amazonABTestPublicKey_},
        {"config_amazon_abtest_privatekey", &Self::amazonABTestPrivateKey_},
        {"config_appstore_url_twitter", &Self::config_appstore_url_twitter_},
        {"config_hastag", &Self::config_hastag_},
    });
    auto readScrambled = [this](const Json& dict, const char* key) { return unscrambled(dict, key); };
    readFields<OptionalString>(*this, config, readScrambled, {
        {"config_stats_key", &Self::stats_key_},
        {"config_facebook_app_id", &Self::facebook_app_id_},
        {"config_facebook_app_secret", &Self::facebook_app_secret_},
        {"config_facebook_app_key", &Self::facebook_app_key_},
        {"config_tapjoy_api_key", &Self::tapjoyAppID_},
        {"config_tapjoy_secret_key", &Self::tapjoySecretKey_},
        {"config_chartboost_app_id", &Self::chartboostAppId_},
        {"config_chartboost_app_signature", &Self::chartboostAppSignature_},
        {"config_game_analytics_key", &Self::gameAnalyticsKey_},
        {"config_game_analytics_secret", &Self::gameAnalyticsSecret_},
        {"config_appsflyer_apikey", &Self::appsflyerKey_},
        {"config_admob_mediation_key", &Self::adMobMediationNetworkKey_},
        {"config_admob_interstitial_unitid", &Self::adMobInterstitialUnitId_},
        {"config_revmob_apikey", &Self::config_revmob_apikey_},
        {"config_adcolony_appid", &Self::adColonyAppId_},
        {"config_adcolony_zoneid", &Self::adColonyZoneId_},
        {"config_adcolony_zoneid_energy", &Self::adColonyZoneIdEnergy_},
    });
    readFields<int>(*this, config, readInt, {
        {"config_iad_abierto", &Self::adOpen_},
        {"config_tapjoy_abierto", &Self::tapjoyOpen_},
        {"config_escudos_principiante", &Self::escudosOferta_},
        {"config_oferta_principiante", &Self::escudosGratisOferta_},
        {"config_appsflyer_loyal_user_level", &Self::appsflyerUserLoyal_},
        {"config_id_equipo_master", &Self::idMasterTeam_},
        {"config_reto_coste_energia", &Self::challengeCost_},
        {"config_duracion_animacion_partido", &Self::directMatchAnimationTime_},
        {"config_banco_porcentaje_comision", &Self::config_comision_banco_},
        {"config_coste_puja_subastas", &Self::bidCost_},
        {"config_ligas_velocidad_actualizacion", &Self::config_ligas_vel_actualizacion_},
        {"config_max_jugadores_plantilla", &Self::maxPlayersTeam_},
        {"config_max_nivel_empleados", &Self::maxEmployeeLvl_},
        {"config_min_nivel_socios", &Self::config_min_nivel_socios_},
        {"config_torneos_coste_partido", &Self::config_torneos_coste_partido_},
        {"config_misiones_max_num", &Self::missionMaxNum_},
        {"config_misiones_nivel_min", &Self::missionMinLevel_},
        {"config_vsmaccount_abierto", &Self::config_vsmaccount_abierto_},
        {"config_optin", &Self::optInConf_},
        {"config_reputacion_activa", &Self::config_reputacion_activa_},
        {"config_reputacion_nueva_version", &Self::config_reputacion_nueva_version_},
        {"config_adcolony_activo", &Self::adColonyActive_},
    });
    readFields<bool>(*this, config, readSwitch, {
        {"config_game_analytics_abierto", &Self::gameAnalyticsOpen_},
        {"config_permitir_background", &Self::allowBackgroundExecution_},
        {"config_chartboost_abierto", &Self::chartboostOpen_},
        {"config_appsflyer_abierto", &Self::appsflyerOpen_},
        {"config_revmob_activo", &Self::config_revmob_activo_},
        {"config_cierre_definitivo", &Self::config_cierre_definitivo_},
    });
    readFields<Json>(*this, config, readDict, {{"config_misiones_tiempo", &Self::missionTimes_}});
    readFields<Json>(*this, config, readArray, {
        {"config_paises", &Self::arrayPaises_},
        {"config_carrito", &Self::iAPPproductInformation_},
        {"coordenadas_paises", &Self::arrayCountryCoord_},
    });

    const Json testflight = vsm_dictValueForKey(config, "config_testflight");
    readFields<bool>(*this, testflight, readSwitch, {
        {"config_testflight_abierto", &Self::testflightOpen_},
        {"config_testflight_logToConsole", &Self::testflightShowLogConsole_},
        {"config_testflight_logToSTDERR", &Self::testflightShowLogToSTDERR_},
        {"config_testflight_sendLogOnlyOnCrash", &Self::testflightLogOnlyOnCrash_},
    });
    testflightToken_ = unscrambled(testflight, "config_testflight_token");

    dictCoorporativeTeams_ =
        RealTeam::makeDictionaryOfRealTeamsWithDictionary(vsm_dictValueForKey(config, "config_todos_equipos"));
    config_velocidad_entrenamiento_ = vsm_floatForKey(config, "config_velocidad_entrenamiento");
    KLFranchiseManager::sharedManager().loadWithDictionary(vsm_dictValueForKey(config, "equipos_loading"));
    setShowLog(vsm_intForKey(config, "config_mostrar_log") == 1);
}

void AppConfigManager::setSessionToDeviceIds()
{
    VSMRequestArgs session;
    auto add = [&session](const char* key, const std::optional<std::string>& value) {
        addIfPresent(session, key, value);
    };
    add("dispositivo", deviceKindName());
    add("deviceuid", deviceUDID());
    add("vendorID", vendorID());
    add("llaveroUUID", keyChainUUID());
    add("adsUUID", ASIdentifier());
    add("appversion", vsm_stringForKey(appInfo(), "appversion"));
    add("deviceversion", vsm_stringForKey(deviceInfo(), "deviceversion"));
    VSMRequestManager::sharedManager().setSession(std::move(session));
}

void AppConfigManager::appConfigDownloaded(const Json& answer)
{
    // The status policy of the application (maintenance, obsolete version,
    // messages) is the request manager's installed error handler; it may be
    // asked on the main thread.
    if (auto handler = VSMRequestManager::sharedManager().errorHandler().lock())
        handler->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);

    // Only a dictionary is an answer: anything else would read as status 0
    // with every value empty. The last good configuration stays.
    if (!answer.is_object()) {
        log("the answer is not a dictionary; the configuration is kept as it was");
        return;
    }
    if (answer.contains("config") && !answer["config"].is_object())
        log("\"config\" is not a dictionary; its values read as missing");
    const Json config = vsm_dictValueForKey(answer, "config");

    readEveryAnswerValues(config);

    const std::int32_t status = vsm_intForKey(answer, "status");
    if (status != 0 && status != 99) {
        log("status " + std::to_string(status) + ": the configuration is not applied");
        return;
    }

    readLoadedAnswerValues(config);
    if (auto images = VSMImageManager::sharedManager())
        images->setShowLog(showLog());
    VSMRequestManager::sharedManager().setShowLog(showLog());

    setSessionToDeviceIds();
    dictLoginResults_ = vsm_dictValueForKey(answer, "login");

    setIsLoaded(true);
    base::NotificationCenter::defaultCenter().post(kAppConfigReceivedNotification);
    tellDelegateFinished(weak_from_this());

    userAllowsBackgroundDownloading_ = false;
    shouldAskUserForAllowingBackground_ = false;
    maxPriority_ = vsm_intForKey(config, "config_prioridad_limite");
    minPriorityWithoutAsking_ = vsm_intForKey(config, "config_prioridad_sin_preguntar");
}

// ---------------------------------------------------------------- look-ups

std::shared_ptr<RealTeam> AppConfigManager::getRealTeamWithId(int idTeam) const
{
    auto found = dictCoorporativeTeams_.find(std::to_string(idTeam));
    return found == dictCoorporativeTeams_.end() ? nullptr : found->second;
}

std::optional<std::string> AppConfigManager::getCountryNameWithAbrv(const std::string& code) const
{
    if (!arrayPaises_.is_array())
        return std::nullopt;
    for (const Json& country : arrayPaises_) {
        if (vsm_stringForKey(country, "abreviatura") == code)
            return vsm_stringForKey(country, "nombre");
    }
    return std::nullopt;
}

std::optional<std::string> AppConfigManager::getLanguageyNameWithAbrv(const std::string& code) const
{
    if (!availableLanguages_.is_array())
        return std::nullopt;
    for (const Json& language : availableLanguages_) {
        if (language.is_object() && language.contains(code))
            return vsm_stringForKey(language, code);
    }
    return std::nullopt;
}

std::optional<std::string> AppConfigManager::getLeagueNameWithId(int idLeague) const
{
    if (!arrayLeagues_.is_array())
        return std::nullopt;
    for (const Json& league : arrayLeagues_) {
        if (league.is_object() && league.contains("id") && vsm_intForKey(league, "id") == idLeague)
            return vsm_stringForKey(league, "nombre");
    }
    return std::nullopt;
}

bool AppConfigManager::shouldAlertSupportLanguage(const std::string& code) const
{
    if (supportLanguages_.is_array()) {
        for (const Json& entry : supportLanguages_) {
            if (entry.is_object() && entry.contains(code))
                return false;
        }
    }
    return !base::UserDefaults::standard().boolForKey("LANGUAGE_SUPPORT_WARNING_SHOWED");
}

bool AppConfigManager::shouldAlertSaveGameSafely() const
{
    if (linkedAccountCheck() && linkedAccountCheck()())
        return false;
    return !base::UserDefaults::standard().boolForKey("SAVE_GAME_SAFELY_SHOWED");
}

std::string AppConfigManager::appStoreLink() const
{
    if (config_url_itunes_ && !config_url_itunes_->empty())
        return *config_url_itunes_;
    const std::string id = itunes_id_.value_or(std::string());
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

std::string AppConfigManager::backgroundImageCDNBaseURLCustom() { return CDNBaseURLCustom().value_or(std::string()); }

bool AppConfigManager::shouldStartDownloadingChanges(const std::vector<std::string>&, int priority)
{
    if (priority <= minPriorityWithoutAsking_)
        return true;
    if (userAllowsBackgroundDownloading_)
        return true;
    const InternetConnection connection =
        internetConnectionProvider() ? internetConnectionProvider()() : InternetConnection::WiFi;
    switch (connection) {
    case InternetConnection::WiFi:
        userAllowsBackgroundDownloading_ = true;
        return true;
    case InternetConnection::Cellular:
        shouldAskUserForAllowingBackground_ = true;
        return false;
    case InternetConnection::None:
        return false;
    }
    return false;
}

void AppConfigManager::userAcceptedBackgroundDownloading()
{
    shouldAskUserForAllowingBackground_ = false;
    userAllowsBackgroundDownloading_ = true;
    delayedCalls_.performAfter("checkForChanges", std::chrono::seconds(1),
                               base::bindWeak(this, [](AppConfigManager& self) {
                                   KLBackgroundImageDownloader::sharedManager()->checkForChanges(self.shared_from_this());
                               }));
}
