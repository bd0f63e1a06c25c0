/*
 * Checks the configuration manager from the scrambled texts inside an answer up to the effects of
 * applying one. An answer enters through appConfigDownloaded(): a first group of values is taken
 * from any dictionary, the rest just for status 0 or 99, and then the loaded flag, the
 * notification, the session and the other managers follow. The remaining tests cover device facts,
 * edition values, warnings, store links and the permission for background downloads. They share
 * state through singletons, so a test that needs an untouched manager halfway through resets it in
 * the registry.
 */
#include "tests/Managers/AppConfigTestSupport.h"

#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/KLConnectManager.h"
#include "tests/support/FixedInternetReachability.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

// Keeps the addresses of the managers that report, for comparison with the expected one. The calls
// arrive through the main loop, so the list stays empty until the loop has run.
class RecordingDelegate : public LoadingManagerDelegate {
public:
    void managerDidFinishLoading(LoadingManagerProtocol& manager) override { told.push_back(&manager); }
    std::vector<LoadingManagerProtocol*> told;
};

// Stands in for the edition's downloader: records the checks it is asked for.
class RecordingDownloader : public KLBackgroundImageDownloader {
public:
    // The delegate is kept in the form it arrives in and has to be locked before use, as the test
    // of the accepted downloads does.
    void checkForChanges(Delegate delegate) override { checks.push_back(delegate); }
    std::vector<Delegate> checks;
};

using AppConfigManagerTest = AppConfigTest;

// ---------------------------------------------------------------- scrambler

TEST_F(AppConfigManagerTest, ScramblerKnownVectors)
{
    // The first character pairs with the key's last letter ("E"), the second
    // with its first ("K"), ...; the eighth wraps round to "E" again.
    struct Case {
        const char* plain;
        const char* scrambled;
    } cases[] = {
        {"A", "hg=="},             // 'A' + 'E' = 0x86
        {"AB", "ho0="},            // 0x86, 'B' + 'K' = 0x8D
        {"AAAAAAAA", "hoyQjZeCj4Y="}, // 86 8C 90 8D 97 82 8F 86
        {"kolvane", "sLq7wrevsw=="},
        {"Hola, mundo!", "jbq7rYJhu7q5s7t3"},
    };
    // Both directions are checked against fixed texts. A round trip alone would still pass if both
    // sides shifted the key by the same wrong amount.
    for (const Case& c : cases) {
        EXPECT_EQ(AppConfigManager::encriptaTexto(c.plain, KLScrambler::kBuiltInKey), c.scrambled) << c.plain;
        EXPECT_EQ(AppConfigManager::desencriptaTexto(c.scrambled, KLScrambler::kBuiltInKey), c.plain) << c.plain;
    }
}

// The text grows by one character per round up to 40, so it passes the end of the seven-letter key
// several times and meets each of the three Base64 padding lengths.
TEST_F(AppConfigManagerTest, ScramblerRoundTripsAnyAsciiLength)
{
    std::string text;
    for (int length = 1; length <= 40; ++length) {
        // The remainder lies between 0 and 94, so the codes run from 32 to 126. Length 1 gives 32
        // + 37 = 69, an "E"; length 3 gives 111 % 95 = 16, so 48, a "0". As 37 and 95 share no
        // factor, no character comes twice within the 40 rounds.
        text.push_back(static_cast<char>(32 + (length * 37) % 95)); // printable ASCII
        auto scrambled = AppConfigManager::encriptaTexto(text, KLScrambler::kBuiltInKey);
        ASSERT_TRUE(scrambled) << text;
        EXPECT_EQ(AppConfigManager::desencriptaTexto(*scrambled, KLScrambler::kBuiltInKey), text);
    }
}

// No value is the answer to anything that cannot be converted, and an empty text counts as such.
// Callers therefore cannot tell an empty text from a wrong type by the result.
TEST_F(AppConfigManagerTest, ScramblerRefusesWhatIsNotText)
{
    const Json notTexts[] = {"", 5, nullptr, Json::array({"a"}), true};
    for (const Json& value : notTexts) {
        EXPECT_EQ(AppConfigManager::encriptaTexto(value, KLScrambler::kBuiltInKey), std::nullopt) << value;
        EXPECT_EQ(AppConfigManager::desencriptaTexto(value, KLScrambler::kBuiltInKey), std::nullopt) << value;
    }
    EXPECT_EQ(AppConfigManager::encriptaTexto("año", KLScrambler::kBuiltInKey), std::nullopt); // not ASCII
    EXPECT_EQ(AppConfigManager::desencriptaTexto("no es base64!", KLScrambler::kBuiltInKey), std::nullopt);
    // An empty key has no letter to pair with the characters, so it is refused just like an
    // unusable text.
    EXPECT_EQ(AppConfigManager::encriptaTexto("abc", ""), std::nullopt);
}

