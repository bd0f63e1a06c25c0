// The configuration request over loopback: the request manager runs it on a
// worker thread and hands the answer to the main thread.
#include "platform/base/Shared.h"
#include "tests/Managers/AppConfigTestSupport.h"

#include "Managers/KLBackgroundImageDownloader.h"
#include "tests/support/RecordingManagerStatusPolicy.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Adds a loopback server to the base fixture and points the request manager at it, so the tests
// can check what arrived on the other side. gtest builds the fixture object, and server_ with it,
// before SetUp() runs and destroys it after TearDown(), so the server outlasts both.
class AppConfigManagerThreadsTest : public AppConfigTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the shared objects, so it comes first; a base URL set before it
        // could be lost with the old request manager.
        AppConfigTest::SetUp();
        VSMRequestManager::sharedManager().setURLBase(server_.baseUrl());
        VSMRequestManagerTestPeer::setLogHandler([](const std::string&) {});
    }

    standin::StandInServer& server() { return server_.server(); }

    // Sends the request and turns the main loop until its answer was handled.
    bool loadAndWait()
    {
        // Counted before the load, so that requests from an earlier call don't end the wait: a
        // second call in one test starts at 1 and waits for 2. The count rises while the answer
        // may still be on its way, so the pending count has to be back at zero as well.
        const std::size_t before = server().requestsFor(AppConfigManager::kScriptName).size();
        config().loadConfig();
        return runUntil([&] {
            return server().requestsFor(AppConfigManager::kScriptName).size() > before &&
                   VSMRequestManagerTestPeer::pendingRequestCount() == 0;
        });
    }

private:
    TestServer server_;
};

TEST_F(AppConfigManagerThreadsTest, RequestCarriesTheDeviceAndEdition)
{
    // The preferred language has a region, while devicelang below expects the language part alone:
    // en-GB goes out as en.
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"en-GB"});
    device::DeviceFacts::setAdvertisingTrackingEnabled(true);
    ASSERT_TRUE(loadAndWait());
    const auto request = server().requestsFor(AppConfigManager::kScriptName).front();
    EXPECT_EQ(request.method, "POST");
    // The entries stand in the order expected in the body, because the loop compares positions as
    // well as values. This is the order of a first request; SessionGoesWithTheNextRequest checks
    // how a later one begins.
    const std::pair<std::string, std::string> expected[] = {
        {"deviceuid", AppConfigManager::deviceUDID().value()},
        {"vendorID", AppConfigManager::vendorID().value()},
        {"llaveroUUID", AppConfigManager::keyChainUUID().value()},
        {"adsUUID", device::DeviceFacts::advertisingIdentifier()},
        {"devicelang", "en"},
        {"deviceversion", device::DeviceFacts::systemVersion()},
        {"appexecutable", "kolvane"},
        {"appversion", "1.0"},
        {"updatesImagenes", ""}, // nothing stored yet
        {"lic", "1"},
        {"dispositivo", "iphone"},
    };
    std::size_t lastAt = 0;
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(request.form.count(key), 1u) << key;
        EXPECT_EQ(request.field(key), value) << key;
        // In this order in the body.
        const std::size_t at = request.body.find(key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GE(at, lastAt) << key;
        lastAt = at;
    }
    // With each expected key found exactly once, an equal size means that no further field was
    // sent.
    EXPECT_EQ(request.form.size(), std::size(expected));
}

TEST_F(AppConfigManagerThreadsTest, PadSaysSo)
{
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    ASSERT_TRUE(loadAndWait());
    EXPECT_EQ(server().requestsFor(AppConfigManager::kScriptName).front().field("dispositivo"), "ipad");
}

