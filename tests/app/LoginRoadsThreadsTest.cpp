// The login, logout and erasure roads end to end over loopback, with the
// application's wiring installed: the request manager's worker sends the
// request, the answer comes back to the main thread.
#include "Managers/KLConnectManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/PXNFacebookManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/HelpView.h"
#include "app/NewGameView.h"
#include "app/VSMAccountView.h"
#include "platform/ui/WebView.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Keeps the results of each user manager callback in a list of its own, in call order. A list's
// size tells how often an outcome was reported, and a null entry in failedLogins marks a login
// that ended with no results to pass on, such as a closed dialog.
class RecordingOutcomes : public UserManagerDelegate {
public:
    void userManagerDidSuccessLoginWithResults(UserManager&, const Json& r) override { logins.push_back(r); }
    void userManagerDidFailLoginWithResults(UserManager&, const Json& r) override { failedLogins.push_back(r); }
    void userManagerDidSuccessLogoutWithResults(UserManager&, const Json& r) override { logouts.push_back(r); }
    void userManagerDidFailLogoutWithResults(UserManager&, const Json& r) override { failedLogouts.push_back(r); }
    std::vector<Json> logins, failedLogins, logouts, failedLogouts;
};

// Sends every road to one loopback server and swaps the analytics and social network services for
// local ones that record their calls. A test queues the server's answer, starts a road through the
// user manager, turns the loop with waitFor, and then reads the received request, the recorded
// outcomes and the managers' state.
class LoginRoadsThreadsTest : public LoadingScreenTest {
protected:
    void SetUp() override
    {
        // The base goes first: it puts the texts and countries in place before the wiring and the
        // server addresses are added on top.
        LoadingScreenTest::SetUp();
        installCoreWiring();
        VSMRequestManager::sharedManager().setURLBase(server_.baseUrl());
        // An empty handler swallows the request manager's log lines, which keeps them out of the
        // test output.
        VSMRequestManagerTestPeer::setLogHandler([](const std::string&) {});
        VSMRequestManager::sharedManager().setErrorHandler(KLRequestHandler::sharedHandler());
        AppConfigManager::sharedManager().setPHPBaseURL(server_.baseUrl());
        // The account page lives under the same loopback server, so followLogin can reach its
        // log-in link by adding "entrar" to this path.
        AppConfigManager::sharedManager().setURL_VSMAccount(server_.baseUrl() + "cuenta/");
        AppConfigManager::sharedManager().setLang("es");
        // The login comes after the configuration, which its record is read
        // against.
        AppConfigManager::sharedManager().setIsLoaded(true);
        // The fixture keeps its own pointers to these two objects, which is how the tests read the
        // recorded calls and the kit's session afterwards.
        base::Installed<services::GameAnalytics>::replace(analytics);
        base::Installed<services::SocialNetworkKit>::replace(kit);
        user().setDelegate(outcomes);
    }

    void resetSharedState() override
    {
        LoadingScreenTest::resetSharedState();
    }

    static UserManager& user() { return UserManager::sharedManager(); }
    static KLConnectManager& connect() { return KLConnectManager::sharedManager(); }
    standin::StandInServer& server() { return server_.server(); }

    // Turns the loop until `script` was received `count` times and every
    // request has been handled.
    bool waitFor(const std::string& script, std::size_t count = 1)
    {
        // Both conditions matter. The server sees a request before its answer has been handled on
        // the main thread, so the count alone would let a test check too early; an empty queue
        // alone would already hold before anything was sent. The count covers the whole test, so a
        // second request to the same script needs a count of 2. Advancing by 0 runs posted work
        // without moving the manual clock.
        return runUntil([&] {
            advance(0);
            return server().requestsFor(script).size() >= count &&
                   VSMRequestManagerTestPeer::pendingRequestCount() == 0;
        });
    }

    // Lets the kit's completions (posted to the loop) run.
    void settle()
    {
        // Several turns instead of one, because a completion may post another, as when a sign-in
        // is followed by fetching the profile.
        for (int i = 0; i < 5; ++i)
            advance(0);
    }