TEST_F(AppConfigManagerTest, UnscrambledHighBytesStayValidText)
{
    // 0xFF - 'E' = 0xBA: one character, given as UTF-8 so it can travel in
    // JSON and requests.
    auto plain = AppConfigManager::desencriptaTexto("/w==", KLScrambler::kBuiltInKey);
    ASSERT_TRUE(plain);
    // The text "/w==" decodes to the single byte 0xFF. The character U+00BA takes the two bytes C2
    // BA in UTF-8, whereas a lone BA byte would be invalid there, and the JSON library throws by
    // default when it has to write invalid UTF-8.
    EXPECT_EQ(*plain, "\xC2\xBA");
    EXPECT_NO_THROW(base::dumpJson(Json(*plain)));
}

TEST_F(AppConfigManagerTest, Base64ForData)
{
    EXPECT_EQ(AppConfigManager::base64forData(""), "");
    EXPECT_EQ(AppConfigManager::base64forData("f"), "Zg==");
    EXPECT_EQ(AppConfigManager::base64forData("foobar"), "Zm9vYmFy");
    // Sixty bytes make 80 Base64 characters, more than the 64 or 76 after which some encoders
    // break the line. A line break would end up inside URLs and requests.
    EXPECT_EQ(AppConfigManager::base64forData(std::string(60, 'x')).find('\n'), std::string::npos);
}

// ---------------------------------------------------------------- content network

TEST_F(AppConfigManagerTest, ContentNetworkURLs)
{
    using device::UserInterfaceIdiom;
    // A phone gets the prefix "mobile." at either scale, while a pad gets "ipad." or, at scale 2,
    // "ipad2x.". A name that contains "personalizada" goes to the club base even if the word is
    // not at its start, as the shield row shows.
    struct Case {
        UserInterfaceIdiom idiom;
        double scale;
        const char* name;
        const char* url;
    } cases[] = {
        {UserInterfaceIdiom::Phone, 2.0, "x.png", "http://cdn.test/shared/mobile.x.png"},
        {UserInterfaceIdiom::Phone, 1.0, "personalizada.logo_newspaper_12.png",
         "http://cdn.test/club/mobile.personalizada.logo_newspaper_12.png"},
        {UserInterfaceIdiom::Pad, 2.0, "personalizada.x.png", "http://cdn.test/club/ipad2x.personalizada.x.png"},
        {UserInterfaceIdiom::Pad, 1.0, "x.png", "http://cdn.test/shared/ipad.x.png"},
        {UserInterfaceIdiom::Pad, 1.0, "shield_personalizada.3.png", "http://cdn.test/club/ipad.shield_personalizada.3.png"},
    };
    // Both bases come from the answer, so it has to be applied before the first URL is asked for.
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    for (const Case& c : cases) {
        device::Device::setCurrent(device::Device(c.idiom));
        // The scale belongs to the screen and the idiom to the device, so both are replaced
        // together to describe one consistent machine.
        device::Screen::setMain(c.idiom == UserInterfaceIdiom::Pad ? device::Screen::pad(c.scale)
                                                                   : device::Screen::phone(c.scale));
        EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName(c.name), c.url) << c.name;
    }
    EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName(nullptr), std::nullopt);
    EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName(12), std::nullopt);
}

// However many slashes end a base, one separates it from the name; an empty
// base leaves the name alone.
TEST_F(AppConfigManagerTest, ContentNetworkBaseEndsInOneSlash)
{
    struct Case {
        std::string base;
        std::string shared; // URL of "x.png"
        std::string club;   // URL of "personalizada.x.png"
    } cases[] = {
        {"http://cdn.test/shared", "http://cdn.test/shared/mobile.x.png",
         "http://cdn.test/shared/mobile.personalizada.x.png"},
        {"http://cdn.test/shared/", "http://cdn.test/shared/mobile.x.png",
         "http://cdn.test/shared/mobile.personalizada.x.png"},
        {"http://cdn.test/shared//", "http://cdn.test/shared/mobile.x.png",
         "http://cdn.test/shared/mobile.personalizada.x.png"},
        {"http://cdn.test/shared////", "http://cdn.test/shared/mobile.x.png",
         "http://cdn.test/shared/mobile.personalizada.x.png"},
        {"", "mobile.x.png", "mobile.personalizada.x.png"},
    };
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // Both bases get the same text, so the two expected URLs of a row differ in nothing but
        // the name.
        config().setCDNBaseURL(c.base);
        config().setCDNBaseURLCustom(c.base);
        EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName("x.png"), c.shared);
        EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName("personalizada.x.png"), c.club);
    }
}