TEST_F(AppConfigManagerThreadsTest, AppliedOnlyWithStatusZeroOrNinetyNine)
{
    struct Case {
        int status;
        bool applied;
    } cases[] = {{0, true}, {99, true}, {1, false}, {-1, false}, {-5, false}, {-7, false}, {100, false}};
    for (const Case& c : cases) {
        // Each round starts from a new manager, no session and a zero count. Otherwise what status
        // 99 left behind would still be there for status 1, which must leave the manager unloaded.
        base::SharedRegistry::reset<AppConfigManager>();
        VSMRequestManager::sharedManager().setSession(std::nullopt);
        configNotifications = 0;
        server().enqueue(AppConfigManager::kScriptName, Answer::json(completeConfigurationAnswer(c.status)));
        ASSERT_TRUE(loadAndWait()) << c.status;
        EXPECT_EQ(config().isLoaded(), c.applied) << c.status;
        EXPECT_EQ(configNotifications, c.applied ? 1 : 0) << c.status;
        // The answer's login part is the same in each case, with its own status 0, so the outer
        // status alone decides whether a session is taken from it.
        EXPECT_EQ(VSMRequestManager::sharedManager().strSession().has_value(), c.applied) << c.status;
        EXPECT_EQ(config().facebook_app_id().has_value(), c.applied) << c.status;
        EXPECT_EQ(config().lang(), "es") << c.status; // read from every answer
        EXPECT_EQ(config().CDNBaseURL(), "http://cdn.test/shared/") << c.status;
    }
}

TEST_F(AppConfigManagerThreadsTest, SessionGoesWithTheNextRequest)
{
    server().enqueue(AppConfigManager::kScriptName, Answer::json(completeConfigurationAnswer(0)));
    ASSERT_TRUE(loadAndWait());
    ASSERT_TRUE(loadAndWait()); // the served fixture this time
    const auto second = server().requestsFor(AppConfigManager::kScriptName).back();
    // rfind() from position 0 can match only at the start, so this is a prefix check. Here
    // dispositivo leads the body, whereas in a first request it comes last.
    EXPECT_EQ(second.body.rfind("dispositivo=iphone&deviceuid=", 0), 0u) << second.body;
    EXPECT_EQ(second.field("llaveroUUID"), AppConfigManager::keyChainUUID().value());
}

TEST_F(AppConfigManagerThreadsTest, ServedFixtureGivesEveryValue)
{
    ASSERT_TRUE(loadAndWait());
    AppConfigManager& c = config();
    ASSERT_TRUE(c.isLoaded());
    const std::string cdn = server().baseUrl() + "cdn/";
    EXPECT_EQ(c.CDNBaseURL(), cdn);
    EXPECT_EQ(AppConfigManager::CDNBaseURLWithImageName("placeholder.png"), cdn + "mobile.placeholder.png");
    // Every scrambled value unscrambles with the program's own key.
    const std::pair<std::optional<std::string>, const char*> scrambled[] = {
        {c.stats_key(), "local-stats-key"},
        {c.facebook_app_id(), "100000000000001"},
        {c.facebook_app_secret(), "local-facebook-secret"},
        {c.facebook_app_key(), "local-facebook-key"},
        {c.tapjoyAppID(), "local-tapjoy-app"},
        {c.tapjoySecretKey(), "local-tapjoy-secret"},
        {c.chartboostAppId(), "local-chartboost-app"},
        {c.chartboostAppSignature(), "local-chartboost-signature"},
        {c.gameAnalyticsKey(), "local-analytics-key"},
        {c.gameAnalyticsSecret(), "local-analytics-secret"},
        {c.testflightToken(), "local-beta-token"},
        {c.appsflyerKey(), "local-attribution-key"},
        {c.adMobMediationNetworkKey(), "ca-app-pub-0000000000000000/0000000001"},
        {c.adMobInterstitialUnitId(), "ca-app-pub-0000000000000000/0000000002"},
        {c.config_revmob_apikey(), "local-second-banner"},
        {c.adColonyAppId(), "local-video-app"},
        {c.adColonyZoneId(), "local-video-zone"},
        {c.adColonyZoneIdEnergy(), "local-video-energy"},
    };
    // An empty optional never equals a text, so a missing value fails here just as a wrongly
    // unscrambled one does.
    for (const auto& [value, plain] : scrambled)
        EXPECT_EQ(value, plain);
    EXPECT_EQ(c.maxPlayersTeam(), 25);
    EXPECT_EQ(c.getRealTeamWithId(1)->name(), "Kolvane FC");
    EXPECT_FALSE(KLFranchiseManager::sharedManager().initialRealClubs().empty());
    EXPECT_FALSE(c.iAPPproductInformation().empty());
    EXPECT_TRUE(c.dictLoginResults().is_object());
    EXPECT_FALSE(c.shouldAlertSupportLanguage("es"));
    I18nManager::sharedManager().loadConfig();
    EXPECT_EQ(I18nManager::getTextWithSection("comun", "p_dia"), "d");
}

