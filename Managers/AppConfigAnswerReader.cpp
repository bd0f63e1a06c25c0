/*
 * Turns the server's configuration answer into typed values. The constructor splits the answer
 * into its "config" and "login" dictionaries and a status; the two read methods then copy settings
 * from the first into an AppConfigValues record, mostly through tables handed to readFields, and
 * small getters return single settings straight from the stored dictionaries. A table pairs a key
 * with a member of one type, and the reader passed with it decides how the value is converted, so
 * a new setting goes into the table whose reader suits it.
 */
#include "Managers/AppConfigAnswerReader.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/KLScrambler.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

using namespace VSMSafeAccess;

namespace {

void answerLog(const std::string& line) { std::fprintf(stderr, "[AppConfigManager] %s\n", line.c_str()); }

// A boolean switch from the server keeps the integer's low byte (1 on, 0 off).
bool lowByte(std::int32_t value) { return (value & 0xFF) != 0; }

// Values of one kind read from a configuration dictionary into the record's
// members, by key.
template <class T, class Read>
void readFields(AppConfigValues& values, const Json& dict, Read read,
                std::initializer_list<std::pair<const char*, T AppConfigValues::*>> fields)
{
    // Each listed member is assigned whatever the reader returns, even for an absent key, so a
    // value already in the record does not survive as a fallback.
    for (const auto& [key, member] : fields)
        values.*member = read(dict, key);
}

std::optional<std::string> readString(const Json& dict, const char* key) { return vsm_stringForKey(dict, key); }
int readInt(const Json& dict, const char* key) { return vsm_intForKey(dict, key); }
// Only the low byte counts: 1 and 257 read as on, 0 and 256 as off.
bool readSwitch(const Json& dict, const char* key) { return lowByte(vsm_intForKey(dict, key)); }
Json readDict(const Json& dict, const char* key) { return vsm_dictValueForKey(dict, key); }
Json readArray(const Json& dict, const char* key) { return vsm_arrayValueForKey(dict, key); }

} // namespace

AppConfigAnswerReader::AppConfigAnswerReader(const Json& answer) : isDictionary_(answer.is_object())
{
    // For an answer of another kind the three parts below keep their initial values, and
    // isDictionary_ records the difference.
    if (!isDictionary_)
        return;
    // The test serves the log alone: a "config" of the wrong type is reported, while an absent one
    // passes silently.
    if (answer.contains("config") && !answer["config"].is_object())
        answerLog("\"config\" is not a dictionary; its values read as missing");
    config_ = vsm_dictValueForKey(answer, "config");
    login_ = vsm_dictValueForKey(answer, "login");
    status_ = vsm_intForKey(answer, "status");
}

std::optional<std::string> AppConfigAnswerReader::unscrambled(const Json& dict, const char* key) const
{
    std::optional<std::string> scrambled = vsm_stringForKey(dict, key);
    // A missing or empty value gives nullopt without a log line; only a non-empty one that cannot
    // be decoded is reported, by its key and not its content.
    if (!scrambled || scrambled->empty())
        return std::nullopt;
    std::optional<std::string> plain = KLScrambler::desencriptaTexto(*scrambled, KLScrambler::kBuiltInKey);
    if (!plain)
        answerLog(std::string(key) + " is not a scrambled value; kept empty");
    return plain;
}

// Shares no key and no member with readAppliedAnswerValues, so neither overwrites what the other
// has read and either can run alone.
void AppConfigAnswerReader::readEveryAnswerValues(AppConfigValues& values) const
{
    using V = AppConfigValues;
    // The member type is written out because it cannot be deduced from the nested braces; it also
    // makes the compiler reject a row whose member has another type.
    readFields<OptionalString>(values, config_, readString, {
        {"config_idioma_por_defecto", &V::lang},
        {"config_facebook_app_link", &V::facebook_app_link},
        {"config_id_itunes", &V::itunes_id},
        {"config_url_itunes", &V::config_url_itunes},
        {"config_iad_min_version", &V::adMinVer},
    });
    values.serverTexts = vsm_dictValueForKey(config_, "textos");
    values.availableLanguages = vsm_arrayValueForKey(config_, "idiomas");
    values.supportLanguages = vsm_arrayValueForKey(config_, "idiomas_soporte");
}