TEST_F(AppConfigManagerTest, ContentNetworkURLWithoutBaseIsNone)
{
    // No answer has been applied, so the base is absent. That gives no URL at all, unlike a base
    // that is set but empty, which gives the bare name.
    EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName("x.png"), std::nullopt);
}

// ---------------------------------------------------------------- applying answers

TEST_F(AppConfigManagerTest, CompleteAnswerFillsEveryValue)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    // The delegate is set before the answer is applied, so that it is in place when the end of
    // loading is reported.
    config().setDelegate(delegate);
    config().appConfigDownloaded(completeConfigurationAnswer(0));

    AppConfigManager& c = config();
    EXPECT_TRUE(c.isLoaded());
    // The notification has already been counted here, before the main loop gets a turn, whereas
    // the delegate is told later.
    EXPECT_EQ(configNotifications, 1);
    EXPECT_EQ(c.lang(), "es");
    EXPECT_EQ(c.CDNBaseURL(), "http://cdn.test/shared/");
    EXPECT_EQ(c.CDNBaseURLCustom(), "http://cdn.test/club");
    EXPECT_EQ(c.itunes_id(), "123456");
    // An empty ready-made link is kept as an empty text. The store link is then built from the
    // application id instead.
    EXPECT_EQ(c.config_url_itunes(), "");
    EXPECT_EQ(c.adMinVer(), "6.0");
    EXPECT_EQ(c.zendeskURL(), "http://help.test");
    EXPECT_EQ(c.adOpen(), 1);
    EXPECT_EQ(c.tapjoyOpen(), 2);
    EXPECT_TRUE(c.gameAnalyticsOpen());
    EXPECT_TRUE(c.allowBackgroundExecution()); // 257: low byte 1
    EXPECT_FALSE(c.chartboostOpen());          // 256: low byte 0
    EXPECT_EQ(c.escudosOferta(), 50);          // "50" as text
    // From here on several values travel scrambled in the answer and are compared in plain form,
    // so a wrong key or a skipped conversion would show.
    EXPECT_EQ(c.stats_key(), "stats");
    EXPECT_EQ(c.facebook_app_id(), "100000000000001");
    EXPECT_EQ(c.facebook_app_secret(), "fb-secret");
    EXPECT_EQ(c.tapjoyAppID(), "tj-app");
    EXPECT_EQ(c.chartboostAppSignature(), "cb-signature");
    EXPECT_EQ(c.gameAnalyticsSecret(), "ga-secret");
    EXPECT_TRUE(c.testflightOpen());
    EXPECT_EQ(c.testflightToken(), "beta-token");
    EXPECT_TRUE(c.testflightShowLogConsole());
    EXPECT_FALSE(c.testflightShowLogToSTDERR());
    EXPECT_TRUE(c.testflightLogOnlyOnCrash());
    EXPECT_EQ(c.appsflyerKey(), "af-key");
    EXPECT_EQ(c.appsflyerUserLoyal(), 10);
    EXPECT_EQ(c.idMasterTeam(), 7);
    EXPECT_FLOAT_EQ(c.config_velocidad_entrenamiento(), 1.5f);
    EXPECT_EQ(c.adMobInterstitialUnitId(), "ad-interstitial");
    EXPECT_EQ(c.missionTimes()["1"]["max"], 300);
    EXPECT_EQ(c.iAPPproductInformation().size(), 1u);
    EXPECT_EQ(c.optInConf(), 2);
    EXPECT_TRUE(c.config_revmob_activo());
    EXPECT_EQ(c.config_hastag(), "#tag");
    EXPECT_FALSE(c.config_cierre_definitivo());
    EXPECT_EQ(c.adColonyZoneIdEnergy(), "ac-energy");
    EXPECT_EQ(c.dictLoginResults()["ticket"], "t-1");
    EXPECT_EQ(c.maxPriority(), 2);
    EXPECT_EQ(c.minPriorityWithoutAsking(), 1);

    // The pointer is asserted first because the lines after it dereference it. An unknown id such
    // as 9 gives a null pointer.
    ASSERT_TRUE(c.getRealTeamWithId(7));
    EXPECT_EQ(c.getRealTeamWithId(7)->name(), "Siete FC");
    EXPECT_TRUE(c.getRealTeamWithId(7)->isCoorporative());
    EXPECT_EQ(c.getRealTeamWithId(9), nullptr);
    EXPECT_EQ(c.getCountryNameWithAbrv("es"), "España");
    EXPECT_EQ(c.getCountryNameWithAbrv("fr"), std::nullopt);
    EXPECT_EQ(c.getLanguageyNameWithAbrv("en"), "English");
    EXPECT_EQ(c.getLanguageyNameWithAbrv("de"), std::nullopt);
    EXPECT_EQ(c.getLeagueNameWithId(1), std::nullopt); // nothing fills the leagues
    // The clubs of the answer must reach the franchise manager too, under the same id, as it is
    // asked for teams separately.
    ASSERT_TRUE(KLFranchiseManager::sharedManager().fantasyTeamById(7));
    EXPECT_EQ(KLFranchiseManager::sharedManager().fantasyTeamById(7)->name(), "Siete FC");

    // The delegate hears after the answer has been applied completely.
    EXPECT_TRUE(delegate->told.empty());
    ASSERT_TRUE(runUntil([&] { return !delegate->told.empty(); }));
    EXPECT_EQ(delegate->told.front(), &c);
}