    // A successful login for user 501. The connect record is keyed by login type, "2" for the
    // social network and "3" for the maker's account, and is left out altogether when null. The
    // other values come back in the checks: ticket T-9 in the session string, and 4 socios as the
    // analytics friend count.
    static Json loginAnswer(const Json& connectRecord = nullptr)
    {
        Json record{{"id", "501"}, {"nombre", "Marta"}, {"pais", "ES"}, {"socios", 4}};
        if (!connectRecord.is_null())
            record["connect"] = connectRecord;
        return {{"status", 0}, {"ticket", "T-9"}, {"usuario", record}};
    }

    // Only the event ids, in the order they were sent, so one comparison also proves that no
    // further event was sent.
    std::vector<std::string> designEvents() const
    {
        std::vector<std::string> events;
        for (const auto& call : analytics->recorder().callsNamed("addDesignEvent"))
            events.push_back(call.arguments["eventId"]);
        return events;
    }

    TestServer server_;
    std::shared_ptr<services::LocalGameAnalytics> analytics = std::make_shared<services::LocalGameAnalytics>();
    std::shared_ptr<services::LocalSocialNetworkKit> kit = std::make_shared<services::LocalSocialNetworkKit>();
    std::shared_ptr<RecordingOutcomes> outcomes = std::make_shared<RecordingOutcomes>();
};

// With an id_fb already in the connect data and an access token set, the login goes straight to
// the server: both travel in the request and the kit is never asked to open a session.
TEST_F(LoginRoadsThreadsTest, KnownSocialNetworkIdLogsInDirectly)
{
    connect().setFacabookData({{"id_fb", "123"}, {"name", "Ana"}});
    user().setUserAccesstoken("tok-1");
    server().enqueue("usuario_login", Answer::json(loginAnswer({{"2", {{"id_fb", "123"}, {"name", "Ana"}}}})));
    user().doFacebookLoginRequest();
    ASSERT_TRUE(waitFor("usuario_login"));

    const auto request = server().requestsFor("usuario_login").front();
    EXPECT_EQ(request.field("tipo_login"), "2");
    EXPECT_EQ(request.field("accessToken"), "tok-1");
    EXPECT_EQ(Json::parse(request.field("datos")), Json({{"id_fb", "123"}, {"name", "Ana"}}));
    EXPECT_EQ(request.form.count("nombre"), 0u);
    EXPECT_EQ(request.form.count("alta_usuario"), 0u);
    EXPECT_TRUE(kit->recorder().callsNamed("openSession").empty()) << "no dialog";
    ASSERT_EQ(outcomes->logins.size(), 1u);
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), "ticket=T-9&dispositivo=iphone");

    // Game analytics: the user id, the user's facts and how they logged in.
    EXPECT_EQ(analytics->recorder().callsNamed("setCustomUserId").at(0).arguments["userId"], "501");
    // The number 4 in the answer's socios reaches the analytics as the text "4".
    EXPECT_EQ(analytics->recorder().callsNamed("setUserData").at(0).arguments["data"],
              Json({{"country", "ES"}, {"friend_count", "4"}}));
    EXPECT_EQ(designEvents(), std::vector<std::string>{"LOGIN:Facebook"});
    EXPECT_EQ(analytics->recorder().countOf("sendQueuedEvents"), 1u);
}

// No id_fb is stored here, so the same login call goes through the kit's dialog. The profile it
// yields becomes datos, and its token is both sent and kept by the user manager.
TEST_F(LoginRoadsThreadsTest, DialogSignsInFetchesTheProfileAndLogsIn)
{
    // The kit's outcome is stored before the login starts, since the dialog has no player to
    // answer it.
    services::LocalSocialNetworkKit::storeSetting(services::LocalSocialNetworkKit::Session::SignedIn,
                                                  {{"id", "555"}, {"name", "Bea"}}, "tok-dialog");
    server().enqueue("usuario_login", Answer::json(loginAnswer()));
    user().doFacebookLoginRequest();
    settle();
    ASSERT_TRUE(waitFor("usuario_login"));

    const auto request = server().requestsFor("usuario_login").front();
    EXPECT_EQ(request.field("tipo_login"), "2");
    EXPECT_EQ(request.field("accessToken"), "tok-dialog");
    EXPECT_EQ(Json::parse(request.field("datos"))["id"], "555");
    EXPECT_EQ(user().userAccesstoken(), "tok-dialog");
    EXPECT_EQ(outcomes->logins.size(), 1u);
    EXPECT_EQ(designEvents(), std::vector<std::string>{"LOGIN:iOS"}) << "the answer's record links nothing";
}

