#pragma once

#include "Libraries/VSMBackgroundImageDownloaderDelegate.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/LoadingManagerProtocol.h"
#include "Managers/RealTeam.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Posted (no object) when a configuration answer with status 0 or 99 has been
// applied.
inline const std::string kAppConfigReceivedNotification = "kAppConfigReceivedNotification";

// A value given by the configuration: `Type name() const` and
// `setName(Type)`, with the name the rest of the game knows it by.
#define KL_CONFIG_PROPERTY(Type, name, setter)                                                                       \
public:                                                                                                             \
    const Type& name() const { return name##_; }                                                                    \
    void setter(Type value) { name##_ = std::move(value); }                                                         \
                                                                                                                    \
private:                                                                                                            \
    Type name##_{};

// Everything the game is told rather than decides: the edition's resource
// plist ("licencia", "url_game"), the identity of the device and the program,
// and the game server's configuration answer ("app_configuration"). Also the
// content-network URL rule, the store link and the game's scrambler.
//
// Main thread only, except the content-network bases, which the image
// requests of any thread read through VSMContentNetwork (guarded).
class AppConfigManager final : public LoadingManagerBase,
                               public VSMBackgroundImageDownloaderDelegate,
                               public std::enable_shared_from_this<AppConfigManager> {
public:
    using OptionalString = std::optional<std::string>;

    static constexpr const char* kScriptName = "app_configuration";
    static constexpr const char* kResourcePlistName = "kl_config_box.plist";
    // Edition numbers from here up are the multi-club edition.
    static constexpr int kBoxLicenceMinimum = 10000;

    // The one instance, made on first use (not loaded). The utility library
    // reaches its content-network rule through the provider app/CoreWiring
    // installs; I18nManager reads its texts from here.
    static AppConfigManager& sharedManager();
    static std::shared_ptr<AppConfigManager> sharedManagerPointer();

    // ---- the device and the program
    // A digest of the first network hardware address, else the vendor id.
    static OptionalString deviceUDID();
    // The keychain device id; nullopt when the keychain refuses.
    static OptionalString keyChainUUID();
    static OptionalString vendorID();
    // The advertising id while tracking is enabled, else "".
    static std::string ASIdentifier();
    // {"deviceuid", "devicename", "devicemodel", "deviceversion", "devicelang"}
    static Json deviceInfo();
    // {"appname", "appexecutable", "appversion"}
    static Json appInfo();
    // The program's own social-network application id and the URL schemes it
    // answers, as the configured "config_facebook_app_id" should match them.
    static constexpr const char* kFacebookAppID = "100000000000001";
    static constexpr std::array<const char*, 1> kFacebookURLSchemes = {"fb100000000000001"};
    // {"pushbadge", "pushalert", "pushsound"}: "enabled" or "disabled".
    static Json remoteNotificationTypeInfo();
    // "ipad" on a pad, else "iphone".
    static std::string deviceKindName();

    // ---- the edition plist (resources/kl_config_box.plist, read at each call)
    static Json returnValueFromKey(const std::string& key);
    // A value that stands in for the plist's (the program's --edition and
    // --server). Null removes it. Any thread.
    static void setResourcePlistOverride(const std::string& key, Json value);
    static void clearResourcePlistOverrides();
    // The edition number is 10000 or more: the user chooses the club.
    static bool isBoxLicence();

    // ---- content network
    // "mobile." on a phone, "ipad2x." on a pad of scale above 1, else "ipad.".
    static std::string getDeviceImageBaseName();
    // The base (per-club base for names holding "personalizada.") joined with
    // the device prefix and the name; nullopt for a name that is not a string
    // and while the base is unknown.
    static OptionalString CDNBaseURLWithImageName(const Json& imageName);

    // ---- the scrambler, always with the built-in key
    static std::string base64forData(std::string_view bytes);
    static OptionalString encriptaTexto(const Json& text, std::string_view key);
    static OptionalString desencriptaTexto(const Json& text, std::string_view key);

    // ---- upward hooks, installed by the application at start-up (the
    // managers never include the application layer)
    // Whether the user is linked to Facebook or to the maker account.
    static void setLinkedAccountCheck(std::function<bool()> check);
    enum class InternetConnection { None, WiFi, Cellular };
    // The kind of the current internet connection (Wi-Fi when none is
    // installed: the desktop has no cellular link).
    static void setInternetConnectionProvider(std::function<InternetConnection()> provider);

    AppConfigManager(const AppConfigManager&) = delete;
    AppConfigManager& operator=(const AppConfigManager&) = delete;

    // ---- loading pattern (state and accessors in LoadingManagerBase)
    // When loaded: not loaded, and the configuration's values cleared.
    void resetConfig() override;
    // resetConfig(), then the "app_configuration" request.
    void loadConfig() override;
    // Applies an answer; see the source for the order of the steps.
    void appConfigDownloaded(const Json& answer);
    // The arguments loadConfig() sends, in order; missing values left out.
    VSMRequestArgs configurationRequestArguments() const;

    // ---- look-ups
    std::shared_ptr<RealTeam> getRealTeamWithId(int idTeam) const;
    OptionalString getCountryNameWithAbrv(const std::string& code) const;
    OptionalString getLanguageyNameWithAbrv(const std::string& code) const;
    OptionalString getLeagueNameWithId(int idLeague) const;
    bool shouldAlertSupportLanguage(const std::string& code) const;
    bool shouldAlertSaveGameSafely() const;
    // The store link: config_url_itunes, else one built from itunes_id.
    std::string appStoreLink() const;
    void goToAppStore() const;

    // ---- background image downloads
    std::string backgroundImageCDNBaseURL() override;
    std::string backgroundImageCDNBaseURLCustom();
    bool shouldStartDownloadingChanges(const std::vector<std::string>& changes, int priority) override;
    void backgroundImageDownloaderFinishedChanges(bool) override {}
    void userAcceptedBackgroundDownloading();
    void userRejectedBackgroundDownloading() {}
    bool userAllowsBackgroundDownloading() const { return userAllowsBackgroundDownloading_; }
    bool shouldAskUserForAllowingBackground() const { return shouldAskUserForAllowingBackground_; }
    void setShouldAskUserForAllowingBackground(bool ask) { shouldAskUserForAllowingBackground_ = ask; }
    int minPriorityWithoutAsking() const { return minPriorityWithoutAsking_; }

    // ---- the content-network bases (readable from any thread)
    OptionalString CDNBaseURL() const;
    void setCDNBaseURL(OptionalString url);
    OptionalString CDNBaseURLCustom() const;
    void setCDNBaseURLCustom(OptionalString url);

    // ---- the other values. Strings are nullopt, numbers 0, switches false
    // and records JSON null while the configuration does not give them.
    KL_CONFIG_PROPERTY(OptionalString, PHPBaseURL, setPHPBaseURL)
    KL_CONFIG_PROPERTY(OptionalString, lang, setLang)
    KL_CONFIG_PROPERTY(Json, serverTexts, setServerTexts)
    KL_CONFIG_PROPERTY(Json, availableLanguages, setAvailableLanguages)
    KL_CONFIG_PROPERTY(Json, supportLanguages, setSupportLanguages)
    KL_CONFIG_PROPERTY(Json, dictLoginResults, setDictLoginResults)
    KL_CONFIG_PROPERTY(int, maxPriority, setMaxPriority)
    KL_CONFIG_PROPERTY(Json, arrayLeagues, setArrayLeagues)
    KL_CONFIG_PROPERTY(Json, arrayCorporativeTeams, setArrayCorporativeTeams)
    KL_CONFIG_PROPERTY(bool, shouldCloseGame, setShouldCloseGame)
    KL_CONFIG_PROPERTY(bool, isObsoleteVersion, setIsObsoleteVersion)

    // Read from every answer.
    KL_CONFIG_PROPERTY(OptionalString, facebook_app_link, setFacebook_app_link)
    KL_CONFIG_PROPERTY(OptionalString, itunes_id, setItunes_id)
    KL_CONFIG_PROPERTY(OptionalString, config_url_itunes, setConfig_url_itunes)
    KL_CONFIG_PROPERTY(OptionalString, adMinVer, setAdMinVer)

    // Read from answers with status 0 or 99.
    KL_CONFIG_PROPERTY(OptionalString, zendeskURL, setZendeskURL)
    KL_CONFIG_PROPERTY(OptionalString, zenDeskTeam, setZenDeskTeam)
    KL_CONFIG_PROPERTY(OptionalString, link_foro, setLink_foro)
    KL_CONFIG_PROPERTY(int, adOpen, setAdOpen)
    KL_CONFIG_PROPERTY(int, tapjoyOpen, setTapjoyOpen)
    KL_CONFIG_PROPERTY(OptionalString, URL_VSMAccount, setURL_VSMAccount)
    KL_CONFIG_PROPERTY(bool, gameAnalyticsOpen, setGameAnalyticsOpen)
    KL_CONFIG_PROPERTY(bool, allowBackgroundExecution, setAllowBackgroundExecution)
    KL_CONFIG_PROPERTY(int, escudosOferta, setEscudosOferta)
    KL_CONFIG_PROPERTY(int, escudosGratisOferta, setEscudosGratisOferta)
    KL_CONFIG_PROPERTY(OptionalString, stats_key, setStats_key)
    KL_CONFIG_PROPERTY(OptionalString, facebook_app_id, setFacebook_app_id)
    KL_CONFIG_PROPERTY(OptionalString, facebook_app_secret, setFacebook_app_secret)
    KL_CONFIG_PROPERTY(OptionalString, facebook_app_key, setFacebook_app_key)
    KL_CONFIG_PROPERTY(OptionalString, tapjoyAppID, setTapjoyAppID)
    KL_CONFIG_PROPERTY(OptionalString, tapjoySecretKey, setTapjoySecretKey)
    KL_CONFIG_PROPERTY(bool, chartboostOpen, setChartboostOpen)
    KL_CONFIG_PROPERTY(OptionalString, chartboostAppId, setChartboostAppId)
    KL_CONFIG_PROPERTY(OptionalString, chartboostAppSignature, setChartboostAppSignature)
    KL_CONFIG_PROPERTY(OptionalString, gameAnalyticsKey, setGameAnalyticsKey)
    KL_CONFIG_PROPERTY(OptionalString, gameAnalyticsSecret, setGameAnalyticsSecret)
    KL_CONFIG_PROPERTY(bool, testflightOpen, setTestflightOpen)
    KL_CONFIG_PROPERTY(OptionalString, testflightToken, setTestflightToken)
    KL_CONFIG_PROPERTY(bool, testflightShowLogConsole, setTestflightShowLogConsole)
    KL_CONFIG_PROPERTY(bool, testflightShowLogToSTDERR, setTestflightShowLogToSTDERR)
    KL_CONFIG_PROPERTY(bool, testflightLogOnlyOnCrash, setTestflightLogOnlyOnCrash)
    KL_CONFIG_PROPERTY(OptionalString, appsflyerKey, setAppsflyerKey)
    KL_CONFIG_PROPERTY(bool, appsflyerOpen, setAppsflyerOpen)
    KL_CONFIG_PROPERTY(int, appsflyerUserLoyal, setAppsflyerUserLoyal)
    KL_CONFIG_PROPERTY(int, idMasterTeam, setIdMasterTeam)
    KL_CONFIG_PROPERTY(int, challengeCost, setChallengeCost)
    KL_CONFIG_PROPERTY(int, directMatchAnimationTime, setDirectMatchAnimationTime)
    KL_CONFIG_PROPERTY(RealTeamDictionary, dictCoorporativeTeams, setDictCoorporativeTeams)
    KL_CONFIG_PROPERTY(Json, arrayPaises, setArrayPaises)
    KL_CONFIG_PROPERTY(float, config_velocidad_entrenamiento, setConfig_velocidad_entrenamiento)
    KL_CONFIG_PROPERTY(int, config_comision_banco, setConfig_comision_banco)
    KL_CONFIG_PROPERTY(int, bidCost, setBidCost)
    KL_CONFIG_PROPERTY(int, config_ligas_vel_actualizacion, setConfig_ligas_vel_actualizacion)
    KL_CONFIG_PROPERTY(int, maxPlayersTeam, setMaxPlayersTeam)
    KL_CONFIG_PROPERTY(int, maxEmployeeLvl, setMaxEmployeeLvl)
    KL_CONFIG_PROPERTY(int, config_min_nivel_socios, setConfig_min_nivel_socios)
    KL_CONFIG_PROPERTY(OptionalString, adMobMediationNetworkKey, setAdMobMediationNetworkKey)
    KL_CONFIG_PROPERTY(OptionalString, adMobInterstitialUnitId, setAdMobInterstitialUnitId)
    KL_CONFIG_PROPERTY(OptionalString, configLeaderboardCategory, setConfigLeaderboardCategory)
    KL_CONFIG_PROPERTY(int, config_torneos_coste_partido, setConfig_torneos_coste_partido)
    KL_CONFIG_PROPERTY(int, missionMaxNum, setMissionMaxNum)
    KL_CONFIG_PROPERTY(int, missionMinLevel, setMissionMinLevel)
    KL_CONFIG_PROPERTY(Json, missionTimes, setMissionTimes)
    KL_CONFIG_PROPERTY(int, config_vsmaccount_abierto, setConfig_vsmaccount_abierto)
    KL_CONFIG_PROPERTY(Json, iAPPproductInformation, setIAPPproductInformation)
    KL_CONFIG_PROPERTY(int, optInConf, setOptInConf)
    KL_CONFIG_PROPERTY(OptionalString, config_revmob_apikey, setConfig_revmob_apikey)
    KL_CONFIG_PROPERTY(bool, config_revmob_activo, setConfig_revmob_activo)
    KL_CONFIG_PROPERTY(Json, arrayCountryCoord, setArrayCountryCoord)
    KL_CONFIG_PROPERTY(OptionalString, appStoreURL, setAppStoreURL)
    KL_CONFIG_PROPERTY(int, config_reputacion_activa, setConfig_reputacion_activa)
    KL_CONFIG_PROPERTY(int, config_reputacion_nueva_version, setConfig_reputacion_nueva_version)
    KL_CONFIG_PROPERTY(OptionalString, amazonABTestPublicKey, setAmazonABTestPublicKey)
    KL_CONFIG_PROPERTY(OptionalString, amazonABTestPrivateKey, setAmazonABTestPrivateKey)
    KL_CONFIG_PROPERTY(OptionalString, config_appstore_url_twitter, setConfig_appstore_url_twitter)
    KL_CONFIG_PROPERTY(OptionalString, config_hastag, setConfig_hastag)
    KL_CONFIG_PROPERTY(bool, config_cierre_definitivo, setConfig_cierre_definitivo)
    KL_CONFIG_PROPERTY(int, adColonyActive, setAdColonyActive)
    KL_CONFIG_PROPERTY(OptionalString, adColonyAppId, setAdColonyAppId)
    KL_CONFIG_PROPERTY(OptionalString, adColonyZoneId, setAdColonyZoneId)
    KL_CONFIG_PROPERTY(OptionalString, adColonyZoneIdEnergy, setAdColonyZoneIdEnergy)

private:
    friend class base::Shared<AppConfigManager>;
    AppConfigManager() = default;
    static base::Shared<AppConfigManager> shared_;
    // When the instance is dropped, the checks installed go with it.
    static void dropChecks(std::shared_ptr<AppConfigManager> dropped);

    void readEveryAnswerValues(const Json& config);
    void readLoadedAnswerValues(const Json& config);
    OptionalString contentNetworkURL(const Json& imageName) const;
    void setSessionToDeviceIds();
    OptionalString unscrambled(const Json& config, const char* key) const;

    mutable std::mutex cdnMutex_; // the bases are read by image requests on any thread
    OptionalString CDNBaseURL_;
    OptionalString CDNBaseURLCustom_;

    int minPriorityWithoutAsking_ = 0;
    bool userAllowsBackgroundDownloading_ = false;
    bool shouldAskUserForAllowingBackground_ = false;

    base::DelayedCalls delayedCalls_;
};

#undef KL_CONFIG_PROPERTY