// The statuses surround the two that apply, 0 and 99, to pin them as single values and not as the
// ends of a range.
TEST_F(AppConfigManagerTest, OtherStatusesReadOnlyTheFirstGroup)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    config().setDelegate(delegate);
    for (int status : {-1, 1, 2, 98, 100}) {
        // Each round needs a manager that has never loaded, or values from the previous status
        // could pass for values of this one. The new manager has no delegate, so it is set again.
        base::SharedRegistry::reset<AppConfigManager>();
        config().setDelegate(delegate);
        config().appConfigDownloaded(completeConfigurationAnswer(status));
        EXPECT_FALSE(config().isLoaded()) << status;
        EXPECT_EQ(config().lang(), "es") << status;
        EXPECT_EQ(config().CDNBaseURL(), "http://cdn.test/shared/") << status;
        EXPECT_EQ(config().itunes_id(), "123456") << status;
        EXPECT_EQ(config().zendeskURL(), std::nullopt) << status;
        EXPECT_EQ(config().facebook_app_id(), std::nullopt) << status;
        EXPECT_EQ(config().dictLoginResults(), nullptr) << status;
    }
    // Reports to the delegate go through the main loop. Letting a second pass gives a wrongly
    // queued one the chance to arrive before the list is checked.
    advance(1.0);
    EXPECT_EQ(configNotifications, 0);
    EXPECT_TRUE(delegate->told.empty());
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), std::nullopt);
}

// The manager is already loaded when an answer with status 1 comes in. That must neither unload it
// nor mix new values of the second group into the old ones, and it must not send another
// notification.
TEST_F(AppConfigManagerTest, OtherStatusKeepsTheLoadedState)
{
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    Json second = completeConfigurationAnswer(1);
    second["config"]["config_idioma_por_defecto"] = "en";
    second["config"]["config_zendesk_url"] = "http://other.test";
    config().appConfigDownloaded(second);
    EXPECT_TRUE(config().isLoaded());
    EXPECT_EQ(config().lang(), "en");                    // first group: every answer
    EXPECT_EQ(config().zendeskURL(), "http://help.test"); // second group untouched
    EXPECT_EQ(configNotifications, 1);
}

// The server gets the session as one text, so the names, their order and the separators are all
// part of the expectation.
TEST_F(AppConfigManagerTest, SessionIsTheDeviceIdsInOrder)
{
    // With tracking off the advertising id is empty, but its name still has to appear in the text,
    // which is why "&adsUUID=" is directly followed by the next field.
    device::DeviceFacts::setAdvertisingTrackingEnabled(false);
    config().appConfigDownloaded(completeConfigurationAnswer(99));
    const std::string expected = "dispositivo=iphone&deviceuid=" + AppConfigManager::deviceUDID().value() +
                                 "&vendorID=" + AppConfigManager::vendorID().value() +
                                 "&llaveroUUID=" + AppConfigManager::keyChainUUID().value() + "&adsUUID=" +
                                 "&appversion=1.0&deviceversion=" + device::DeviceFacts::systemVersion();
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), expected);
}

TEST_F(AppConfigManagerTest, LoggingFollowsOnlyTheValueOne)
{
    // Unlike the switches that keep the low byte, logging is on just for the number 1, so 257
    // leaves it off. The rows run on one manager, so the step from "1" to 0 also proves that
    // logging can be switched off again.
    struct Case {
        Json value;
        bool on;
    } cases[] = {{1, true}, {"1", true}, {0, false}, {2, false}, {257, false}, {nullptr, false}};
    for (const Case& c : cases) {
        Json answer = completeConfigurationAnswer(0);
        answer["config"]["config_mostrar_log"] = c.value;
        config().appConfigDownloaded(answer);
        EXPECT_EQ(config().showLog(), c.on) << c.value;
        // The request and image managers hold a log switch of their own, and each answer has to
        // bring them in line with this one.
        EXPECT_EQ(VSMRequestManager::sharedManager().showLog(), c.on) << c.value;
        EXPECT_EQ(VSMImageManager::sharedManager()->showLog(), c.on) << c.value;
    }
}

