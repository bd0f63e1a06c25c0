/*
 * Runs the iPhone application delegate from launch to the home screen against a local test server,
 * and checks which scripts it asked for, in which order, and what the user was shown. A test sets
 * its overrides and queues its answers before launching, since the delegate reads them on the way.
 * It then moves time forward with advance() or waits on a condition, and compares the server's
 * recorded requests with the steps, panels and messages the recording delegate kept. The
 * parameterised tables cover the points where the road can stop: no usable bootstrap, no
 * connection, a closed game and a refused login. The last test crosses two processes, with a child
 * that crashes and a parent that reports it.
 */
#include "app/KolvaneAppDelegateiPhone.h"
#include "tests/app/AppDelegateTestSupport.h"

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "app/CoreWiring.h"
#include "app/LaunchOptions.h"
#include "platform/base/Paths.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/shell/HeadlessDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/GameClosedOverlay.h"
#include "screens/framework/GameKitHelper.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/RootViewControllerCore.h"
#include "server/Fixtures.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/VSMRequestManagerTestPeer.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>


namespace {

// Adds nothing to the shared set-up. It gives the suite its name and is the base that the
// parameterised tables below combine with their case type.
class KolvaneAppDelegateTest : public AppDelegateTest {};

// No answer is queued here, so the server's default ones carry the delegate through the whole
// road. The checks before advance(5.0) describe the moment of login, those after it the home
// screen.
TEST_F(KolvaneAppDelegateTest, TheRoadAsksTheServerInOrderAndLogsTheUserIn)
{
    // An ASSERT, because everything below reads state that exists only after a login.
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));

    // The order matters as much as the names: the bootstrap supplies the base URL under which the
    // configuration is then requested.
    EXPECT_EQ(scripts(), (std::vector<std::string>{"url_iphone", "app_configuration"}));
    const auto bootstrap = server().requests().front();
    EXPECT_EQ(bootstrap.header("Content-Type"), "application/x-www-form-urlencoded charset=utf-8");
    // Taken from the application's own information, so that a new version number does not break
    // the body check below.
    const std::string version = AppConfigManager::appInfo()["appversion"];
    // The body begins with an ampersand and the fields come in a fixed order, which is why the
    // check is on the start of the raw text and not on parsed fields.
    EXPECT_TRUE(bootstrap.body.starts_with("&version=" + version + "&dispositivo=iphone&lic=1")) << bootstrap.body;
    // The ordinary edition leaves this field out altogether.
    // TheMultiClubEditionAsksNotToCreateAUser checks the opposite case.
    EXPECT_EQ(bootstrap.body.find("no_alta"), std::string::npos);

    auto& user = UserManager::sharedManager();
    EXPECT_EQ(user.userId(), "1");
    EXPECT_EQ(user.idTeam(), 1);
    EXPECT_EQ(user.budget(), 150000);
    EXPECT_EQ(user.shields(), 40);
    EXPECT_TRUE(user.section_buttons().contains("inicio"));
    EXPECT_EQ(VSMRequestManager::sharedManager().strURLBase(), testServer.baseUrl());
    // The ticket from the login answer must have become part of the session string. value_or("")
    // turns a missing session into a failed check instead of an exception.
    EXPECT_NE(VSMRequestManager::sharedManager().strSession().value_or("").find("local-ticket-1"), std::string::npos);
    // The complete list, so an extra or repeated step fails too. "hide" is not in it yet, because
    // the loading view still has animations to run after the user is reported.
    EXPECT_EQ(delegate->steps, (std::vector<std::string>{"showWithAnimation", "configurationLoaded", "textsLoaded",
                                                         "userLoaded"}));
    // The delegate still holds the login answer here. It is needed until the home screen has been
    // filled from it.
    EXPECT_EQ(delegate->loginResponseDictionary()["ticket"], "local-ticket-1");
    EXPECT_TRUE(messages().empty());

    // Once the loading view has run its steps it goes, and the home screen
    // is filled under the full header.
    auto root = std::dynamic_pointer_cast<RootViewControllerCore>(delegate->rootViewController());
    // Login alone does not fill the root controller. That waits for the loading view to go.
    EXPECT_FALSE(root->filledFromDelegate());
    // Long enough for the loading view's remaining animations and its delayed hide request.
    advance(5.0);
    EXPECT_EQ(delegate->steps.back(), "hide");
    EXPECT_FALSE(delegate->loadingFakeView());
    // The kept answer is dropped once it has been handed over. The home controller's lastAnswer()
    // below shows where it went.
    EXPECT_TRUE(delegate->loginResponseDictionary().is_null());
    auto home = std::dynamic_pointer_cast<RootViewControllerCore>(delegate->rootViewController());
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->filledFromDelegate());
    EXPECT_TRUE(home->splashAppeared());
    EXPECT_EQ(home->lastAnswer()["ticket"], "local-ticket-1");
    ASSERT_TRUE(delegate->headerView() && delegate->headerFullView());
    // Both headers exist at the same time and exactly one of them shows. The plain one is still
    // the master header although it is hidden.
    EXPECT_TRUE(delegate->headerView()->isHidden());
    EXPECT_FALSE(delegate->headerFullView()->isHidden());
    EXPECT_EQ(HeaderView::getMasterHeaderView(), delegate->headerView());
    // The tab bar controller has taken over as the window's root, so the home screen is reached
    // through it.
    EXPECT_EQ(delegate->window()->rootViewController(), delegate->tabBarController());
    // Spinners are possible from the texts on.
    EXPECT_FALSE(VSMRequestManager::sharedManager().loadingHandler().expired());
}

