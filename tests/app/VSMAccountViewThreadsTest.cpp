// The maker's account page in both of its modes, against the stand-in
// server's maker site over loopback: the web view loads on a worker, the
// account header comes back to the main thread.
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/VSMAccountView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/net/CookieStore.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using standin::Answer;

// Keeps the results of logins in the order they come, so that a test can count them; logouts are
// of no interest here and are dropped.
class RecordingLogins : public UserManagerDelegate {
public:
    void userManagerDidSuccessLoginWithResults(UserManager&, const Json& r) override { logins.push_back(r); }
    void userManagerDidFailLoginWithResults(UserManager&, const Json& r) override { failedLogins.push_back(r); }
    void userManagerDidSuccessLogoutWithResults(UserManager&, const Json&) override {}
    void userManagerDidFailLogoutWithResults(UserManager&, const Json&) override {}
    std::vector<Json> logins, failedLogins;
};

class VSMAccountViewThreadsTest : public LoadingScreenTest {
protected:
    void SetUp() override
    {
        LoadingScreenTest::SetUp();
        // The addresses and the language are set after the wiring, so that the values of this test
        // are the ones in force.
        installCoreWiring();
        VSMRequestManager::sharedManager().setURLBase(server_.baseUrl());
        VSMRequestManagerTestPeer::setLogHandler([](const std::string&) {});
        VSMRequestManager::sharedManager().setErrorHandler(KLRequestHandler::sharedHandler());
        AppConfigManager::sharedManager().setPHPBaseURL(server_.baseUrl());
        // The base address ends in a slash, as paths are appended to it directly here and in the
        // tests.
        AppConfigManager::sharedManager().setURL_VSMAccount(server_.baseUrl() + "cuenta/");
        AppConfigManager::sharedManager().setLang("es");
        UserManager::sharedManager().setDelegate(outcomes);
    }

    standin::StandInServer& server() { return server_.server(); }
    static KLConnectManager& connect() { return KLConnectManager::sharedManager(); }

    // A player is logged in: the page links the account.
    std::shared_ptr<VSMAccountView> openToLink()
    {
        // Set before the page is made: with a user logged in, closing the page is not a failed
        // login.
        UserManager::sharedManager().setUserId("501");
        auto page = VSMAccountView::make();
        page->show();
        return page;
    }

    // The front page has loaded; the player follows its log-in link.
    void followLogin(VSMAccountView& page)
    {
        // Waits for the front page first; otherwise its load could be taken for that of the log-in
        // link below. An ASSERT that fails in this helper leaves only the helper: the calling test
        // is marked as failed but goes on.
        ASSERT_TRUE(runUntil([&] { return !page.webView()->isLoading(); }));
        page.webView()->loadRequest(ui::WebRequest::get(server_.baseUrl() + "cuenta/entrar"));
        // advance(0) does not move the clock; it gives work handed back to the main thread a
        // chance to run. Both conditions are needed, because the account header can be handled
        // before the page that carries it has finished loading.
        ASSERT_TRUE(runUntil([&] {
            advance(0);
            return page.loginDone() && !page.webView()->isLoading();
        }));
    }

    // Every request the request manager sent has been answered and handled.
    bool settled()
    {
        // True at once when nothing is pending, so it is called after the step that sends the
        // request, never before.
        return runUntil([&] {
            advance(0);
            return VSMRequestManagerTestPeer::pendingRequestCount() == 0;
        });
    }

    // Built with the fixture, before SetUp runs, so its address is known when the managers are
    // pointed at it.
    TestServer server_;
    std::shared_ptr<RecordingLogins> outcomes = std::make_shared<RecordingLogins>();
};

TEST_F(VSMAccountViewThreadsTest, TheFrontPageIsAskedForWithTheLanguageAndTheLinkedAccount)
{
    // A linkedId of 0 means no account: the manager is then given a null Json, and the body must
    // leave out identificador instead of sending it as 0.
    const struct {
        int linkedId;
        const char* body;
    } cases[] = {
        {0, "&seccion=portada&idioma=es"},
        {12, "&seccion=portada&idioma=es&identificador=12"},
    };
    for (const auto& c : cases) {
        // Forgets the round before, so that front() below is this page's first request.
        server().makerSite().reset();
        connect().setVsmData(c.linkedId ? Json{{"id_vsm", c.linkedId}, {"nick", "mk"}} : Json());
        auto page = openToLink();
        // The page loads on a worker, so the request is awaited at the server and not read
        // straight after show().
        ASSERT_TRUE(runUntil([&] { return !server().makerSite().requests().empty(); }));
        const auto front = server().makerSite().requests().front();
        EXPECT_EQ(front.method, "POST");
        EXPECT_EQ(front.body, c.body);
        EXPECT_EQ(front.header("Content-Type"), "application/x-www-form-urlencoded charset=utf-8");
        ASSERT_TRUE(runUntil([&] { return !page->webView()->isLoading(); }));
        page->hide();
        // Lets the page close before the next round opens another.
        advance(1);
    }
}