TEST_F(AppConfigManagerTest, BadAnswersKeepTheLastGoodConfiguration)
{
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    // The first entry wraps a perfectly good answer in a list. It must not be unwrapped, although
    // a record inside the configuration may come as a list.
    const Json notAnswers[] = {Json::array({completeConfigurationAnswer(0)}), "status 0", 0, nullptr,
                               Json::array()};
    for (const Json& bad : notAnswers) {
        config().appConfigDownloaded(bad);
        EXPECT_TRUE(config().isLoaded()) << bad;
        EXPECT_EQ(config().lang(), "es") << bad;
        EXPECT_EQ(config().facebook_app_id(), "100000000000001") << bad;
        EXPECT_EQ(config().CDNBaseURL(), "http://cdn.test/shared/") << bad;
    }
    // The count still stands at the one good answer, so listeners are not told about answers that
    // were ignored.
    EXPECT_EQ(configNotifications, 1);
}

TEST_F(AppConfigManagerTest, AnswerOfTheWrongShapeReadsAsMissingValues)
{
    struct Case {
        const char* what;
        Json config;
    } cases[] = {
        {"no config", nullptr},
        {"config is text", "config"},
        {"config is a list of texts", Json::array({"a", "b"})},
        {"every value null",
         {{"config_idioma_por_defecto", nullptr},
          {"config_iad_abierto", nullptr},
          {"config_facebook_app_id", nullptr},
          {"config_testflight", nullptr},
          {"textos", nullptr}}},
        {"wrong types",
         {{"config_idioma_por_defecto", Json::array()},
          {"config_iad_abierto", "abc"},
          {"config_facebook_app_id", ""},
          {"config_testflight", "x"},
          {"textos", "texts"}}},
    };
    for (const Case& c : cases) {
        // A new manager for each row makes the absent values a result of this answer and not of an
        // earlier reset.
        base::SharedRegistry::reset<AppConfigManager>();
        Json answer = {{"status", 0}};
        // A null here means that the key is left out, so the first row tests an answer with
        // nothing but a status.
        if (!c.config.is_null())
            answer["config"] = c.config;
        config().appConfigDownloaded(answer);
        // Status 0 counts as loaded even without values.
        EXPECT_TRUE(config().isLoaded()) << c.what;
        EXPECT_EQ(config().lang(), std::nullopt) << c.what;
        EXPECT_EQ(config().adOpen(), 0) << c.what;
        EXPECT_EQ(config().facebook_app_id(), std::nullopt) << c.what;
        EXPECT_FALSE(config().testflightOpen()) << c.what;
        EXPECT_TRUE(config().serverTexts().is_null()) << c.what;
        // The collections must be empty and usable as well, so that look-ups after such an answer
        // find nothing instead of stale clubs.
        EXPECT_TRUE(config().dictCoorporativeTeams().empty()) << c.what;
    }
}

// Three ways to spoil a scrambled value: broken Base64, a number and null. Each costs just its own
// value, and the answer as a whole still loads.
TEST_F(AppConfigManagerTest, ScrambledValueThatDoesNotUnscrambleIsEmpty)
{
    Json answer = completeConfigurationAnswer(0);
    answer["config"]["config_facebook_app_id"] = "%%% not base64 %%%";
    answer["config"]["config_tapjoy_api_key"] = 12345; // a number: its text is not Base64 either
    answer["config"]["config_adcolony_appid"] = nullptr;
    testing::internal::CaptureStderr();
    config().appConfigDownloaded(answer);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(config().isLoaded());
    EXPECT_EQ(config().facebook_app_id(), std::nullopt);
    EXPECT_EQ(config().tapjoyAppID(), std::nullopt);
    EXPECT_EQ(config().adColonyAppId(), std::nullopt);
    EXPECT_EQ(config().facebook_app_secret(), "fb-secret"); // the others are unaffected
    // The log names the key, which is the one way to tell which value of a large answer was
    // spoilt, as the getter merely returns nothing.
    EXPECT_NE(logged.find("[AppConfigManager] config_facebook_app_id"), std::string::npos) << logged;
}