// Leaves a PNG of the finished start in the snapshots folder. The test checks that a picture was
// written and is not empty, not what it looks like.
TEST_F(KolvaneAppDelegateTest, WritesAPictureOfTheHomeTabTheRoadEndsOn)
{
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    // Without this wait the picture would show the loading view instead of the home tab.
    advance(5.0);
    const std::filesystem::path folder = build_paths::snapshots();
    // Does nothing if the folder is already there, so repeated runs overwrite the same file.
    std::filesystem::create_directories(folder);
    const auto file = folder / "start-up-home.png";
    ASSERT_TRUE(shell::HeadlessDriver::renderToPng(*delegate->window(), file));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

// Feeds the request policy two answers directly, without the server, to check that a maintenance
// status (-1) and an obsolete one (-7) both reach the delegate as panels.
TEST_F(KolvaneAppDelegateTest, TheStatusPolicyShowsItsPanelsOnTheLoadingView)
{
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    auto& policy = *KLRequestHandler::sharedHandler();
    // True means the policy took the answer as an error. The return value comes at once, while the
    // panel itself follows later from the main loop.
    EXPECT_TRUE(policy.requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -1}, {"titulo", "Parada"}}));
    EXPECT_TRUE(policy.requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -7}, {"titulo", "Vieja"}}));
    base::RunLoop::main().runOnce(); // the panels are posted to the main loop
    // An ASSERT, since the two lines below index into the list. The panels must arrive in the
    // order in which the answers were given.
    ASSERT_EQ(delegate->panels.size(), 2u);
    EXPECT_EQ(delegate->panels[0]["titulo"], "Parada");
    EXPECT_EQ(delegate->panels[1]["titulo"], "Vieja");
}

// With a base URL already stored, the road starts at the configuration, so "url_iphone" is missing
// from the requests while the login still succeeds.
TEST_F(KolvaneAppDelegateTest, AKnownBaseURLSkipsTheBootstrap)
{
    AppConfigManager::sharedManager().setPHPBaseURL(testServer.baseUrl());
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    EXPECT_EQ(scripts(), (std::vector<std::string>{"app_configuration"}));
}

// Stops after the first request instead of waiting for a login, because only the bootstrap's body
// is of interest.
TEST_F(KolvaneAppDelegateTest, TheMultiClubEditionAsksNotToCreateAUser)
{
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    launch();
    // Nothing is sent before this delay has passed, so waiting for the request without it would be
    // in vain.
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    ASSERT_TRUE(server().waitForRequests(1, 10));
    const auto body = server().requests().front().body;
    EXPECT_NE(body.find("&lic=10001"), std::string::npos) << body;
    // The extra field comes last, after the ones every edition sends.
    EXPECT_TRUE(body.ends_with("&no_alta=1")) << body;
}

// The override contains a separator on purpose. Unescaped, "1&lic=2" would reach the server as two
// fields, lic=1 and lic=2; escaped, it is parsed back into the single value "1&lic=2".
TEST_F(KolvaneAppDelegateTest, BootstrapValuesAreEscaped)
{
    AppConfigManager::setResourcePlistOverride("licencia", "1&lic=2");
    launch();
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    ASSERT_TRUE(server().waitForRequests(1, 10));
    EXPECT_EQ(server().requests().front().form.at("lic"), "1&lic=2");
}