TEST_F(AppConfigManagerThreadsTest, NoAnswerLeavesItUnloaded)
{
    server().enqueue(AppConfigManager::kScriptName, Answer::dropConnection());
    // The server counts the request even though it drops the connection, so the wait still ends
    // with true.
    ASSERT_TRUE(loadAndWait());
    advance(1.0);
    EXPECT_FALSE(config().isLoaded());
    EXPECT_EQ(configNotifications, 0);
    // An answer with a refused status still gives a language, as the status test shows; here no
    // answer came, so there is none.
    EXPECT_EQ(config().lang(), std::nullopt);
}

TEST_F(AppConfigManagerThreadsTest, ImageChangeRequestOfTheEdition)
{
    // The form is compared as a whole, so a field that a case leaves out must not be sent. Licence
    // 1 sends neither no_alta nor lic; licence 10000 sends no_alta, and adds lic only while no
    // club is known, so club 31 drops it.
    struct Case {
        int licence;
        int franchise; // 0: no club known yet
        device::UserInterfaceIdiom idiom;
        std::map<std::string, std::string> form;
    } cases[] = {
        {1, 0, device::UserInterfaceIdiom::Phone, {{"updatesImagenes", ""}, {"prefijoImagenes", "mobile."}}},
        {10000, 0, device::UserInterfaceIdiom::Pad,
         {{"updatesImagenes", ""}, {"no_alta", "1"}, {"lic", "10000"}, {"prefijoImagenes", "ipad."}}},
        {10000, 31, device::UserInterfaceIdiom::Phone,
         {{"updatesImagenes", ""}, {"no_alta", "1"}, {"prefijoImagenes", "mobile."}}},
    };
    auto policy = RecordingManagerStatusPolicy::install();
    for (const Case& c : cases) {
        useEdition(c.licence);
        device::Device::setCurrent(device::Device(c.idiom));
        device::Screen::setMain(c.idiom == device::UserInterfaceIdiom::Pad ? device::Screen::pad(1.0)
                                                                           : device::Screen::phone());
        // A new manager has no club, which is what a franchise of 0 stands for; only other values
        // are set.
        base::SharedRegistry::reset<KLFranchiseManager>();
        if (c.franchise)
            KLFranchiseManager::sharedManager().setIdFranchise(c.franchise);
        // Drops the previous case's requests, since the wait below wants exactly one.
        server().clearRequests();
        KLBackgroundImageDownloader::sharedManager()->checkForChanges(config().weak_from_this());
        ASSERT_TRUE(runUntil([&] {
            return server().requestCount() == 1 && VSMRequestManagerTestPeer::pendingRequestCount() == 0;
        }));
        const auto request = server().requests().front();
        EXPECT_EQ(request.script, "listado_imagenes_background");
        EXPECT_EQ(request.form, c.form) << c.licence << "/" << c.franchise;
    }
    // One entry per case, because the policy was installed once, before the loop.
    EXPECT_EQ(policy->noSpinner, std::vector<std::string>(std::size(cases), "listado_imagenes_background"));
}

} // namespace
