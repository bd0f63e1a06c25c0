/*
 * Writes the configuration's values once, as macro lists, and builds a plain record from them.
 * Three partial lists group the values by where they come from, and a joined list runs through all
 * three. The record turns each entry into a member, AppConfigManager expands the same joined list
 * into a getter and a setter over the record it owns, and AppConfigAnswerReader fills that record
 * by reference. A new entry therefore gets storage and accessors without further work, but
 * clearing does not come from the lists: AppConfigManager::resetConfig() names each member it
 * clears.
 */
#pragma once

#include "Managers/RealTeam.h"
#include "platform/base/Json.h"

#include <optional>
#include <string>

// The configuration's values, each as X(Type, name, setter) with the name the
// rest of the game knows it by. One list makes both the record below and the
// accessors of AppConfigManager, so a new value is written once. Strings are
// nullopt, numbers 0, switches false and records JSON null while nothing gives
// them.

// Set by the start-up and the screens, not read from the configuration answer.
#define KL_APP_CONFIG_OWN_VALUES(X)                                                                                  \
    X(OptionalString, PHPBaseURL, setPHPBaseURL)                                                                     \
    X(Json, arrayLeagues, setArrayLeagues)                                                                           \
    X(Json, arrayCorporativeTeams, setArrayCorporativeTeams)                                                         \
    X(bool, shouldCloseGame, setShouldCloseGame)                                                                     \
    X(bool, isObsoleteVersion, setIsObsoleteVersion)

// Read from every answer, whatever its status.
#define KL_APP_CONFIG_EVERY_ANSWER_VALUES(X)                                                                         \
    X(OptionalString, lang, setLang)                                                                                 \
    X(Json, serverTexts, setServerTexts)                                                                             \
    X(Json, availableLanguages, setAvailableLanguages)                                                               \
    X(Json, supportLanguages, setSupportLanguages)                                                                   \
    X(OptionalString, facebook_app_link, setFacebook_app_link)                                                       \
    X(OptionalString, itunes_id, setItunes_id)                                                                       \
    X(OptionalString, config_url_itunes, setConfig_url_itunes)                                                       \
    X(OptionalString, adMinVer, setAdMinVer)