TEST_F(AppConfigManagerTest, SecondAnswerReplacesValuesAndKeepsTheServerBase)
{
    // The server base is set from outside and is not part of the answer, so applying answers must
    // leave it alone.
    config().setPHPBaseURL("http://game.test/");
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    config().setShouldAskUserForAllowingBackground(true);
    config().userAcceptedBackgroundDownloading();
    ASSERT_TRUE(config().userAllowsBackgroundDownloading());

    Json second = completeConfigurationAnswer(0);
    // A key that is missing from the second answer clears the value. Answers replace the
    // configuration; they are not merged into it.
    second["config"].erase("config_zendesk_url");
    second["config"]["config_max_jugadores_plantilla"] = 30;
    config().setIsLoaded(false); // the session regeneration does this before asking again
    config().appConfigDownloaded(second);
    EXPECT_EQ(config().PHPBaseURL(), "http://game.test/");
    EXPECT_EQ(config().zendeskURL(), std::nullopt);
    EXPECT_EQ(config().maxPlayersTeam(), 30);
    // The user's consent belongs to the previous answer's loading and is withdrawn with the new
    // one, so permission has to be obtained again.
    EXPECT_FALSE(config().userAllowsBackgroundDownloading());
    EXPECT_FALSE(config().shouldAskUserForAllowingBackground());
}

// Resetting works in two steps that depend on the loaded flag: before loading it does nothing, and
// even a server base set by hand survives. After loading it clears a fixed list of values, the
// server base among them.
TEST_F(AppConfigManagerTest, ResetClearsItsListOnlyWhenLoaded)
{
    config().setPHPBaseURL("http://game.test/");
    config().resetConfig(); // not loaded: nothing to clear
    EXPECT_EQ(config().PHPBaseURL(), "http://game.test/");

    config().appConfigDownloaded(completeConfigurationAnswer(0));
    std::vector<bool> seen;
    // The observer reads the flag at the moment it is told. The single false expected below means
    // that it hears of the reset once and already finds the flag cleared.
    auto observer = config().observe("isLoaded", [&](const std::string&) { seen.push_back(config().isLoaded()); });
    config().resetConfig();
    // Ending the observation here keeps later changes of the flag out of the recorded list.
    observer.reset();
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(config().PHPBaseURL(), std::nullopt);
    EXPECT_EQ(config().lang(), std::nullopt);
    EXPECT_EQ(config().CDNBaseURL(), std::nullopt);
    EXPECT_EQ(config().facebook_app_id(), std::nullopt);
    EXPECT_EQ(config().maxPlayersTeam(), 0);
    EXPECT_EQ(config().dictLoginResults(), nullptr);
    EXPECT_EQ(config().adColonyActive(), 0);
    // Values outside the list stay.
    EXPECT_EQ(config().zendeskURL(), "http://help.test");
    EXPECT_EQ(config().idMasterTeam(), 7);
    EXPECT_EQ(config().tapjoyAppID(), "tj-app");
}

TEST_F(AppConfigManagerTest, TextsReachI18nManager)
{
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    // The texts are fetched from the configuration on demand, so the answer has to be applied
    // before this call.
    I18nManager::sharedManager().loadConfig();
    EXPECT_TRUE(I18nManager::sharedManager().isLoaded());
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "d");
    EXPECT_EQ(I18nManager::sharedManager().availableLangs().size(), 2u);
}

// ---------------------------------------------------------------- device and edition

TEST_F(AppConfigManagerTest, RemoteNotificationTypes)
{
    // The types are bits: 1 for the badge, 2 for the sound and 4 for the alert, so 7 enables all
    // three. The columns are ordered badge, alert, sound, which is why type 2 shows up in the last
    // one.
    struct Case {
        unsigned types;
        const char* badge;
        const char* alert;
        const char* sound;
    } cases[] = {
        {0, "disabled", "disabled", "disabled"}, {1, "enabled", "disabled", "disabled"},
        {2, "disabled", "disabled", "enabled"},  {4, "disabled", "enabled", "disabled"},
        {7, "enabled", "enabled", "enabled"},
    };
    for (const Case& c : cases) {
        // Registering again replaces the earlier types. If the bits added up, the row for 2 would
        // still show the badge of the row before.
        device::RemoteNotifications::shared().registerForRemoteNotificationTypes(c.types);
        const Json info = AppConfigManager::remoteNotificationTypeInfo();
        EXPECT_EQ(info["pushbadge"], c.badge) << c.types;
        EXPECT_EQ(info["pushalert"], c.alert) << c.types;
        EXPECT_EQ(info["pushsound"], c.sound) << c.types;
    }
}

// The first entry of the language list decides. A list stored in the user defaults goes before the
// device's own, and "en-GB" is reported as plain "en" while "en-US" is passed on whole.
TEST_F(AppConfigManagerTest, DeviceLanguage)
{
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"es", "en"});
    EXPECT_EQ(AppConfigManager::deviceInfo()["devicelang"], "es");
    base::UserDefaults::standard().set("AppleLanguages", Json::array({"en-GB", "es"}));
    EXPECT_EQ(AppConfigManager::deviceInfo()["devicelang"], "en");
    base::UserDefaults::standard().set("AppleLanguages", Json::array({"en-US"}));
    EXPECT_EQ(AppConfigManager::deviceInfo()["devicelang"], "en-US");
}

