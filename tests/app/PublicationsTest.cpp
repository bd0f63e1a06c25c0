// Prepared publications end to end: the stand-in server's answers bring
// them through the status policy, a share button posts one through the
// social-network kit and the user sees the outcome, with the application's
// wiring installed.
#include "Libraries/VSMRequestManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "screens/framework/LoadingOverlay.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;
using services::LocalSocialNetworkKit;

// Joins the request manager, the publication store and a local social kit, so a test can follow a
// publication from the server's answer to the message the user reads.
class PublicationsTest : public LoadingScreenTest {
protected:
    void SetUp() override
    {
        LoadingScreenTest::SetUp();
        // The wiring comes first; the settings after it then replace whatever it put in place.
        installCoreWiring();
        VSMRequestManager::sharedManager().setURLBase(server_.baseUrl());
        VSMRequestManagerTestPeer::setLogHandler([](const std::string&) {});
        VSMRequestManager::sharedManager().setErrorHandler(KLRequestHandler::sharedHandler());
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setIsLoaded(true);
        // The picture address of a post is built on this base, which the first test checks.
        config.setCDNBaseURL(server_.server().cdnBaseUrl());
        config.setFacebook_app_id(std::string("app-7"));
        config.setFacebook_app_link(server_.baseUrl() + "web/app_link");
        // The two outcome texts are given here so that the tests can recognise a success or a
        // failure by the message shown.
        I18nManager::sharedManager().textsDownloaded(
            {{"publicaciones", {{"publica_ok", "Posted on your wall"}, {"publica_ko", "Could not post"}}}}, Json::array());
        // Installed after the wiring, so the kit that receives the posts is the one whose recorder
        // the tests read.
        base::Installed<services::SocialNetworkKit>::replace(kit);
        // With this variant the answer to "escritorio" carries two publications, of types 3 and 4.
        ASSERT_TRUE(server().setFixtureVariant("publications"));
    }

    standin::StandInServer& server() { return server_.server(); }
    static KLFacebookManager& publications() { return KLFacebookManager::sharedManager(); }

    // A request with the default status handling, as the home screen sends
    // its own, run until its answer was handled.
    void requestWithDefaultHandling(const std::string& script)
    {
        // Counted beforehand because a test may send the same script several times, as the table
        // of answer shapes does.
        const std::size_t before = server().requestsFor(script).size();
        bool answered = false;
        VSMRequestManager::sharedManager().requestToPHPNameWithArgs(script, std::nullopt, true,
                                                                    [&answered](const Json&) { answered = true; });
        // The main queue has to be turned while waiting, since the answer is handled there. The
        // wait ends when the server has the new request and nothing is pending.
        ASSERT_TRUE(runUntil([&] {
            advance(0);
            return server().requestsFor(script).size() > before && VSMRequestManagerTestPeer::pendingRequestCount() == 0;
        }));
        settle();
    }

    // Lets the kit's completions and the spinner's hiding run.
    void settle()
    {
        // Several turns, because a completion that runs in one turn may queue work for the next.
        // No time passes, so animations stay where they are.
        for (int i = 0; i < 5; ++i)
            advance(0);
    }

    bool spinnerShowing() const
    {
        // The overlay may not exist yet, and that counts as not showing.
        const auto& spinner = KLRequestHandler::sharedHandler()->loadingOverlay();
        return spinner && spinner->isShowing();
    }

    std::vector<int> storedTypes() const
    {
        std::vector<int> types;
        for (const auto& publication : publications().arrayPublications())
            types.push_back(publication.type());
        return types;
    }

    TestServer server_;
    // A new kit for each test, so its recorder starts empty and its counts belong to that test
    // alone.
    std::shared_ptr<LocalSocialNetworkKit> kit = std::make_shared<LocalSocialNetworkKit>();
};