TEST_F(VSMAccountViewThreadsTest, TheSpinnerTurnsUntilThePageHasLoadedAndThePageZoomsIn)
{
    auto page = openToLink();
    ASSERT_TRUE(page->activityIndicator());
    EXPECT_TRUE(page->activityIndicator()->isAnimating()) << "asked for at once, before it shows";
    ASSERT_TRUE(runUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_FALSE(page->activityIndicator()->isAnimating());
    advance(1);
    // Read a second after the load, since the zoom need not be complete when loading ends.
    EXPECT_DOUBLE_EQ(page->webView()->scrollView()->zoomScale(), 1.5);
    EXPECT_FALSE(page->webView()->text().empty());
}

TEST_F(VSMAccountViewThreadsTest, LinkModeSendsTheAccountUnlessOneIsLinkedAndStoresItEitherWay)
{
    // The id 31 differs from the 7 linked beforehand, so the stored id tells whether the new
    // account replaced the old one.
    const Json account{{"status", 0}, {"id_vsm", 31}, {"nick", "mk"}, {"validado", 1}, {"escudos", 10}};
    for (const bool alreadyLinked : {false, true}) {
        SCOPED_TRACE(alreadyLinked ? "already linked" : "not linked");
        // The server is the same for both rounds; without this, the first round's link request
        // would be found in the second.
        server().clearRequests();
        connect().setVsmData(alreadyLinked ? Json{{"id_vsm", 7}, {"nick", "old"}} : Json());
        server().makerSite().setAccount(account);
        // Queued in both rounds, though with an account already linked nothing asks for it; the
        // end of the loop clears what is left.
        server().enqueue("mi_cuenta", "conectar", Answer::json({{"status", 0}}));
        // Put in the store so that the later check for an empty store has something to prove: the
        // session must not outlive the page.
        net::CookieStore::shared().setCookieFromHeader("session=abc; Path=/", server_.baseUrl());
        auto page = openToLink();
        followLogin(*page);
        // The link request goes out only after the header has been handled, so its answer is
        // awaited before anything is counted.
        ASSERT_TRUE(settled());

        const auto links = server().requestsFor("mi_cuenta");
        if (alreadyLinked) {
            EXPECT_TRUE(links.empty());
        } else {
            ASSERT_EQ(links.size(), 1u);
            EXPECT_EQ(links[0].field("op"), "conectar");
            EXPECT_EQ(links[0].field("tipo"), "3");
            // datos carries the whole account as JSON text; it is parsed before comparing, so
            // spacing plays no part.
            EXPECT_EQ(Json::parse(links[0].field("datos")), account);
        }
        EXPECT_TRUE(server().requestsFor("usuario_login").empty());
        // Holds in both rounds: with nothing linked the account is sent and stored, and with 7
        // linked it is only stored, over the old one.
        EXPECT_EQ(connect().userVSMId(), 31);
        EXPECT_EQ(connect().nameVSM(), "mk");
        EXPECT_TRUE(net::CookieStore::shared().cookies().empty());
        EXPECT_TRUE(outcomes->failedLogins.empty());
        advance(1);
        // The test never calls hide(): the account header alone closes the page, and the second
        // allows for the closing.
        EXPECT_FALSE(page->superview()) << "the page closes by itself";
        server().clearQueuedAnswers();
    }
}

TEST_F(VSMAccountViewThreadsTest, ANonZeroStatusShowsThePrizeWithThatStatusAsTheMessageType)
{
    // Status 0 shows nothing. 99 and 1 both show the prize, and the status itself becomes the
    // overlay's type.
    const struct {
        int status;
        bool message;
    } cases[] = {{0, false}, {99, true}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // With an account already linked the page sends no link request, so no answer has to be
        // queued for one.
        connect().setVsmData(Json{{"id_vsm", 7}, {"nick", "mk"}});
        server().makerSite().setAccount(
            {{"status", c.status}, {"premio", "+10 shields"}, {"id_vsm", 7}, {"nick", "mk"}});
        auto page = openToLink();
        followLogin(*page);
        advance(0);
        // Only a message still showing counts; one that is closing may remain among the window's
        // subviews.
        std::shared_ptr<ErrorMessageOverlay> shown;
        for (const auto& view : window->subviews())
            if (auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(view); message && message->isShowing())
                shown = message;
        ASSERT_EQ(shown != nullptr, c.message);
        if (shown) {
            EXPECT_EQ(shown->type(), c.status);
            EXPECT_EQ(shown->txtView()->text(), "+10 shields");
            // Closed here so that the next round cannot find this message and take it for its own.
            shown->hide();
        }
        advance(1);
    }
}

TEST_F(VSMAccountViewThreadsTest, OnlyTheFirstResponseWithTheHeaderCounts)
{
    // The log-in link answers a redirect to the welcome page, and both
    // responses carry the account.
    server().makerSite().setHeaderOnRedirect(true);
    server().makerSite().setAccount({{"status", 0}, {"id_vsm", 31}, {"nick", "mk"}});
    server().enqueue("mi_cuenta", "conectar", Answer::json({{"status", 0}}));
    auto page = openToLink();
    followLogin(*page);
    ASSERT_TRUE(settled());
    advance(1);
    // The account came twice, on the redirect and on the welcome page, yet it was sent once.
    // Handling both would have made a second request.
    EXPECT_EQ(server().requestsFor("mi_cuenta").size(), 1u);
}

// The account header counts only as written, as the policy page's: one in
// another letter case leaves the page open and links nothing.
TEST_F(VSMAccountViewThreadsTest, AnAccountHeaderInAnotherLetterCaseDoesNotCount)
{
    // Both pages carry this same account, so the spelling of the header's name is the one
    // difference that matters between them.
    const std::string account = Json{{"status", 0}, {"id_vsm", 31}, {"nick", "mk"}}.dump();
    server().addPage("/otra/entrar", "<p>Otra letra</p>", {{"x-VSM_ACCOUNT", account}});
    server().addPage("/otra/bien", "<p>Como se escribe</p>", {{"X-vsm_account", account}});
    server().enqueue("mi_cuenta", "conectar", Answer::json({{"status", 0}}));
    auto page = openToLink();
    EXPECT_TRUE(runUntil([&] { return !page->webView()->isLoading(); }));
    page->webView()->loadRequest(ui::WebRequest::get(server_.baseUrl() + "otra/entrar"));
    // The text is checked as well as the loading, because the front page is also a loaded page;
    // only "Otra letra" shows that the new one has arrived.
    ASSERT_TRUE(runUntil([&] {
        advance(0);
        return !page->webView()->isLoading() && page->webView()->text().find("Otra letra") != std::string::npos;
    }));
    // Time enough for a page that had accepted the header to close; this one must still be in the
    // window afterwards.
    advance(1);
    EXPECT_FALSE(page->loginDone());
    EXPECT_TRUE(page->superview());
    EXPECT_EQ(connect().userVSMId(), 0);

    // The account as written links it, and the page closes mid-load.
    page->webView()->loadRequest(ui::WebRequest::get(server_.baseUrl() + "otra/bien"));
    // Waits for the login alone and not for the end of the load, which the closing page may cut
    // short.
    EXPECT_TRUE(runUntil([&] {
        advance(0);
        return page->loginDone();
    }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(connect().userVSMId(), 31);
}

TEST_F(VSMAccountViewThreadsTest, AHeaderThatIsNoAccountHandsNothingOnInEitherMode)
{
    // "{" does not parse, while "[]" and "\"text\"" are valid JSON but no objects. Each value goes
    // through both modes of the page.
    const char* values[] = {"{", "[]", "\"text\"", ""};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        // Link mode: closed, nothing sent, nothing stored, no failed login.
        server().clearRequests();
        server().makerSite().setRawHeaderValue(value);
        // Logs user 501 in again, which the login half of the round before had undone.
        auto link = openToLink();
        followLogin(*link);
        advance(1);
        EXPECT_FALSE(link->superview());
        EXPECT_TRUE(server().requestsFor("mi_cuenta").empty());
        EXPECT_EQ(connect().userVSMId(), 0);
        EXPECT_TRUE(outcomes->failedLogins.empty());

        // Login mode, nobody logged in: a failed login brings the choices back.
        UserManager::sharedManager().setUserId(std::nullopt);
        // showFromLogin() in place of show() is what puts the page in login mode.
        auto login = VSMAccountView::make();
        login->showFromLogin();
        followLogin(*login);
        advance(1);
        EXPECT_FALSE(login->superview());
        EXPECT_TRUE(server().requestsFor("usuario_login").empty());
        ASSERT_EQ(outcomes->failedLogins.size(), 1u);
        // Emptied for the next value, whose link half expects no failed login at all.
        outcomes->failedLogins.clear();
    }
}

TEST_F(VSMAccountViewThreadsTest, ClosingEarlyIsAFailedLoginOnlyWhenNobodyIsLoggedIn)
{
    auto login = VSMAccountView::make();
    login->showFromLogin();
    advance(0.5);
    login->hide();
    // The second hide() comes while the page is closing or closed, and must not report the failure
    // again.
    login->hide();
    EXPECT_EQ(outcomes->failedLogins.size(), 1u) << "once";

    auto link = openToLink();
    advance(0.5);
    // Here the page is closed by the notification, not by the test.
    base::NotificationCenter::defaultCenter().post(VSMAccountView::kEnterForegroundNotification);
    advance(1);
    EXPECT_FALSE(link->superview());
    // Still the one from the login page above: user 501 is logged in, so closing the link page
    // adds none.
    EXPECT_EQ(outcomes->failedLogins.size(), 1u);
}

TEST_F(VSMAccountViewThreadsTest, WritesAPictureOfTheMakerPage)
{
    auto page = openToLink();
    ASSERT_TRUE(runUntil([&] { return !page->webView()->isLoading(); }));
    advance(1);
    // A folder of the build and not a temporary one, so the picture is still there to look at
    // after the run. Creating a folder that exists already is no error.
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);
    const auto file = folder / "maker-account-page.png";
    ASSERT_TRUE(shell::HeadlessDriver::renderToPng(*window, file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

} // namespace
