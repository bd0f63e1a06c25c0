/*
 * Drives the shared Application through launch, background, foreground, URL opening and exit, and
 * checks what it tells its delegate and in what order. A recording delegate and a set of
 * notification observers write into one log, so a test sees how callbacks and posted notifications
 * interleave. Tests call take() to read and empty that log, often once after launch() so that only
 * the lines of the next step remain. The Application is shared state, so teardown resets it
 * between tests.
 */
#include "platform/base/NotificationCenter.h"
#include "platform/base/Shared.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Application.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ui;

namespace {

using Lines = std::vector<std::string>;

// Writes one line per callback into a log it does not own. log must be set before the first
// callback, since the methods use it unchecked. acceptLaunch and handleURLs are the answers handed
// back to the Application, and a test may flip them between steps.
struct RecordingDelegate : ApplicationDelegate {
    Lines* log = nullptr;
    Json launchOptions;
    bool acceptLaunch = true;
    bool handleURLs = true;

    bool didFinishLaunching(const Json& options) override
    {
        launchOptions = options;
        log->push_back("didFinishLaunching");
        return acceptLaunch;
    }
    void willResignActive() override { log->push_back("willResignActive"); }
    void didEnterBackground() override { log->push_back("didEnterBackground"); }
    void willEnterForeground() override { log->push_back("willEnterForeground"); }
    void didBecomeActive() override { log->push_back("didBecomeActive"); }
    void willTerminate() override { log->push_back("willTerminate"); }
    void didReceiveMemoryWarning() override { log->push_back("didReceiveMemoryWarning"); }
    bool openURL(const std::string& url, const std::string& source) override
    {
        log->push_back("openURL " + url + " from " + source);
        return handleURLs;
    }
};

class ApplicationTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        delegate->log = &log;
        // The delegate gets its log first, because once it is set the Application may call it.
        app().setDelegate(delegate);
        // The observers log the name the notification carries, so the expected "posted
        // UIApplication..." lines also pin the text of these constants.
        for (const auto& name :
             {kApplicationDidFinishLaunchingNotification, kApplicationWillResignActiveNotification,
              kApplicationDidEnterBackgroundNotification, kApplicationWillEnterForegroundNotification,
              kApplicationDidBecomeActiveNotification, kApplicationWillTerminateNotification,
              kApplicationDidReceiveMemoryWarningNotification})
            posted.push_back(base::NotificationCenter::defaultCenter().observe(
                name, [this](const base::Notification& n) { log.push_back("posted " + n.name); }));
    }
    void TearDown() override
    {
        // The observers' callbacks hold this and write into log, so they are released first,
        // before the shared objects are reset and while the fixture still exists.
        posted.clear();
        resetSharedObjects();
        MainLoopTest::TearDown();
    }
    // Looked up on each call and not kept, because one test drops the shared Application halfway
    // and a stored reference would then be stale.
    static Application& app() { return Application::shared(); }
    // Hands over the lines logged since the last call. A moved-from vector has no specified
    // content, so clear() is what makes the log empty. The log object itself stays in place, which
    // keeps the delegate's pointer to it valid.
    Lines take()
    {
        auto out = std::move(log);
        log.clear();
        return out;
    }

    TempDataDir data; // launching reads the device's notification schedule
    Lines log;
    std::vector<base::Subscription> posted;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ApplicationTest, LaunchTellsTheDelegateThenBecomesActive)
{
    const Json payload = {{"aps", {{"alert", "Sold!"}}}, {"vsm_msg", {{"accion", "SUBASTA"}}}};
    EXPECT_TRUE(app().launch({{kLaunchOptionsRemoteNotificationKey, payload}}));

    // Each delegate call comes before the notification of the same step.
    EXPECT_EQ(take(), (Lines{"didFinishLaunching", "posted UIApplicationDidFinishLaunchingNotification",
                             "didBecomeActive", "posted UIApplicationDidBecomeActiveNotification"}));
    // The key is spelled out here while launch() was given the constant, so a changed constant
    // would fail the test.
    EXPECT_EQ(delegate->launchOptions["UIApplicationLaunchOptionsRemoteNotificationKey"], payload);
    EXPECT_EQ(app().state(), ApplicationState::Active);
    EXPECT_FALSE(app().launch()); // once only
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationTest, AURLInTheLaunchOptionsIsOpenedAfterLaunchUnlessRefused)
{
    // In a launch the URL is the very last line, after the application has become active. A link
    // that arrives while running is opened earlier, before didBecomeActive.
    app().launch({{kLaunchOptionsURLKey, "kolvane://periodico_11"}, {kLaunchOptionsSourceApplicationKey, "mail"}});
    EXPECT_EQ(take().back(), "openURL kolvane://periodico_11 from mail");

    // An Application launches only once, so the refused launch needs a new one, and the new one
    // has to be given the delegate again.
    base::SharedRegistry::reset<ui::Application>();
    app().setDelegate(delegate);
    delegate->acceptLaunch = false;
    app().launch({{kLaunchOptionsURLKey, "kolvane://periodico_11"}});
    // Only the absence of openURL is checked, so the test leaves open which other steps a refused
    // launch still goes through.
    for (const auto& line : take())
        EXPECT_EQ(line.find("openURL"), std::string::npos) << line;
}

