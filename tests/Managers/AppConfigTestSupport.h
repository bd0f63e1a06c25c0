/*
 * Gives configuration tests a fresh start and a full answer to work with. SetUp() makes an empty
 * data folder, resets the shared managers and then counts two notifications; TearDown() stops the
 * counting first and resets the managers again. In between, a test may call useEdition() to put
 * another edition number in place. completeConfigurationAnswer() stands outside the fixture and
 * builds the JSON for a server to send, with some values scrambled under the same built-in key
 * that scrambled() uses.
 */
#pragma once

#include "Libraries/VSMBackgroundImageDownloader.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMUUID_Keychain.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/KLScrambler.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/device/Screen.h"
#include "platform/ui/Application.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Every process-wide manager the configuration touches starts fresh, over an
// empty data root, on a phone, with the source tree's resources.
class AppConfigTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // The data folder exists before the reset, so managers created from here on find an empty
        // root. The observers come after it, so nothing sent during the reset is counted.
        dataDir_ = std::make_unique<TempDataDir>();
        resetSingletons();
        configReceived_ = base::NotificationCenter::defaultCenter().observe(
            kAppConfigReceivedNotification, [this](const base::Notification&) { ++configNotifications; });
        franchiseChanged_ = base::NotificationCenter::defaultCenter().observe(
            kFranchiseChangedValue, [this](const base::Notification&) { ++franchiseNotifications; });
    }

    void TearDown() override
    {
        // The callbacks hold this, so they go before the steps that could still notify. The
        // managers are reset while the data folder exists, and the folder goes only afterwards.
        // Device and screen are process-wide too, and return to the phone that the next test
        // expects.
        configReceived_.reset();
        franchiseChanged_.reset();
        resetSingletons();
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
        device::Screen::setMain(device::Screen::phone());
        dataDir_.reset();
        MainLoopTest::TearDown();
    }

    // Runs at both ends of a test: the first call removes what earlier code left behind, the
    // second keeps this test's state from reaching the next one.
    static void resetSingletons()
    {
        resetSharedObjects();
    }

    // Looks the manager up on each call. A test that resets it through SharedRegistry has to call
    // this again instead of keeping an earlier reference.
    static AppConfigManager& config() { return AppConfigManager::sharedManager(); }

    static std::string scrambled(const std::string& plain)
    {
        return *KLScrambler::encriptaTexto(plain, KLScrambler::kBuiltInKey);
    }

    // A resources folder holding an edition plist with this edition number.
    std::filesystem::path useEdition(int licence)
    {
        // The folder lies inside the temporary data folder, so this works only between SetUp() and
        // TearDown(). A further call writes to the same plist path: after licences 1 and then
        // 10000, the edition is 10000.
        std::filesystem::path resources = dataDir_->path() / "resources";
        std::filesystem::create_directories(resources);
        std::error_code error;
        base::PropertyList::write(resources / AppConfigManager::kResourcePlistName,
                                  Json{{"licencia", licence}, {"url_game", "127.0.0.1:8080"}}, error);
        // From here on resources are looked up in this folder and no longer in the source tree.
        base::setResourcesDirectory(resources);
        return resources;
    }

    const std::filesystem::path& dataPath() const { return dataDir_->path(); }

    // Both counters start at 0 because gtest builds a new fixture object for each test, but they
    // grow through the whole test. One that checks several cases in a loop has to set them back
    // itself.
    int configNotifications = 0;
    int franchiseNotifications = 0;

private:
    std::unique_ptr<TempDataDir> dataDir_;
    base::Subscription configReceived_;
    base::Subscription franchiseChanged_;
};

