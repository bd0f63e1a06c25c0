// The new-manager form's login over loopback: the request manager's worker
// sends "usuario_login" and hands the answer back to the main thread.
#include "Managers/UserManager.h"
#include "app/NewGameView.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

// Stands for the application delegate: a refused creation goes back to the
// loading view.
class FormOutcome : public UserManagerDelegate {
public:
    void userManagerDidSuccessLoginWithResults(UserManager&, const Json& results) override { successes.push_back(results); }
    // Passes the refusal on as well as recording it, because the loading view is what turns the
    // spinner off and keeps the form.
    void userManagerDidFailLoginWithResults(UserManager&, const Json& results) override
    {
        failures.push_back(results);
        if (auto view = loadingView.lock())
            view->newUserCreationFailed();
    }
    void userManagerDidSuccessLogoutWithResults(UserManager&, const Json&) override {}
    void userManagerDidFailLogoutWithResults(UserManager&, const Json&) override {}

    // Weak, so that the delegate does not keep the loading view alive; a view that is gone is
    // simply not told.
    std::weak_ptr<LoadingFakeView> loadingView;
    std::vector<Json> successes, failures;
};

// Brings the form up against a real loopback server, so each test only has to queue an answer,
// fill the form and accept.
class NewManagerLoginThreadsTest : public LoadingScreenTest {
protected:
    void SetUp() override
    {
        LoadingScreenTest::SetUp();
        // Has to come before any request, so that the login goes to this test's own server and
        // port.
        VSMRequestManager::sharedManager().setURLBase(server_.baseUrl());
        VSMRequestManagerTestPeer::setLogHandler([](const std::string&) {});
        AppConfigManager::sharedManager().setLang("es");
        // The login comes after the configuration, which its record is read
        // against.
        AppConfigManager::sharedManager().setIsLoaded(true);
        // A country the form knows, so the tests need only fill in the name and the terms.
        device::DeviceFacts::setLocaleCountryCode("ES");
        view = showLoadingView(false);
        // Linked before any login can fail; otherwise the refusal would be recorded but never
        // reach the view.
        outcome->loadingView = view;
        UserManager::sharedManager().setDelegate(outcome);
        tapNewManager(*view);
        advance(LoadingFakeView::kFlipDuration);
        form = view->newGameView();
    }

    standin::StandInServer& server() { return server_.server(); }

    // Taps accept, then runs the main loop until the login has been both sent and handled.
    void acceptAndWait()
    {
        // The server keeps the requests it has received, so a new one shows as a higher count, not
        // as a list that is no longer empty.
        const std::size_t before = server().requestsFor("usuario_login").size();
        EXPECT_TRUE(tapThroughWindow(*window, *form->btnAccept()));
        // Both conditions are needed: a request can have reached the server while its answer is
        // still on the way, and a pending count of zero alone could also mean that nothing was
        // sent.
        ASSERT_TRUE(runUntil([&] {
            return server().requestsFor("usuario_login").size() > before &&
                   VSMRequestManagerTestPeer::pendingRequestCount() == 0;
        }));
    }

    // Declared first among the members, so it is destroyed after the view, the form and the
    // delegate.
    TestServer server_;
    std::shared_ptr<LoadingFakeView> view;
    std::shared_ptr<NewGameView> form;
    std::shared_ptr<FormOutcome> outcome = std::make_shared<FormOutcome>();
};

TEST_F(NewManagerLoginThreadsTest, AcceptSendsTheNewManagerWithTheSpinnerOn)
{
    // Queued before the tap, since the worker may ask at once. The ticket and the id come back in
    // the checks at the end: "T-1" in the session string, "77" as the user id.
    server().enqueue("usuario_login", Answer::json({{"status", 0}, {"ticket", "T-1"}, {"usuario", {{"id", "77"}}}}));
    // Outer blanks and an ampersand must arrive exactly as typed: the name is not trimmed, and the
    // "&" must not split the request's fields.
    form->txtFieldUserName()->setText("  Marta & Co ");
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnLegalTerms()));
    acceptAndWait();

    // A successful login leaves the spinner on; only the refusal in the next test turns it off.
    EXPECT_TRUE(KLRequestHandler::sharedHandler()->showLoadingOverlay());
    const auto request = server().requestsFor("usuario_login").back();
    // Device and installation values are read at run time because they differ between machines.
    // Fields outside this table are not compared.
    const std::pair<std::string, std::string> expected[] = {
        {"tipo_login", "1"},
        {"deviceuid", AppConfigManager::deviceUDID().value()},
        {"vendorID", AppConfigManager::vendorID().value()},
        {"llaveroUUID", AppConfigManager::keyChainUUID().value()},
        {"appversion", "1.0"},
        {"deviceversion", device::DeviceFacts::systemVersion()},
        {"idioma", "es"},
        {"dispositivo", "iphone"},
        {"lic", "1"},
        {"nombre", "  Marta & Co "},
        {"pais", "es"},
        {"optin1", "0"},
        {"optin2", "0"},
        {"alta_usuario", "1"},
        {"development", "production"},
        {"appexecutable", "kolvane"},
        {"pushbadge", AppConfigManager::remoteNotificationTypeInfo()["pushbadge"].get<std::string>()},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(request.field(key), value) << key;
    // An assertion that ends the test, since the user id and the session mean little unless
    // exactly one success was reported.
    ASSERT_EQ(outcome->successes.size(), 1u);
    EXPECT_EQ(UserManager::sharedManager().userId(), "77");
    EXPECT_EQ(VSMRequestManager::sharedManager().strSession(), "ticket=T-1&dispositivo=iphone");
}

TEST_F(NewManagerLoginThreadsTest, RefusedNameTurnsTheSpinnerOffAndKeepsTheForm)
{
    // A status other than 0 is a refusal, even though the answer itself is well-formed JSON.
    server().enqueue("usuario_login", Answer::json({{"status", 3}, {"mensaje", "Name taken"}}));
    form->txtFieldUserName()->setText("Marta");
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnLegalTerms()));
    acceptAndWait();

    ASSERT_EQ(outcome->failures.size(), 1u);
    EXPECT_FALSE(KLRequestHandler::sharedHandler()->showLoadingOverlay());
    // The very same form object, not a new one, so the player can correct the name without filling
    // everything in again.
    EXPECT_EQ(view->newGameView(), form);
    EXPECT_EQ(form->txtFieldUserName()->text(), "Marta");
    EXPECT_EQ(UserManager::sharedManager().userId(), std::nullopt);
}

TEST_F(NewManagerLoginThreadsTest, AnswerThatIsNotJsonFailsTheLogin)
{
    // The HTTP status is 200, so only the unreadable body can make this login fail.
    server().enqueue("usuario_login", Answer::html(200, "<html>oops</html>"));
    form->txtFieldUserName()->setText("Marta");
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnLegalTerms()));
    acceptAndWait();
    EXPECT_TRUE(outcome->successes.empty());
    EXPECT_EQ(UserManager::sharedManager().userId(), std::nullopt);
}

} // namespace