// Both endings are reported as a failed login with null results, and neither leaves an open
// session behind. The two runs share one recorder, hence the expected total of 2.
TEST_F(LoginRoadsThreadsTest, ClosedOrFailingDialogFailsTheLoginWithoutARequest)
{
    for (auto session : {services::LocalSocialNetworkKit::Session::Cancelled,
                         services::LocalSocialNetworkKit::Session::Failing}) {
        services::LocalSocialNetworkKit::storeSetting(session);
        user().tryFacebookLoginWithDialog();
        settle();
    }
    ASSERT_EQ(outcomes->failedLogins.size(), 2u);
    EXPECT_TRUE(outcomes->failedLogins[0].is_null());
    EXPECT_EQ(server().requestsFor("usuario_login").size(), 0u);
    EXPECT_FALSE(kit->isSessionOpen());
}

// A user id set beforehand turns the dialog's result into a "conectar" call on mi_cuenta. The
// player stays user 501, and the login type stays 0 because linking is not a login.
TEST_F(LoginRoadsThreadsTest, DialogWhileLoggedInLinksTheAccountAndSendsNoLogin)
{
    user().setUserId("501");
    services::LocalSocialNetworkKit::storeSetting(services::LocalSocialNetworkKit::Session::SignedIn,
                                                  {{"id", "777"}, {"name", "Cris"}});
    server().enqueue("mi_cuenta", "conectar", Answer::json({{"status", 99}, {"mensaje", "Linked"}}));
    int refreshed = 0;
    auto subscription = base::NotificationCenter::defaultCenter().observe(
        kKLConnectManagerDidRefresh, [&](const base::Notification&) { ++refreshed; });
    user().tryFacebookLoginWithDialog();
    settle();
    ASSERT_TRUE(waitFor("mi_cuenta"));
    // One more turn for work posted while the answer was being handled, before the refresh count
    // is read.
    advance(0);

    const auto link = server().requestsFor("mi_cuenta").front();
    EXPECT_EQ(link.field("op"), "conectar");
    EXPECT_EQ(link.field("tipo"), "2");
    EXPECT_EQ(Json::parse(link.field("datos"))["id"], "777");
    EXPECT_EQ(server().requestsFor("usuario_login").size(), 0u);
    EXPECT_EQ(refreshed, 1) << "99 is a success";
    EXPECT_EQ(user().userId(), "501");
    EXPECT_EQ(connect().tipoLogin(), 0);
}

// Null data fails inside the call itself, so the check needs no turn of the loop. Real data goes
// out as login type 3 without an access token, and the "3" record in the answer is what marks the
// maker's account as connected.
TEST_F(LoginRoadsThreadsTest, MakerAccountDataLogsInAndNoDataFails)
{
    user().doVSMLoginRequestWithData(nullptr);
    EXPECT_EQ(outcomes->failedLogins.size(), 1u);

    server().enqueue("usuario_login", Answer::json(loginAnswer({{"3", {{"id_vsm", 31}, {"nick", "mk"}}}})));
    user().doVSMLoginRequestWithData({{"id_vsm", 31}, {"nick", "mk"}, {"status", 0}});
    ASSERT_TRUE(waitFor("usuario_login"));
    const auto request = server().requestsFor("usuario_login").front();
    EXPECT_EQ(request.field("tipo_login"), "3");
    EXPECT_EQ(Json::parse(request.field("datos"))["id_vsm"], 31);
    EXPECT_EQ(request.form.count("accessToken"), 0u);
    EXPECT_EQ(outcomes->logins.size(), 1u);
    EXPECT_TRUE(connect().isConnectedToVSM());
    EXPECT_EQ(designEvents(), std::vector<std::string>{"LOGIN:VSMAccount"});
}