// With tracking off the result is an empty text and not an absent value, so it can be put into the
// session text without a further check.
TEST_F(AppConfigManagerTest, AdvertisingIdOnlyWhileTrackingIsOn)
{
    device::DeviceFacts::setAdvertisingTrackingEnabled(false);
    EXPECT_EQ(AppConfigManager::ASIdentifier(), "");
    device::DeviceFacts::setAdvertisingTrackingEnabled(true);
    EXPECT_EQ(AppConfigManager::ASIdentifier(), device::DeviceFacts::advertisingIdentifier());
    EXPECT_FALSE(AppConfigManager::ASIdentifier().empty());
}

TEST_F(AppConfigManagerTest, EditionPlist)
{
    EXPECT_EQ(AppConfigManager::returnValueFromKey("url_game"), "127.0.0.1:8080"); // the shipped resource
    EXPECT_FALSE(AppConfigManager::isBoxLicence());
    // The licence number 10000 is the first that counts as a box licence, and 9999 the last that
    // does not.
    useEdition(10000);
    EXPECT_TRUE(AppConfigManager::isBoxLicence());
    useEdition(9999);
    EXPECT_FALSE(AppConfigManager::isBoxLicence());
    EXPECT_EQ(AppConfigManager::returnValueFromKey("licencia"), 9999);
    // A key the edition lacks reads as null, so callers have to test for it before they use the
    // value as a text or number.
    EXPECT_EQ(AppConfigManager::returnValueFromKey("falta"), nullptr);
}

// An override wins over the shipped value for its key alone. Setting it to null lifts that one,
// and resetting the shared objects lifts those that are left, here the licence number.
TEST_F(AppConfigManagerTest, CommandLineValuesStandInForThePlistsUntilCleared)
{
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    AppConfigManager::setResourcePlistOverride("url_game", "127.0.0.1:9");
    EXPECT_TRUE(AppConfigManager::isBoxLicence());
    EXPECT_EQ(AppConfigManager::returnValueFromKey("url_game"), "127.0.0.1:9");
    AppConfigManager::setResourcePlistOverride("url_game", nullptr);
    EXPECT_EQ(AppConfigManager::returnValueFromKey("url_game"), "127.0.0.1:8080");
    resetSharedObjects();
    EXPECT_FALSE(AppConfigManager::isBoxLicence());
}

// ---------------------------------------------------------------- look-ups and links

TEST_F(AppConfigManagerTest, LanguageWarning)
{
    // The supported languages come from the answer, so it is applied first. "es" is among them and
    // "fr" is not.
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    EXPECT_FALSE(config().shouldAlertSupportLanguage("es"));
    EXPECT_TRUE(config().shouldAlertSupportLanguage("fr"));
    // Once the warning is marked as shown in the user defaults, it stays away even for an
    // unsupported language.
    base::UserDefaults::standard().setBool(true, "LANGUAGE_SUPPORT_WARNING_SHOWED");
    EXPECT_FALSE(config().shouldAlertSupportLanguage("fr"));
}

// Only a user with no linked account is warned, once.
TEST_F(AppConfigManagerTest, SaveGameWarning)
{
    KLConnectManager& linked = KLConnectManager::sharedManager();
    EXPECT_TRUE(config().shouldAlertSaveGameSafely());
    linked.setFacabookData({{"id_fb", "555"}, {"name", "Ana"}});
    EXPECT_FALSE(config().shouldAlertSaveGameSafely()) << "linked to the social network";
    // Null data unlinks the first account, so that the next check depends on the second account
    // alone.
    linked.setFacabookData(nullptr);
    linked.setVsmData({{"id_vsm", 7}, {"nick", "mk"}});
    EXPECT_FALSE(config().shouldAlertSaveGameSafely()) << "linked to the maker account";
    linked.setVsmData(nullptr);
    EXPECT_TRUE(config().shouldAlertSaveGameSafely());
    base::UserDefaults::standard().setBool(true, "SAVE_GAME_SAFELY_SHOWED");
    EXPECT_FALSE(config().shouldAlertSaveGameSafely());
}

// The stand-in device is a system of its own, not the host machine: the
// server hears its version, and it takes the branches of systems from 7.0 on.
TEST_F(AppConfigManagerTest, TheStandInDeviceReportsItsOwnSystemVersion)
{
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
    EXPECT_EQ(AppConfigManager::deviceInfo()["deviceversion"], device::Device::kDefaultSystemVersion);
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    // The link has the form used from system 7.0 on, which shows that the default version is
    // compared as a new system and not just reported.
    EXPECT_EQ(config().appStoreLink(), "itms-apps://itunes.apple.com/app/id123456");

    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "iOS", "6.1", "iPhone"));
    EXPECT_EQ(AppConfigManager::deviceInfo()["deviceversion"], "6.1");
}