// One bootstrap answer that cannot be used, with the panel or message it must lead to.
struct BootstrapCase {
    std::string name;
    std::optional<Answer> answer; // nullopt: the connection is dropped
    std::optional<std::string> panelTitle; // the maintenance panel's "titulo"; "" for built-in texts
    // True when the outcome is a message instead of a panel. A row that leaves it false must give
    // panelTitle, because the test then dereferences it.
    bool noConnectionMessage = false;
};

class BootstrapTable : public KolvaneAppDelegateTest, public ::testing::WithParamInterface<BootstrapCase> {};

// Whatever the answer, the road must end at the bootstrap, with no configuration request, no base
// URL and no login. The rows differ in what the user sees: either the connection message or
// exactly one panel, not both.
TEST_P(BootstrapTable, AnUnusableAnswerStopsTheRoadWithWhatTheUserMustSee)
{
    const auto& c = GetParam();
    // Queued before the launch, so that the first request already meets it.
    server().enqueue("url_iphone", c.answer ? *c.answer : Answer::dropConnection());
    launch();
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    // The first advance starts the bootstrap. This one leaves time for the answer to be handled,
    // and for a wrong second request to show itself.
    advance(1.0);

    EXPECT_EQ(scripts(), (std::vector<std::string>{"url_iphone"}));
    // A missing base URL and an empty one count alike as not set.
    EXPECT_FALSE(AppConfigManager::sharedManager().PHPBaseURL().has_value() &&
                 !AppConfigManager::sharedManager().PHPBaseURL()->empty());
    if (c.noConnectionMessage) {
        // The number before the colon is the message's type, the rest its text.
        EXPECT_EQ(lastMessage(), "1:Please, check your Internet connection.");
        EXPECT_TRUE(delegate->panels.empty());
    } else {
        ASSERT_EQ(delegate->panels.size(), 1u);
        // A panel may be given something that is not an object, which has no keys to look up. Such
        // a panel, and an object without "titulo", both compare as "".
        EXPECT_EQ(delegate->panels[0].is_object() ? delegate->panels[0].value("titulo", "") : "", *c.panelTitle);
        EXPECT_TRUE(messages().empty());
    }
    EXPECT_FALSE(loggedIn());
}

// A dropped connection and an empty body both count as having no connection. Any other unusable
// answer opens the maintenance panel: one that is not JSON, one with an error status, status 0
// without a "url", and an array. Only the row that brings its own texts expects a title.
INSTANTIATE_TEST_SUITE_P(
    Table, BootstrapTable,
    ::testing::Values(
        BootstrapCase{"none", std::nullopt, std::nullopt, true},
        BootstrapCase{"empty", Answer::raw(200, "text/plain", ""), std::nullopt, true},
        BootstrapCase{"notJson", Answer::html(200, "<html>busy</html>"), "", false},
        BootstrapCase{"statusOneWithTexts",
                      Answer::json({{"status", 1}, {"titulo", "Mantenimiento"}, {"mensaje", "Volvemos pronto"}}),
                      "Mantenimiento", false},
        BootstrapCase{"statusZeroWithoutUrl", Answer::json({{"status", 0}}), "", false},
        BootstrapCase{"jsonOfTheWrongShape", Answer::json(Json::array({1, 2})), "", false}),
    [](const auto& info) { return info.param.name; });

// The "url" decides here: an answer without "status" is treated as if the status were 0. Compare
// statusZeroWithoutUrl above, which has the status but no URL and fails.
TEST_F(KolvaneAppDelegateTest, AMissingStatusWithAUrlIsASuccess)
{
    server().enqueue("url_iphone", Answer::json({{"url", testServer.baseUrl()}}));
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    EXPECT_EQ(AppConfigManager::sharedManager().PHPBaseURL(), testServer.baseUrl());
}

// A stored language, or none, and the text expected for it. Without a language the message is in
// English.
struct NoConnectionCase {
    std::optional<std::string> language;
    std::string message;
};

class NoConnectionTable : public KolvaneAppDelegateTest, public ::testing::WithParamInterface<NoConnectionCase> {};

// Launches against a port where nothing listens any more. The road must show one message and then
// wait, without repeating it during the five seconds.
TEST_P(NoConnectionTable, TheMessageShowsOnceInTheLanguageAndTheRoadWaits)
{
    AppConfigManager::sharedManager().setLang(GetParam().language);
    // Starts as true so that the check for false below proves the failed road cleared it.
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    // Read while the server is still running, so that the launch options can name the address it
    // has just left.
    const int port = testServer.server().port();
    server().stop();
    LaunchOptions options;
    options.server = "127.0.0.1:" + std::to_string(port);
    LaunchOptions::setCurrent(options);

    launch();
    advance(5.0);
    // Exactly one: a retry that showed the message again would make the list longer.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(lastMessage(), "1:" + GetParam().message);
    EXPECT_FALSE(AppConfigManager::sharedManager().allowBackgroundExecution());
    EXPECT_FALSE(loggedIn());
}