// Status 99 counts as a success just like 0. With no ticket in the answer the session string is
// absent, not empty.
TEST_F(LoginRoadsThreadsTest, LoginAnswerWithoutTicketLogsInWithNoSession)
{
    server().enqueue("usuario_login", Answer::json({{"status", 99}, {"usuario", {{"id", "8"}}}}));
    user().doVSMLoginRequestWithData({{"id_vsm", 2}});
    ASSERT_TRUE(waitFor("usuario_login"));
    EXPECT_EQ(outcomes->logins.size(), 1u);
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), std::nullopt);
}

// One run of the logout test: the name becomes the test's suffix, and multiClub decides whether
// the edition is switched to licence 10000 first.
struct LogoutCase {
    const char* name;
    bool multiClub;
};

// Joins the login fixture to the parameter, so that each logout case gets the full setup of its
// own.
class LinkedLogout : public LoginRoadsThreadsTest, public ::testing::WithParamInterface<LogoutCase> {};

// The maker's account data makes this a linked user, whose logout goes to usuario_logout; a user
// without any link takes the usuario_baja road tested further down.
TEST_P(LinkedLogout, ClearsTheDeviceAndLaterFailedLoginsClearAgain)
{
    if (GetParam().multiClub)
        useEdition(10000);
    connect().setVsmData({{"id_vsm", 12}, {"nick", "mk"}});
    user().setUserId("501");
    auto& defaults = base::UserDefaults::standard();
    // Raised beforehand so that their clearing can be seen; a flag that was never set would read
    // false anyway.
    for (const char* flag : {"ALERTED_USER_FUSION_LOSE_PLAYERS", "ALERTED_USER_LN_ENERGY_FULL",
                             "LANGUAGE_SUPPORT_WARNING_SHOWED", "SAVE_GAME_SAFELY_SHOWED"})
        defaults.setBool(true, flag);
    // Due in an hour on a clock this test never moves forward, so if it is gone afterwards it was
    // cancelled, not fired.
    device::LocalNotification pending;
    pending.fireDate = base::now() + 3600;
    pending.userInfo = {{"type", "energy_notification"}};
    device::LocalNotificationCenter::shared().scheduleLocalNotification(pending);
    int cleared = 0;
    auto subscription = base::NotificationCenter::defaultCenter().observe(
        kUserLoguedOutDeleted, [&](const base::Notification&) { ++cleared; });

    server().enqueue("usuario_logout", Answer::json({{"status", 0}}));
    user().doLogout();
    // Read before the loop turns: the flag goes up with the call, not with the server's answer. It
    // stays down on the device-only road.
    EXPECT_TRUE(user().logginOutFromFB());
    ASSERT_TRUE(waitFor("usuario_logout"));

    const auto request = server().requestsFor("usuario_logout").front();
    EXPECT_EQ(request.form.count("op"), 0u) << "no arguments";
    ASSERT_EQ(outcomes->logouts.size(), 1u);
    EXPECT_EQ(cleared, 1);
    for (const char* flag : {"ALERTED_USER_FUSION_LOSE_PLAYERS", "ALERTED_USER_LN_ENERGY_FULL",
                             "LANGUAGE_SUPPORT_WARNING_SHOWED", "SAVE_GAME_SAFELY_SHOWED"})
        EXPECT_FALSE(defaults.boolForKey(flag)) << flag;
    EXPECT_TRUE(device::LocalNotificationCenter::shared().scheduledLocalNotifications().empty());
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_FALSE(connect().isConnectedToVSM());
    // The licence number from the edition's plist, 10000, is expected to be the stored franchise
    // once the logout is over. The one-club case makes no claim about it.
    if (GetParam().multiClub) {
        EXPECT_EQ(KLFranchiseManager::storedFranchise(), 10000);
    }

    // A later failed login clears the (empty) user data again.
    defaults.setBool(true, "ALERTED_USER_LN_ENERGY_FULL");
    // Handed directly to the user manager, with no server involved. Status 1 is a failure, and it
    // posts the cleared notification a second time even though no user is left.
    user().loginResults({{"status", 1}, {"mensaje", "no"}});
    EXPECT_EQ(cleared, 2);
    EXPECT_FALSE(defaults.boolForKey("ALERTED_USER_LN_ENERGY_FULL"));
}