TEST_F(PublicationsTest, TheHomeAnswersPublicationsArePostedFromAShareAndTheUserHearsHowItWent)
{
    requestWithDefaultHandling("escritorio");
    ASSERT_EQ(storedTypes(), (std::vector<int>{3, 4}));

    // The share needs an account's data; it is set after the answer, so the publications are
    // stored before any account is known.
    KLConnectManager::sharedManager().setFacabookData({{"id_fb", "100000000000777"}, {"name", "Local Manager"}});
    publications().shareInFacebookWithType(KLFacebookManager::kTypeLevelUp);
    // Read before settle, while the post is still under way.
    EXPECT_TRUE(spinnerShowing());
    settle();
    const auto posts = kit->recorder().callsNamed("startGraphRequest");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].arguments["graphPath"], "feed");
    // The parameters are an ordered list of name and value pairs, so this check also fixes the
    // picture's place as the fourth.
    EXPECT_EQ(posts[0].arguments["parameters"][3],
              Json::array({"picture", server().cdnBaseUrl() + "publicacion_nivel.png"}));
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Posted on your wall"});
    // The spinner needs time to fade, so turning the queue is not enough here.
    advance(1.0);
    EXPECT_FALSE(spinnerShowing()) << "the spinner ends with the post";

    // A refused post says so, and the spinner still ends.
    LocalSocialNetworkKit::storeSetting(LocalSocialNetworkKit::Session::Failing);
    publications().shareInFacebookWithType(KLFacebookManager::kTypeMatchResult);
    settle();
    advance(1.0);
    // The first message was never closed, so both are on screen, in the order they came.
    EXPECT_EQ(shownMessages(), (std::vector<std::string>{"Posted on your wall", "Could not post"}));
    EXPECT_FALSE(spinnerShowing());
}

// One value of "publicar" and the types that must be stored after it, in order.
struct AnswerCase {
    const char* name;
    Json publicar;
    std::vector<int> types;
};

// Whatever shape "publicar" has, the answer is handled and only records
// become publications.
TEST_F(PublicationsTest, AnswersOfEveryShapeKeepOnlyRecords)
{
    // The last row sends types 4, 3 and 4 again: one publication is kept for each type, giving {3,
    // 4}. It has to stay last, because the check after the loop reads what it leaves behind.
    const std::vector<AnswerCase> cases = {
        {"one record", {{"tipo", 3}, {"titulo", "Level 4"}}, {3}},
        {"null", nullptr, {}},
        {"a text", "publish this", {}},
        {"a list of texts and numbers", Json::array({"a", 4, nullptr}), {}},
        {"two of a type and another", Json::array({{{"tipo", 4}}, {{"tipo", 3}}, {{"tipo", 4}, {"titulo", "later"}}}), {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Publications outlive an answer that brings none, so without this the "null" row would
        // still find the record of the row before.
        publications().removeAllPublications();
        server().enqueue("usuario_refresh", Answer::json({{"status", 0}, {"publicar", c.publicar}}));
        requestWithDefaultHandling("usuario_refresh");
        EXPECT_EQ(storedTypes(), c.types);
    }
    // Of the two records of type 4, the one that came later, with the title, is the one kept.
    EXPECT_EQ(publications().arrayPublications().back().title(), "later");
}

TEST_F(PublicationsTest, ALogoutKeepsThemUntilAnAnswerBringsOthers)
{
    requestWithDefaultHandling("escritorio");
    ASSERT_EQ(storedTypes().size(), 2u);
    KLConnectManager::sharedManager().setFacabookData({{"id_fb", "100000000000777"}, {"name", "Local Manager"}});
    // Gives the logout a user to end.
    UserManager::sharedManager().setUserId(std::string("1"));

    server().enqueue("usuario_logout", Answer::json({{"status", 0}}));
    UserManager::sharedManager().doLogout();
    ASSERT_TRUE(runUntil([&] {
        advance(0);
        return !server().requestsFor("usuario_logout").empty() && VSMRequestManagerTestPeer::pendingRequestCount() == 0;
    }));
    settle();
    // The logout answer has no "publicar", so both publications are still there.
    EXPECT_EQ(storedTypes().size(), 2u);

    // Another account connects, and a publication stored before the logout can still be shared
    // from it.
    KLConnectManager::sharedManager().setFacabookData({{"id_fb", "200"}, {"name", "Next"}});
    publications().shareInFacebookWithType(KLFacebookManager::kTypeLevelUp);
    settle();
    EXPECT_EQ(kit->recorder().countOf("startGraphRequest"), 1u);
}

} // namespace