TEST_F(AppConfigManagerTest, StoreLink)
{
    struct Case {
        // A ready-made link from the answer wins on any system. Otherwise the form depends on the
        // version, and 10.3 has to count as newer than 7.0 although it sorts before it as text.
        const char* ready;
        const char* os;
        std::string link;
    } cases[] = {
        {"", "6.1", "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=123456"},
        {"", "7.0", "itms-apps://itunes.apple.com/app/id123456"},
        {"", "10.3", "itms-apps://itunes.apple.com/app/id123456"},
        {"http://store.test/kolvane", "6.1", "http://store.test/kolvane"},
    };
    for (const Case& c : cases) {
        Json answer = completeConfigurationAnswer(0);
        answer["config"]["config_url_itunes"] = c.ready;
        config().appConfigDownloaded(answer);
        // The device is changed after the answer has been applied, so the link must be worked out
        // when it is asked for and not stored beforehand.
        device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone, "iOS", c.os, "iPhone"));
        EXPECT_EQ(config().appStoreLink(), c.link) << c.os;
    }
    // The last row left its ready-made link in the configuration, and that is the one expected to
    // be opened.
    config().goToAppStore();
    EXPECT_EQ(ui::Application::shared().openedExternalURLs().back(), "http://store.test/kolvane");
}

// ---------------------------------------------------------------- background images

TEST_F(AppConfigManagerTest, BackgroundDownloadPermission)
{
    using Connection = InternetConnection;
    auto reachability = FixedInternetReachability::install(Connection::Cellular);
    std::atomic<Connection>& connection = reachability->connection;
    config().appConfigDownloaded(completeConfigurationAnswer(0)); // without asking up to priority 1

    // A priority up to the limit of 1 needs no permission, even on a cellular connection, and
    // negative ones fall under the same rule.
    EXPECT_TRUE(config().shouldStartDownloadingChanges({}, 1));
    EXPECT_TRUE(config().shouldStartDownloadingChanges({}, -3));
    EXPECT_FALSE(config().shouldAskUserForAllowingBackground());

    EXPECT_FALSE(config().shouldStartDownloadingChanges({}, 2)); // cellular: ask
    EXPECT_TRUE(config().shouldAskUserForAllowingBackground());

    connection = Connection::None;
    // The flag is still set from the cellular attempt, so it is cleared to show that without a
    // connection the user is not asked.
    config().setShouldAskUserForAllowingBackground(false);
    EXPECT_FALSE(config().shouldStartDownloadingChanges({}, 2));
    EXPECT_FALSE(config().shouldAskUserForAllowingBackground());

    connection = Connection::WiFi;
    // Wi-Fi grants the permission and also records it. That record is what lets the cellular call
    // below through, even with priority 5, far above the limit.
    EXPECT_TRUE(config().shouldStartDownloadingChanges({}, 2));
    EXPECT_TRUE(config().userAllowsBackgroundDownloading());
    connection = Connection::Cellular; // once allowed, no more asking
    EXPECT_TRUE(config().shouldStartDownloadingChanges({}, 5));
}

TEST_F(AppConfigManagerTest, AcceptedDownloadsCheckOneSecondLater)
{
    auto downloader = std::make_shared<RecordingDownloader>();
    // The recording downloader has to be in place before the user accepts, because the check goes
    // to the shared downloader.
    VSMBackgroundImageDownloader::setSharedManager(downloader);
    config().appConfigDownloaded(completeConfigurationAnswer(0));
    config().setShouldAskUserForAllowingBackground(true);

    config().userAcceptedBackgroundDownloading();
    EXPECT_FALSE(config().shouldAskUserForAllowingBackground());
    EXPECT_TRUE(config().userAllowsBackgroundDownloading());
    // The check is delayed by one second. After 0.9 it must not have happened yet, and after 0.9 +
    // 0.2 = 1.1 exactly one must have arrived.
    advance(0.9);
    EXPECT_TRUE(downloader->checks.empty());
    advance(0.2);
    ASSERT_EQ(downloader->checks.size(), 1u);
    // The manager passes itself as the delegate, so the downloader's questions about permission
    // and base address come back to it.
    EXPECT_EQ(downloader->checks.front().lock().get(), &config());
    EXPECT_EQ(config().backgroundImageCDNBaseURL(), "http://cdn.test/shared/");
}

} // namespace