const LogoutCase kLogouts[] = {{"oneClub", false}, {"multiClub", true}};
// The case names end up in the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LinkedLogout, ::testing::ValuesIn(kLogouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is linked to user 501, so logging out means erasing the user. A refusal with status 1
// shows the server's message and leaves the id and the flag alone; the same call answered with 0
// then clears both.
TEST_F(LoginRoadsThreadsTest, DeviceOnlyUserIsErasedWithTheStatusPolicy)
{
    user().setUserId("501");
    base::UserDefaults::standard().setBool(true, "SAVE_GAME_SAFELY_SHOWED");
    server().enqueue("usuario_baja", Answer::json({{"status", 1}, {"mensaje", "Cannot leave now"}}));
    user().doLogout();
    EXPECT_FALSE(user().logginOutFromFB());
    ASSERT_TRUE(waitFor("usuario_baja"));
    advance(0);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Cannot leave now"});
    EXPECT_TRUE(outcomes->logouts.empty());
    EXPECT_EQ(user().userId(), "501") << "nothing cleared";
    EXPECT_TRUE(base::UserDefaults::standard().boolForKey("SAVE_GAME_SAFELY_SHOWED"));

    server().enqueue("usuario_baja", Answer::json({{"status", 0}}));
    user().doLogout();
    // The refused request still counts, so the second one is reached at 2.
    ASSERT_TRUE(waitFor("usuario_baja", 2));
    advance(0);
    EXPECT_EQ(outcomes->logouts.size(), 1u);
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey("SAVE_GAME_SAFELY_SHOWED"));
}

// Opens the maker's account page from the loading view's login buttons, and plays the player's
// part in it through the web view.
class MakerAccountPage : public LoginRoadsThreadsTest {
protected:
    // Returns the first account page found among the window's subviews, or null if none was
    // opened; callers assert on it before using it.
    std::shared_ptr<VSMAccountView> openFromLoadingView()
    {
        AppConfigManager::sharedManager().setConfig_vsmaccount_abierto(1);
        loading = showLoadingView(false);
        loading->showLoginButtons();
        loading->loginWithVSMAccount();
        for (const auto& view : window->subviews())
            if (auto page = std::dynamic_pointer_cast<VSMAccountView>(view))
                return page;
        return nullptr;
    }

    // The player follows the page's log-in link.
    void followLogin(VSMAccountView& page)
    {
        // The front page has to finish loading first, so that the log-in request does not cut
        // across it.
        EXPECT_TRUE(runUntil([&] { return !page.webView()->isLoading(); }));
        page.webView()->loadRequest(ui::WebRequest::get(server_.baseUrl() + "cuenta/entrar"));
    }

    // Kept in the fixture so that a test can still look at the login buttons once the page is
    // open.
    std::shared_ptr<LoadingFakeView> loading;
};

// The account with id 31 travels from the site's answer through the page to the user manager, and
// comes out as the datos of a type 3 login.
TEST_F(MakerAccountPage, AccountHeaderLogsThePlayerIn)
{
    server().makerSite().setAccount({{"status", 0}, {"id_vsm", 31}, {"nick", "mk"}, {"validado", 1}});
    server().enqueue("usuario_login", Answer::json(loginAnswer({{"3", {{"id_vsm", 31}, {"nick", "mk"}}}})));
    auto page = openFromLoadingView();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isFromLogin());
    EXPECT_EQ(loading->btnLoginVSM()->frame().x(), 320) << "the buttons went away";
    ASSERT_TRUE(runUntil([&] { return !server().makerSite().requests().empty(); }));
    const auto front = server().makerSite().requests().front();
    EXPECT_EQ(front.method, "POST");
    // The language is the "es" given in SetUp. No session is set yet, so no ticket follows it,
    // unlike the legal notice's request below.
    EXPECT_EQ(front.body, "&seccion=portada&idioma=es");

    followLogin(*page);
    ASSERT_TRUE(waitFor("usuario_login"));
    const auto request = server().requestsFor("usuario_login").front();
    EXPECT_EQ(request.field("tipo_login"), "3");
    EXPECT_EQ(Json::parse(request.field("datos"))["id_vsm"], 31);
    EXPECT_EQ(outcomes->logins.size(), 1u);
    EXPECT_TRUE(outcomes->failedLogins.empty());
    EXPECT_TRUE(page->loginDone());
}