std::optional<std::string> AppConfigAnswerReader::CDNBaseURL() const
{
    return vsm_stringForKey(config_, "config_cdn_base_url");
}

std::optional<std::string> AppConfigAnswerReader::CDNBaseURLCustom() const
{
    return vsm_stringForKey(config_, "config_cdn_base_url_personalizadas");
}

void AppConfigAnswerReader::readAppliedAnswerValues(AppConfigValues& values) const
{
    using V = AppConfigValues;
    // These texts are stored as received. A key whose value arrives scrambled belongs in the next
    // table, or the record would hold the scrambled form.
    readFields<OptionalString>(values, config_, readString, {
        {"config_zendesk_url", &V::zendeskURL},
        {"config_zendesk_team", &V::zenDeskTeam},
        {"config_url_vsm_foro", &V::link_foro},
        {"config_url_vsmaccount", &V::URL_VSMAccount},
        {"config_gamecenter_id", &V::configLeaderboardCategory},
        {"config_appstore_url", &V::appStoreURL},
        {"config_amazon_abtest_publickey", &V::amazonABTestPublicKey},
        {"config_amazon_abtest_privatekey", &V::amazonABTestPrivateKey},
        {"config_appstore_url_twitter", &V::config_appstore_url_twitter},
        {"config_hastag", &V::config_hastag},
    });
    // Wraps the member function in the (dict, key) form that readFields calls.
    auto readScrambled = [this](const Json& dict, const char* key) { return unscrambled(dict, key); };
    // Each value is decoded on its own, so one that fails leaves just its own member empty and the
    // rest are still read.
    readFields<OptionalString>(values, config_, readScrambled, {
        {"config_stats_key", &V::stats_key},
        {"config_facebook_app_id", &V::facebook_app_id},
        {"config_facebook_app_secret", &V::facebook_app_secret},
        {"config_facebook_app_key", &V::facebook_app_key},
        {"config_tapjoy_api_key", &V::tapjoyAppID},
        {"config_tapjoy_secret_key", &V::tapjoySecretKey},
        {"config_chartboost_app_id", &V::chartboostAppId},
        {"config_chartboost_app_signature", &V::chartboostAppSignature},
        {"config_game_analytics_key", &V::gameAnalyticsKey},
        {"config_game_analytics_secret", &V::gameAnalyticsSecret},
        {"config_appsflyer_apikey", &V::appsflyerKey},
        {"config_admob_mediation_key", &V::adMobMediationNetworkKey},
        {"config_admob_interstitial_unitid", &V::adMobInterstitialUnitId},
        {"config_revmob_apikey", &V::config_revmob_apikey},
        {"config_adcolony_appid", &V::adColonyAppId},
        {"config_adcolony_zoneid", &V::adColonyZoneId},
        {"config_adcolony_zoneid_energy", &V::adColonyZoneIdEnergy},
    });
    // The whole integer is kept here, including for settings used as flags. Moving a row to the
    // switch table would reduce it to on or off, and 256 would become off.
    readFields<int>(values, config_, readInt, {
        {"config_iad_abierto", &V::adOpen},
        {"config_tapjoy_abierto", &V::tapjoyOpen},
        {"config_escudos_principiante", &V::escudosOferta},
        {"config_oferta_principiante", &V::escudosGratisOferta},
        {"config_appsflyer_loyal_user_level", &V::appsflyerUserLoyal},
        {"config_id_equipo_master", &V::idMasterTeam},
        {"config_reto_coste_energia", &V::challengeCost},
        {"config_duracion_animacion_partido", &V::directMatchAnimationTime},
        {"config_banco_porcentaje_comision", &V::config_comision_banco},
        {"config_coste_puja_subastas", &V::bidCost},
        {"config_ligas_velocidad_actualizacion", &V::config_ligas_vel_actualizacion},
        {"config_max_jugadores_plantilla", &V::maxPlayersTeam},
        {"config_max_nivel_empleados", &V::maxEmployeeLvl},
        {"config_min_nivel_socios", &V::config_min_nivel_socios},
        {"config_torneos_coste_partido", &V::config_torneos_coste_partido},
        {"config_misiones_max_num", &V::missionMaxNum},
        {"config_misiones_nivel_min", &V::missionMinLevel},
        {"config_vsmaccount_abierto", &V::config_vsmaccount_abierto},
        {"config_optin", &V::optInConf},
        {"config_reputacion_activa", &V::config_reputacion_activa},
        {"config_reputacion_nueva_version", &V::config_reputacion_nueva_version},
        {"config_adcolony_activo", &V::adColonyActive},
    });
    readFields<bool>(values, config_, readSwitch, {
        {"config_game_analytics_abierto", &V::gameAnalyticsOpen},
        {"config_permitir_background", &V::allowBackgroundExecution},
        {"config_chartboost_abierto", &V::chartboostOpen},
        {"config_appsflyer_abierto", &V::appsflyerOpen},
        {"config_revmob_activo", &V::config_revmob_activo},
        {"config_cierre_definitivo", &V::config_cierre_definitivo},
    });
    // Dictionaries and arrays both land in Json members, so the compiler cannot notice a row in
    // the wrong table; the reader alone sets which shape is asked for.
    readFields<Json>(values, config_, readDict, {{"config_misiones_tiempo", &V::missionTimes}});
    readFields<Json>(values, config_, readArray, {
        {"config_paises", &V::arrayPaises},
        {"config_carrito", &V::iAPPproductInformation},
        {"coordenadas_paises", &V::arrayCountryCoord},
    });

    // These settings sit one level deeper, so their lookups take this inner dictionary instead of
    // config_.
    const Json testflight = vsm_dictValueForKey(config_, "config_testflight");
    readFields<bool>(values, testflight, readSwitch, {
        {"config_testflight_abierto", &V::testflightOpen},
        {"config_testflight_logToConsole", &V::testflightShowLogConsole},
        {"config_testflight_logToSTDERR", &V::testflightShowLogToSTDERR},
        {"config_testflight_sendLogOnlyOnCrash", &V::testflightLogOnlyOnCrash},
    });
    // Scrambled like the keys above, but a single value, so it is decoded directly without a
    // table.
    values.testflightToken = unscrambled(testflight, "config_testflight_token");

    // The raw dictionary is converted to RealTeam objects here, so users of the record do not
    // parse it themselves.
    values.dictCoorporativeTeams =
        RealTeam::makeDictionaryOfRealTeamsWithDictionary(vsm_dictValueForKey(config_, "config_todos_equipos"));
    values.config_velocidad_entrenamiento = vsm_floatForKey(config_, "config_velocidad_entrenamiento");
}

Json AppConfigAnswerReader::loginResults() const { return login_; }

int AppConfigAnswerReader::maxPriority() const { return vsm_intForKey(config_, "config_prioridad_limite"); }

int AppConfigAnswerReader::minPriorityWithoutAsking() const
{
    return vsm_intForKey(config_, "config_prioridad_sin_preguntar");
}

Json AppConfigAnswerReader::franchises() const { return vsm_dictValueForKey(config_, "equipos_loading"); }

// Only the exact value 1 turns this on, a stricter test than readSwitch, for which 2 would also
// count as on.
bool AppConfigAnswerReader::showLog() const { return vsm_intForKey(config_, "config_mostrar_log") == 1; }