// An answer that gives every value, with `status`.
inline Json completeConfigurationAnswer(int status)
{
    // Repeats scrambled(), which is a protected member of the fixture and can't be reached from a
    // free function.
    auto scramble = [](const std::string& plain) { return *KLScrambler::encriptaTexto(plain, KLScrambler::kBuiltInKey); };
    // The scrambled texts all differ, so a value read under the wrong name shows up. 257 is 256 +
    // 1 and 256 is 256 + 0, so a reader that keeps one byte sees 1 and 0, although both numbers
    // are nonzero. Json::array marks entries that have to be lists; plain braces around name and
    // value pairs give an object.
    Json config = {
        {"config_idioma_por_defecto", "es"},
        {"textos", {{"comun", {{"p_dia", "d"}}}}},
        {"idiomas", Json::array({{{"es", "Español"}}, {{"en", "English"}}})},
        {"idiomas_soporte", Json::array({{{"es", 1}, {"en", 1}}})},
        {"config_cdn_base_url", "http://cdn.test/shared/"},
        {"config_cdn_base_url_personalizadas", "http://cdn.test/club"},
        {"config_facebook_app_link", "http://fb.test/app"},
        {"config_id_itunes", "123456"},
        {"config_url_itunes", ""},
        {"config_iad_min_version", "6.0"},
        {"config_zendesk_url", "http://help.test"},
        {"config_zendesk_team", "team"},
        {"config_url_vsm_foro", "http://forum.test"},
        {"config_iad_abierto", 1},
        {"config_tapjoy_abierto", 2},
        {"config_url_vsmaccount", "http://account.test"},
        {"config_game_analytics_abierto", 1},
        {"config_permitir_background", 257}, // low byte 1
        {"config_escudos_principiante", "50"}, // a number as text
        {"config_oferta_principiante", 25},
        {"config_stats_key", scramble("stats")},
        {"config_facebook_app_id", scramble("100000000000001")},
        {"config_facebook_app_secret", scramble("fb-secret")},
        {"config_facebook_app_key", scramble("fb-key")},
        {"config_tapjoy_api_key", scramble("tj-app")},
        {"config_tapjoy_secret_key", scramble("tj-secret")},
        {"config_chartboost_abierto", 256}, // low byte 0
        {"config_chartboost_app_id", scramble("cb-app")},
        {"config_chartboost_app_signature", scramble("cb-signature")},
        {"config_game_analytics_key", scramble("ga-key")},
        {"config_game_analytics_secret", scramble("ga-secret")},
        {"config_testflight",
         {{"config_testflight_abierto", 1},
          {"config_testflight_token", scramble("beta-token")},
          {"config_testflight_logToConsole", 1},
          {"config_testflight_logToSTDERR", 0},
          {"config_testflight_sendLogOnlyOnCrash", 1}}},
        {"config_appsflyer_apikey", scramble("af-key")},
        {"config_appsflyer_abierto", 1},
        {"config_appsflyer_loyal_user_level", 10},
        {"config_id_equipo_master", 7},
        {"config_reto_coste_energia", 5},
        {"config_duracion_animacion_partido", 30},
        {"config_todos_equipos", {{"7", {{"nombre", "Siete FC"}, {"corporativo", 1}}}, {"8", {{"nombre", "Ocho CF"}}}}},
        {"config_paises", Json::array({{{"abreviatura", "es"}, {"nombre", "España"}}})},
        {"config_velocidad_entrenamiento", 1.5},
        {"config_banco_porcentaje_comision", 10},
        {"config_coste_puja_subastas", 1},
        {"config_ligas_velocidad_actualizacion", 60},
        {"config_max_jugadores_plantilla", 25},
        {"config_max_nivel_empleados", 10},
        {"config_min_nivel_socios", 3},
        {"config_admob_mediation_key", scramble("ad-banner")},
        {"config_admob_interstitial_unitid", scramble("ad-interstitial")},
        {"config_gamecenter_id", "ranking"},
        {"config_torneos_coste_partido", 3},
        {"config_misiones_max_num", 3},
        {"config_misiones_nivel_min", 2},
        {"config_misiones_tiempo", {{"1", {{"min", 60}, {"max", 300}}}}},
        {"config_vsmaccount_abierto", 1},
        {"config_carrito", Json::array({{{"product", "p1"}, {"escudos", 50}}})},
        {"config_optin", 2},
        {"config_revmob_apikey", scramble("rm-key")},
        {"config_revmob_activo", 1},
        {"coordenadas_paises", Json::array({{{"x", 1}, {"y", 2}}})},
        {"config_appstore_url", "http://store.test"},
        {"equipos_loading", {{"equipos_reales", Json::array({{{"id", 7}, {"name", "Siete FC"}}})}}},
        {"config_reputacion_activa", 1},
        {"config_reputacion_nueva_version", 1},
        {"config_amazon_abtest_publickey", "pub"},
        {"config_amazon_abtest_privatekey", "priv"},
        {"config_appstore_url_twitter", "http://store.test/t"},
        {"config_hastag", "#tag"},
        {"config_cierre_definitivo", 0},
        {"config_adcolony_activo", 1},
        {"config_adcolony_appid", scramble("ac-app")},
        {"config_adcolony_zoneid", scramble("ac-zone")},
        {"config_adcolony_zoneid_energy", scramble("ac-energy")},
        {"config_mostrar_log", 0},
        {"config_prioridad_limite", 2},
        {"config_prioridad_sin_preguntar", 1},
    };
    // Only the outer status follows the argument. The login part keeps status 0 and its ticket, so
    // an answer with status 1 is refused although it holds a complete login.
    return {{"status", status}, {"config", config}, {"login", {{"status", 0}, {"ticket", "t-1"}}}};
}