INSTANTIATE_TEST_SUITE_P(Languages, NoConnectionTable,
                         ::testing::Values(NoConnectionCase{"es", "Por favor, comprueba tu conexión a Internet."},
                                           NoConnectionCase{"en", "Please, check your Internet connection."},
                                           NoConnectionCase{std::nullopt, "Please, check your Internet connection."}));

// The parameter is the edition's "licencia". 10000 and above is the multi-club edition, which
// shows the closed game in its own way.
class ClosedGameTable : public KolvaneAppDelegateTest, public ::testing::WithParamInterface<int> {};

// The resources with a movie of `seconds` for the multi-club intro, while
// alive.
class ResourcesWithIntroMovie {
public:
    // Links every existing resource into a temporary folder, adds the movie there, and then makes
    // that folder the resources directory. The switch comes last, because the loop has to read the
    // directory that was in force before.
    explicit ResourcesWithIntroMovie(double seconds)
    {
        const std::filesystem::path resources = folder_.path() / "resources";
        std::filesystem::create_directories(resources);
        for (const auto& entry : std::filesystem::directory_iterator(base::resourcesDirectory()))
            std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
        // The content is no real video. The length in seconds goes into a text file of the same
        // name with ".duration" added.
        std::ofstream(resources / "VSM.m4v") << "movie";
        std::ofstream(resources / "VSM.m4v.duration") << seconds;
        base::setResourcesDirectory(resources);
    }
    // The body of a destructor runs before the members are destroyed, so the resources directory
    // is reset while the temporary folder still exists.
    ~ResourcesWithIntroMovie() { base::setResourcesDirectory({}); }

private:
    // Owns the links and the two movie files, and has to live as long as the folder serves as the
    // resources directory.
    TempDataDir folder_;
};

// The texts are loaded, yet the delegate takes neither the configuration step nor the texts step
// and does not log in. Edition 1 shows the closed game straight away; edition 10001 shows it after
// its intro movie.
TEST_P(ClosedGameTable, AClosedGameStopsAfterTheTextsAndNeverLogsIn)
{
    // The multi-club intro's movie runs past the road's stop.
    std::optional<ResourcesWithIntroMovie> movie;
    // Empty for the ordinary edition. For the multi-club one it must be in place before the launch
    // and stay alive to the end of the test, as the movie is still playing at the first check.
    if (GetParam() >= 10000)
        movie.emplace(5.0);
    AppConfigManager::setResourcePlistOverride("licencia", GetParam());
    // The usual configuration answer with one value changed, so the closing flag is the only
    // difference from a successful start.
    server().enqueue("app_configuration",
                     Answer::json(configurationAnswer([](Json& a) { a["config"]["config_cierre_definitivo"] = 1; })));
    // Waits for the texts and not for a login, which does not come in a closed game.
    ASSERT_TRUE(launchUntil([] { return I18nManager::sharedManager().isLoaded(); }));
    // Gives a road that wrongly went on the time to show it in the checks below.
    advance(1.0);
    EXPECT_FALSE(contains(delegate->steps, "configurationLoaded"));
    EXPECT_FALSE(contains(delegate->steps, "textsLoaded"));
    EXPECT_FALSE(loggedIn());
    // No loading handler has been set, so requests can show no spinner. After a normal start the
    // same check gives false.
    EXPECT_TRUE(VSMRequestManager::sharedManager().loadingHandler().expired());
    // The edition's last screen, except in the multi-club edition, whose
    // intro shows it when its movie ends.
    bool closedShown = false;
    if (auto window = ui::Window::keyWindow())
        for (const auto& view : window->subviews())
            closedShown = closedShown || std::dynamic_pointer_cast<GameClosedOverlay>(view) != nullptr;
    // For edition 1 the overlay must be there already. For 10001 it must not be, since the
    // five-second movie has not ended.
    EXPECT_EQ(closedShown, GetParam() < 10000);
    if (GetParam() < 10000)
        return;
    // The movie over, the intro shows the closed game.
    advance(5.0 + 1.1);
    if (auto window = ui::Window::keyWindow())
        for (const auto& view : window->subviews())
            closedShown = closedShown || std::dynamic_pointer_cast<GameClosedOverlay>(view) != nullptr;
    EXPECT_TRUE(closedShown);
}