TEST_F(ApplicationTest, BackgroundAndForegroundFollowThePlatformsOrder)
{
    app().launch();
    take();

    app().enterBackground();
    EXPECT_EQ(take(), (Lines{"willResignActive", "posted UIApplicationWillResignActiveNotification",
                             "didEnterBackground", "posted UIApplicationDidEnterBackgroundNotification"}));
    EXPECT_EQ(app().state(), ApplicationState::Background);
    app().enterBackground(); // already there
    EXPECT_TRUE(log.empty());

    app().enterForeground();
    EXPECT_EQ(take(), (Lines{"willEnterForeground", "posted UIApplicationWillEnterForegroundNotification",
                             "didBecomeActive", "posted UIApplicationDidBecomeActiveNotification"}));
    EXPECT_EQ(app().state(), ApplicationState::Active);
    app().enterForeground();
    EXPECT_TRUE(log.empty());
    // With the default setting a trip to the background and back asks for no exit.
    EXPECT_FALSE(app().exitRequest());
}

TEST_F(ApplicationTest, WithoutKeepAliveGoingToTheBackgroundTerminatesThroughTheExitHook)
{
    std::vector<int> exits;
    // The handler holds exits by reference, so it must not run after the test body has returned.
    app().setExitHandler([&](int code) { exits.push_back(code); });
    app().launch();
    app().setKeepsAliveInBackground(false);
    take();

    app().enterBackground();

    // Termination does not replace the steps into the background: both of them run in full first,
    // and willTerminate follows.
    EXPECT_EQ(take(), (Lines{"willResignActive", "posted UIApplicationWillResignActiveNotification",
                             "didEnterBackground", "posted UIApplicationDidEnterBackgroundNotification",
                             "willTerminate", "posted UIApplicationWillTerminateNotification"}));
    EXPECT_EQ(exits, std::vector<int>{0});
    // The code is recorded as well as passed to the handler.
    EXPECT_EQ(app().exitRequest(), 0);
    app().enterForeground(); // a terminated application does not come back
    EXPECT_TRUE(log.empty());
}

TEST_F(ApplicationTest, ExitWithoutAHandlerIsOnlyRecorded)
{
    // With no handler set, exit() returns to its caller and leaves just the code behind.
    app().exit(3); // the test process goes on
    EXPECT_EQ(app().exitRequest(), 3);
}

TEST_F(ApplicationTest, AMemoryWarningReachesTheDelegateAndIsPosted)
{
    app().launch();
    take();
    app().memoryWarning();
    EXPECT_EQ(take(), (Lines{"didReceiveMemoryWarning", "posted UIApplicationDidReceiveMemoryWarningNotification"}));
}

TEST_F(ApplicationTest, OpenedURLsGoToTheDelegateAndExternalOnesAreRecorded)
{
    app().launch();
    take();
    // The second question mark must reach the delegate as it is: the URL is passed on whole, not
    // parsed and rebuilt.
    EXPECT_TRUE(app().openURL("fb123://authorize?kl_fan_code=AB12?x", "facebook"));
    EXPECT_EQ(take(), (Lines{"openURL fb123://authorize?kl_fan_code=AB12?x from facebook"}));
    // openURL() returns the delegate's own answer, so the same call now gives false.
    delegate->handleURLs = false;
    EXPECT_FALSE(app().openURL("kolvane://x"));

    // External URLs are kept in a list in place of being opened. The empty one is refused and
    // leaves no entry, hence a list of one.
    EXPECT_TRUE(app().openExternalURL("https://itunes.example/app"));
    EXPECT_FALSE(app().openExternalURL(""));
    EXPECT_EQ(app().openedExternalURLs(), (Lines{"https://itunes.example/app"}));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(app().canOpenURL("HTTPS://example.com"));
    EXPECT_FALSE(app().canOpenURL("fb://profile"));
}

TEST_F(ApplicationTest, ALinkFollowedElsewhereWhileRunningComesBackThroughTheForeground)
{
    app().launch();
    take();
    // The link sends the application to the background and back, and is delivered between
    // willEnterForeground and didBecomeActive.
    EXPECT_TRUE(app().openURLFromOutside("kolvane://periodico_3", "mail"));
    EXPECT_EQ(take(), (Lines{"willResignActive", "posted UIApplicationWillResignActiveNotification",
                             "didEnterBackground", "posted UIApplicationDidEnterBackgroundNotification",
                             "willEnterForeground", "posted UIApplicationWillEnterForegroundNotification",
                             "openURL kolvane://periodico_3 from mail", "didBecomeActive",
                             "posted UIApplicationDidBecomeActiveNotification"}));
    EXPECT_EQ(app().state(), ApplicationState::Active);

    // One that may not live in the background ends there and opens nothing.
    std::vector<int> exits;
    app().setExitHandler([&](int code) { exits.push_back(code); });
    app().setKeepsAliveInBackground(false);
    EXPECT_FALSE(app().openURLFromOutside("kolvane://periodico_3"));
    EXPECT_EQ(exits, std::vector<int>{0});
    for (const auto& line : take())
        EXPECT_EQ(line.find("openURL"), std::string::npos) << line;
}

TEST_F(ApplicationTest, WithoutADelegateTheLifeCycleStillRuns)
{
    // With no delegate the state still changes, but there is nobody to accept a URL, so openURL()
    // answers false.
    app().setDelegate(nullptr);
    app().launch();
    app().enterBackground();
    app().memoryWarning();
    EXPECT_FALSE(app().openURL("kolvane://x"));
    EXPECT_EQ(app().state(), ApplicationState::Background);
    app().setApplicationIconBadgeNumber(4);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 4);
}

} // namespace