// Read from answers with status 0 or 99.
#define KL_APP_CONFIG_APPLIED_ANSWER_VALUES(X)                                                                       \
    X(Json, dictLoginResults, setDictLoginResults)                                                                   \
    X(int, maxPriority, setMaxPriority)                                                                              \
    X(OptionalString, zendeskURL, setZendeskURL)                                                                     \
    X(OptionalString, zenDeskTeam, setZenDeskTeam)                                                                   \
    X(OptionalString, link_foro, setLink_foro)                                                                       \
    X(int, adOpen, setAdOpen)                                                                                        \
    X(int, tapjoyOpen, setTapjoyOpen)                                                                                \
    X(OptionalString, URL_VSMAccount, setURL_VSMAccount)                                                             \
    X(bool, gameAnalyticsOpen, setGameAnalyticsOpen)                                                                 \
    X(bool, allowBackgroundExecution, setAllowBackgroundExecution)                                                   \
    X(int, escudosOferta, setEscudosOferta)                                                                          \
    X(int, escudosGratisOferta, setEscudosGratisOferta)                                                              \
    X(OptionalString, stats_key, setStats_key)                                                                       \
    X(OptionalString, facebook_app_id, setFacebook_app_id)                                                           \
    X(OptionalString, facebook_app_secret, setFacebook_app_secret)                                                   \
    X(OptionalString, facebook_app_key, setFacebook_app_key)                                                         \
    X(OptionalString, tapjoyAppID, setTapjoyAppID)                                                                   \
    X(OptionalString, tapjoySecretKey, setTapjoySecretKey)                                                           \
    X(bool, chartboostOpen, setChartboostOpen)                                                                       \
    X(OptionalString, chartboostAppId, setChartboostAppId)                                                           \
    X(OptionalString, chartboostAppSignature, setChartboostAppSignature)                                             \
    X(OptionalString, gameAnalyticsKey, setGameAnalyticsKey)                                                         \
    X(OptionalString, gameAnalyticsSecret, setGameAnalyticsSecret)                                                   \
    X(bool, testflightOpen, setTestflightOpen)                                                                       \
    X(OptionalString, testflightToken, setTestflightToken)                                                           \
    X(bool, testflightShowLogConsole, setTestflightShowLogConsole)                                                   \
    X(bool, testflightShowLogToSTDERR, setTestflightShowLogToSTDERR)                                                 \
    X(bool, testflightLogOnlyOnCrash, setTestflightLogOnlyOnCrash)                                                   \
    X(OptionalString, appsflyerKey, setAppsflyerKey)                                                                 \
    X(bool, appsflyerOpen, setAppsflyerOpen)                                                                         \
    X(int, appsflyerUserLoyal, setAppsflyerUserLoyal)                                                                \
    X(int, idMasterTeam, setIdMasterTeam)                                                                            \
    X(int, challengeCost, setChallengeCost)                                                                          \
    X(int, directMatchAnimationTime, setDirectMatchAnimationTime)                                                    \
    X(RealTeamDictionary, dictCoorporativeTeams, setDictCoorporativeTeams)                                           \
    X(Json, arrayPaises, setArrayPaises)                                                                             \
    X(float, config_velocidad_entrenamiento, setConfig_velocidad_entrenamiento)                                      \
    X(int, config_comision_banco, setConfig_comision_banco)                                                          \
    X(int, bidCost, setBidCost)                                                                                      \
    X(int, config_ligas_vel_actualizacion, setConfig_ligas_vel_actualizacion)                                        \
    X(int, maxPlayersTeam, setMaxPlayersTeam)                                                                        \
    X(int, maxEmployeeLvl, setMaxEmployeeLvl)                                                                        \
    X(int, config_min_nivel_socios, setConfig_min_nivel_socios)                                                      \
    X(OptionalString, adMobMediationNetworkKey, setAdMobMediationNetworkKey)                                         \
    X(OptionalString, adMobInterstitialUnitId, setAdMobInterstitialUnitId)                                           \
    X(OptionalString, configLeaderboardCategory, setConfigLeaderboardCategory)                                       \
    X(int, config_torneos_coste_partido, setConfig_torneos_coste_partido)                                            \
    X(int, missionMaxNum, setMissionMaxNum)                                                                          \
    X(int, missionMinLevel, setMissionMinLevel)                                                                      \
    X(Json, missionTimes, setMissionTimes)                                                                           \
    X(int, config_vsmaccount_abierto, setConfig_vsmaccount_abierto)                                                  \
    X(Json, iAPPproductInformation, setIAPPproductInformation)                                                       \
    X(int, optInConf, setOptInConf)                                                                                  \
    X(OptionalString, config_revmob_apikey, setConfig_revmob_apikey)                                                 \
    X(bool, config_revmob_activo, setConfig_revmob_activo)                                                           \
    X(Json, arrayCountryCoord, setArrayCountryCoord)                                                                 \
    X(OptionalString, appStoreURL, setAppStoreURL)                                                                   \
    X(int, config_reputacion_activa, setConfig_reputacion_activa)                                                    \
    X(int, config_reputacion_nueva_version, setConfig_reputacion_nueva_version)                                      \
    X(OptionalString, amazonABTestPublicKey, setAmazonABTestPublicKey)                                               \
    X(OptionalString, amazonABTestPrivateKey, setAmazonABTestPrivateKey)                                             \
    X(OptionalString, config_appstore_url_twitter, setConfig_appstore_url_twitter)                                   \
    X(OptionalString, config_hastag, setConfig_hastag)                                                               \
    X(bool, config_cierre_definitivo, setConfig_cierre_definitivo)                                                   \
    X(int, adColonyActive, setAdColonyActive)                                                                        \
    X(OptionalString, adColonyAppId, setAdColonyAppId)                                                               \
    X(OptionalString, adColonyZoneId, setAdColonyZoneId)                                                             \
    X(OptionalString, adColonyZoneIdEnergy, setAdColonyZoneIdEnergy)

// The groups follow one another with nothing between them, so the macro passed as X must bring its
// own semicolons or braces. A name may stand in one group only, as a second entry would declare
// the same member and accessors twice and not compile. A type must be free of bare commas, which
// would split it into two macro arguments; an alias such as RealTeamDictionary avoids that. The
// content-network bases are absent on purpose of locking: AppConfigManager keeps them apart behind
// a mutex, which the generated accessors do not take.
#define KL_APP_CONFIG_VALUES(X)                                                                                      \
    KL_APP_CONFIG_OWN_VALUES(X)                                                                                      \
    KL_APP_CONFIG_EVERY_ANSWER_VALUES(X)                                                                             \
    KL_APP_CONFIG_APPLIED_ANSWER_VALUES(X)

// The values as a plain record, one member per value of the list.
struct AppConfigValues {
    using OptionalString = std::optional<std::string>;

// X(int, bidCost, setBidCost) becomes "int bidCost{};". The empty braces matter: without them the
// int, bool and float members of a default-made record would hold indeterminate values, while with
// them they start at 0 and false. The setter goes unused here, but the parameter has to stay,
// because each entry passes three arguments. The semicolon belongs to the macro, since the lists
// put none between entries.
#define KL_APP_CONFIG_VALUE_MEMBER(Type, name, setter) Type name{};
    // Members are declared in list order, from PHPBaseURL to adColonyZoneIdEnergy, so moving an
    // entry moves its member; fill the record by name, not by position. The entries write
    // OptionalString unqualified, so the alias has to be in scope wherever the list is expanded:
    // this record declares it above, and AppConfigManager declares its own. The helper macro is
    // undefined straight afterwards to keep it out of the including files, while the lists stay
    // defined because AppConfigManager.h expands them again.
    KL_APP_CONFIG_VALUES(KL_APP_CONFIG_VALUE_MEMBER)
#undef KL_APP_CONFIG_VALUE_MEMBER
};