// One value on each side of the 10000 boundary.
INSTANTIATE_TEST_SUITE_P(Editions, ClosedGameTable, ::testing::Values(1, 10001));

// One "login" answer inside the configuration, and how the road must end because of it.
struct LoginCase {
    std::string name;
    Json login; // the configuration's kept "login" answer
    bool loggedIn;
    // The steps after the three that come first in each row: showWithAnimation,
    // configurationLoaded and textsLoaded.
    std::vector<std::string> lastSteps;
    std::string message; // "type:text" of the message shown, "" for none
};

class LoginTable : public KolvaneAppDelegateTest, public ::testing::WithParamInterface<LoginCase> {};

// The login is read from the configuration answer, so a row replaces that one key and leaves the
// rest as usual. The steps after the texts then tell which way the delegate went.
TEST_P(LoginTable, TheLoginAnswerDecidesWhatFollows)
{
    const auto& c = GetParam();
    // A null login removes the key altogether, which is how the server's answer looks when no
    // login was kept.
    server().enqueue("app_configuration", Answer::json(configurationAnswer([&c](Json& a) {
                         if (c.login.is_null())
                             a.erase("login");
                         else
                             a["login"] = c.login;
                     })));
    // Waits for the number of steps, not for a login, since most rows end without one. For
    // "refused" that is 3 + 2 = 5. If they do not come, the ASSERT also keeps the iterator
    // arithmetic below from running past the end.
    ASSERT_TRUE(launchUntil([this, &c] { return delegate && delegate->steps.size() >= 3 + c.lastSteps.size(); }));
    EXPECT_EQ(loggedIn(), c.loggedIn);
    const std::vector<std::string> tail(delegate->steps.begin() + 3, delegate->steps.end());
    // Compares the whole tail, so a step too many fails as well as a wrong one.
    EXPECT_EQ(tail, c.lastSteps);
    EXPECT_EQ(lastMessage(), c.message);
}

// The user record shared by the rows that log in.
const Json kUser = {{"id", 7}, {"nombre", "Ana"}};

// Status 0 and status 99 both log in, and 99 also shows its message under its own number. A
// missing login and status -2 lead quietly to the login buttons. Status -7 shows the obsolete
// panel without buttons, and -3 shows the server's reason as type 1 before offering the buttons.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginTable,
    ::testing::Values(
        LoginCase{"success", {{"status", 0}, {"ticket", "t"}, {"usuario", kUser}}, true, {"userLoaded"}, ""},
        LoginCase{"successWithAMessage",
                  {{"status", 99}, {"ticket", "t"}, {"usuario", kUser}, {"mensaje", "Bienvenido"}},
                  true,
                  {"userLoaded"},
                  "99:Bienvenido"},
        LoginCase{"noKeptLogin", nullptr, false, {"showLoginButtons"}, ""},
        LoginCase{"noUser", {{"status", -2}}, false, {"showLoginButtons"}, ""},
        LoginCase{"obsolete", {{"status", -7}, {"titulo", "Actualiza"}}, false, {"showObsolete"}, ""},
        LoginCase{"refused",
                  {{"status", -3}, {"mensaje", "Cuenta bloqueada"}},
                  false,
                  {"newUserCreationFailed", "showLoginButtons"},
                  "1:Cuenta bloqueada"}),
    [](const auto& info) { return info.param.name; });

// Launches by hand instead of through launch(), because the notification has to be passed in the
// launch options. It must survive until the login and be gone afterwards, so that a later login
// does not act on it again.
TEST_F(KolvaneAppDelegateTest, TheLaunchPushIsKeptUntilTheFirstLoginOnly)
{
    delegate = std::make_shared<RecordingDelegate>();
    // Set before launch(), which hands the options to the delegate.
    ui::Application::shared().setDelegate(delegate);
    ui::Application::shared().launch({{ui::kLaunchOptionsRemoteNotificationKey, {{"vsm_msg", {{"accion", "SOCIOS"}}}}}});
    EXPECT_FALSE(delegate->notifiactionUserInfo().is_null());
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    ASSERT_TRUE(runUntil([this] { return loggedIn(); }));
    EXPECT_TRUE(delegate->notifiactionUserInfo().is_null());
}