TEST_F(MakerAccountPage, HeaderThatIsNotJsonBringsTheLoginButtonsBack)
{
    server().makerSite().setRawHeaderValue("{not json");
    auto page = openFromLoadingView();
    ASSERT_TRUE(page);
    followLogin(*page);
    // No login request is ever sent on this road, so waitFor would never be satisfied; the
    // recorded failure is what ends the wait.
    ASSERT_TRUE(runUntil([&] {
        advance(0);
        return !outcomes->failedLogins.empty();
    }));
    EXPECT_TRUE(outcomes->failedLogins[0].is_null());
    EXPECT_TRUE(server().requestsFor("usuario_login").empty());
    // Gives the page a second of clock time to leave the window.
    advance(1);
    EXPECT_FALSE(page->superview());
}

// The foreground notification makes the page give up when no account has arrived. The failure is
// recorded during the post itself, while the page leaves the window only after some clock time.
TEST_F(MakerAccountPage, ClosingItBeforeAnyAccountIsAFailedLogin)
{
    auto page = openFromLoadingView();
    ASSERT_TRUE(page);
    advance(0.5);
    base::NotificationCenter::defaultCenter().post(VSMAccountView::kEnterForegroundNotification);
    EXPECT_EQ(outcomes->failedLogins.size(), 1u);
    advance(1);
    EXPECT_FALSE(page->superview());
}

// Goes through real taps: the "new manager" button, then the legal button on the form that the
// flip reveals. The ticket T-1 set at the start must turn up at the end of the page's request
// body.
TEST_F(LoginRoadsThreadsTest, LegalNoticeIsTheServersPageWithTheSession)
{
    VSMRequestManager::sharedManager().setSession(VSMRequestArgs{{"ticket", "T-1"}, {"dispositivo", "iphone"}});
    server().addPage("/ayuda.php", "<html><body><p>Legal notice</p></body></html>");
    auto view = showLoadingView(false);
    tapNewManager(*view);
    // The form is looked up only after the full flip has run on the manual clock.
    advance(LoadingFakeView::kFlipDuration);
    ASSERT_TRUE(view->newGameView());
    EXPECT_TRUE(tapThroughWindow(*window, *view->newGameView()->btnLegal()));
    std::shared_ptr<HelpView> help;
    for (const auto& v : window->subviews())
        if (auto found = std::dynamic_pointer_cast<HelpView>(v))
            help = found;
    ASSERT_TRUE(help);
    EXPECT_EQ(help->section(), HelpView::kSectionLegalNotice);
    // The view starts on its default section and switches at once: the
    // abandoned request may still reach the server after this one, so the
    // legal notice's request is looked for rather than taken as the last.
    const std::string legalNotice = "&seccion=aviso&idioma=es&lic=1&ticket=T-1&dispositivo=iphone";
    auto legalNoticeReached = [&] {
        for (const auto& request : server().requests())
            if (request.path == "/ayuda.php" && request.body == legalNotice)
                return true;
        return false;
    };
    // Arrival at the server is not enough: the text can be read only when the web view has
    // finished loading the answer as well.
    ASSERT_TRUE(runUntil([&] { return legalNoticeReached() && !help->webView()->isLoading(); }));
    ASSERT_TRUE(help->webView()->request());
    EXPECT_EQ(help->webView()->request()->body, legalNotice);
    EXPECT_EQ(help->webView()->text(), "Legal notice");
}

} // namespace