// The base class's own versions of these hooks throw a logic_error naming the hook, so an edition
// that leaves one to the base fails with a clear text. The local class forwards to them to reach
// those bodies.
TEST_F(KolvaneAppDelegateTest, EditionHooksOfTheBaseNameThemselves)
{
    // An edition that calls up for every hook.
    struct Base : KolvaneAppDelegate {
        void initializeWindow() override { KolvaneAppDelegate::initializeWindow(); }
        void showLoadingFakeView() override { KolvaneAppDelegate::showLoadingFakeView(); }
        void showLoadingFakeViewWithoutAnimation() override { KolvaneAppDelegate::showLoadingFakeViewWithoutAnimation(); }
        void hideLoadingFakeView() override { KolvaneAppDelegate::hideLoadingFakeView(); }
        void establishRootViewControllerWithDictionary(const Json& answer) override
        {
            KolvaneAppDelegate::establishRootViewControllerWithDictionary(answer);
        }
        void addHeaderView() override { KolvaneAppDelegate::addHeaderView(); }
        void checkHeaderView() override { KolvaneAppDelegate::checkHeaderView(); }
    };
    Base base;
    try {
        base.addHeaderView();
        // Reached only if the call above returned, which means that nothing was thrown.
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Undeclared addHeaderView in KolvaneAppDelegate");
    }
    EXPECT_THROW(base.establishRootViewControllerWithDictionary(Json::object()), std::logic_error);
    EXPECT_EQ(base.supportedInterfaceOrientations(), 2);
}

// ---------------------------------------------------------------- crash

TEST_F(KolvaneAppDelegateTest, ACrashIsStoredAndReportedAfterTheNextLogin)
{
    // The child runs the test again from the start, with a data folder of
    // its own: it is told where the crash report must go.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr const char* kReportFolder = "KOLVANE_TEST_CRASH_FOLDER";
    // The parent sets the variable and the child inherits it. The child's own set-up makes another
    // data folder, so overwriting the value there would send the report where the parent does not
    // look.
    if (!std::getenv(kReportFolder))
        ::setenv(kReportFolder, data.path().c_str(), 1);
    const std::string folder = std::getenv(kReportFolder);
    // The child drops its UserDefaults after changing the folder, so the next use opens the
    // parent's. The exception is thrown on a separate thread because one leaving a thread's
    // function goes to std::terminate, out of reach of a catch around this block. Exit code 1 and
    // the text on stderr show that the installed handler ran instead of a plain abort.
    EXPECT_EXIT(
        {
            base::setDataDirectory(folder);
            base::SharedRegistry::reset<base::UserDefaults>();
            KolvaneAppDelegate::installUncaughtExceptionHandler();
            KLRequestHandler::sharedHandler()->setLastRequest("liga.php op=ver");
            // Nothing catches it: the terminate handler takes over.
            std::thread([] { throw std::runtime_error("lineup out of range"); }).join();
        },
        ::testing::ExitedWithCode(1), "uncaught exception");
    ::unsetenv(kReportFolder);

    // The parent's UserDefaults may have been loaded before the child wrote to the folder.
    // Dropping them makes the next access read the child's values.
    base::SharedRegistry::reset<base::UserDefaults>();
    auto& defaults = base::UserDefaults::standard();
    ASSERT_TRUE(defaults.boolForKey(KolvaneAppDelegate::kCrashKey));
    const std::string report = defaults.stringForKey(KolvaneAppDelegate::kCrashMessageKey).value_or("");
    // The description holds the exception's type as well as its text.
    EXPECT_NE(report.find("Description:std::runtime_error: lineup out of range"), std::string::npos) << report;
    // The request recorded just before the crash is part of the report.
    EXPECT_NE(report.find("Peticion php:\nliga.php op=ver"), std::string::npos) << report;
    EXPECT_NE(report.find("Menu: KL_"), std::string::npos) << report;

    // Sending depends on a login, so the parent goes through a whole normal start here.
    ASSERT_TRUE(launchUntil([this] { return !server().requestsFor("error_guarda_log").empty(); }));
    const auto sent = server().requestsFor("error_guarda_log").front();
    EXPECT_EQ(sent.field("tipo_error"), "KL_ERROR_CRASH");
    EXPECT_EQ(sent.field("codigo_error"), "-1");
    // The stored text is sent unchanged, so the two can be compared directly.
    EXPECT_EQ(sent.field("descripcion"), report);
    // Cleared once reported, otherwise the next start would send the same crash again.
    EXPECT_FALSE(base::UserDefaults::standard().boolForKey(KolvaneAppDelegate::kCrashKey));
}

} // namespace
