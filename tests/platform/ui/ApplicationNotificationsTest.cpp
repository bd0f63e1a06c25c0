/*
 * These tests follow notifications from the shared device objects through the shared application
 * to its delegate, which records what it receives. Tests schedule a reminder or ask for a push
 * answer, then advance the clock or run the main loop to let it arrive. Because the application,
 * the notification center and the push object are shared, tests imitate restarts by resetting them
 * through the registry. The later tests cover reminders that fell due while nothing was running,
 * which arrive in the launch options instead of through a callback.
 */
#include "platform/base/Shared.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/ui/Application.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace ui;

namespace {

struct NotifiedDelegate : ApplicationDelegate {
    Json launchOptions;
    std::optional<unsigned> registerAtLaunch; // push types asked for in didFinishLaunching
    std::vector<Json> locals;
    std::vector<Json> remotes;
    std::vector<std::vector<std::uint8_t>> tokens;
    std::vector<std::string> failures;

    bool didFinishLaunching(const Json& options) override
    {
        launchOptions = options;
        // Registering from inside this callback tests the earliest moment a program can ask, while
        // launch has not yet returned.
        if (registerAtLaunch)
            device::RemoteNotifications::shared().registerForRemoteNotificationTypes(*registerAtLaunch);
        return true;
    }
    void didReceiveLocalNotification(const Json& notification) override { locals.push_back(notification); }
    void didReceiveRemoteNotification(const Json& payload) override { remotes.push_back(payload); }
    void didRegisterForRemoteNotifications(const std::vector<std::uint8_t>& token) override { tokens.push_back(token); }
    void didFailToRegisterForRemoteNotifications(const std::string& error) override { failures.push_back(error); }
    // Launch options are left out on purpose: a plain launch keeps this false, so it answers only
    // for the four notification callbacks.
    bool toldAnything() const { return !locals.empty() || !remotes.empty() || !tokens.empty() || !failures.empty(); }
};

class ApplicationNotificationsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
    }
    void TearDown() override
    {
        MainLoopTest::TearDown();
    }
    static Application& app() { return Application::shared(); }
    static device::LocalNotificationCenter& center() { return device::LocalNotificationCenter::shared(); }

    void launch(const Json& options = Json::object())
    {
        // The delegate has to be in place first, since launch itself calls didFinishLaunching on
        // it.
        app().setDelegate(delegate);
        ASSERT_TRUE(app().launch(options));
    }
    device::LocalNotification reminder(double inSeconds, const std::string& type)
    {
        device::LocalNotification n;
        // The fire date is an absolute time taken from the test clock, so a reminder of 10 falls
        // due once advance has covered 10 seconds from here.
        n.fireDate = clock().now() + inSeconds;
        n.alertBody = "Tu equipo ya ha descansado";
        n.userInfo = {{"type", type}};
        return n;
    }

    TempDataDir data;
    std::shared_ptr<NotifiedDelegate> delegate = std::make_shared<NotifiedDelegate>();
};

TEST_F(ApplicationNotificationsTest, ALocalNotificationFallingDueReachesTheDelegateOnce)
{
    launch();
    const std::string id = center().scheduleLocalNotification(reminder(10, "energy_notification"));

    // Stopping a tenth of a second short and then covering the rest pins delivery to the due time:
    // nothing at 9.9, one call at 10.
    advance(9.9);
    EXPECT_TRUE(delegate->locals.empty());
    advance(0.1);
    ASSERT_EQ(delegate->locals.size(), 1u);
    const Json& told = delegate->locals[0];
    EXPECT_EQ(told["userInfo"], Json({{"type", "energy_notification"}}));
    EXPECT_EQ(told["alertBody"], "Tu equipo ya ha descansado");
    EXPECT_EQ(told["identifier"], id);

    // A further hour and an extra loop pass would expose a reminder that repeats or is delivered
    // twice.
    advance(3600);
    base::RunLoop::main().runOnce();
    EXPECT_EQ(delegate->locals.size(), 1u);
}

TEST_F(ApplicationNotificationsTest, PushRegistrationAnswersReachTheDelegate)
{
    struct Case {
        std::optional<std::string> tokenHex;
        bool registers;
    };
    // This makes 64 hex digits, or 32 bytes. The leading "00" checks that a zero byte survives the
    // trip to bytes and back to text.
    const std::string hex = "00ff" + std::string(60, 'a');
    // A missing token and a malformed one must both end in exactly one failure and no token.
    for (const Case& c : {Case{hex, true}, Case{std::nullopt, false}, Case{std::string("not hex!"), false}}) {
        SCOPED_TRACE(c.tokenHex.value_or("(none)"));
        // Each case starts from new shared objects and a new delegate, otherwise the counts of one
        // case would carry into the next. The token is set before launch because registration
        // happens during it.
        resetSharedObjects();
        delegate = std::make_shared<NotifiedDelegate>();
        delegate->registerAtLaunch = device::RemoteNotificationTypeAlert; // asked for while launching
        device::RemoteNotifications::shared().setDeviceToken(c.tokenHex);
        launch();

        base::RunLoop::main().runOnce();

        if (c.registers) {
            ASSERT_EQ(delegate->tokens.size(), 1u);
            EXPECT_EQ(device::RemoteNotifications::hexString(delegate->tokens[0]), hex);
            EXPECT_TRUE(delegate->failures.empty());
        } else {
            EXPECT_TRUE(delegate->tokens.empty());
            ASSERT_EQ(delegate->failures.size(), 1u);
            EXPECT_FALSE(delegate->failures[0].empty());
        }
    }
}

TEST_F(ApplicationNotificationsTest, APushPayloadReachesTheDelegate)
{
    launch();
    // The second top-level key sits beside "aps" to check that the payload arrives whole, not just
    // its standard part.
    const Json payload = {{"aps", {{"alert", "Has ganado la subasta"}}}, {"vsm_msg", {{"accion", "SUBASTA"}}}};
    device::RemoteNotifications::shared().deliverRemoteNotification(payload);
    base::RunLoop::main().runOnce();
    EXPECT_EQ(delegate->remotes, std::vector<Json>{payload});
}

TEST_F(ApplicationNotificationsTest, NothingIsToldBeforeLaunchOrAfterTheApplicationIsGone)
{
    // Setting a delegate is not enough to be told anything: this reminder falls due after 5
    // seconds with the application still not launched.
    app().setDelegate(delegate);
    center().scheduleLocalNotification(reminder(5, "before_launch"));
    advance(5);
    EXPECT_FALSE(delegate->toldAnything()) << "not launched yet";

    launch();
    // A reminder, a registration answer and a push payload are all left outstanding here. The
    // application is destroyed before the clock or the loop moves, so each of them arrives with
    // nobody to receive it.
    center().scheduleLocalNotification(reminder(10, "after_gone"));
    device::RemoteNotifications::shared().registerForRemoteNotificationTypes(device::RemoteNotificationTypeBadge);
    device::RemoteNotifications::shared().deliverRemoteNotification({{"aps", {{"alert", "x"}}}});
    base::SharedRegistry::reset<ui::Application>(); // the handlers stay with the device, holding a dead application

    advance(10);
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(delegate->toldAnything());

    // A new application hooks itself up again.
    auto next = std::make_shared<NotifiedDelegate>();
    delegate = next;
    launch();
    center().scheduleLocalNotification(reminder(1, "next"));
    advance(1);
    ASSERT_EQ(next->locals.size(), 1u);
    EXPECT_EQ(next->locals[0]["userInfo"]["type"], "next");
}

TEST_F(ApplicationNotificationsTest, ATerminatedApplicationIsToldNothing)
{
    // An exit handler that does nothing lets the test carry on after terminate.
    app().setExitHandler([](int) {});
    launch();
    center().scheduleLocalNotification(reminder(10, "late"));
    // Unlike in the previous test, the application object still exists here. One event was
    // scheduled before this call and the other is requested after it, and neither may reach the
    // delegate.
    app().terminate();
    advance(10);
    device::RemoteNotifications::shared().registerForRemoteNotificationTypes(device::RemoteNotificationTypeAlert);
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(delegate->toldAnything());
}

class MissedLocalNotificationTest : public ApplicationNotificationsTest {
protected:
    // Schedules reminders, then the program ends and the clock runs past them.
    void missWhileNotRunning(const std::vector<std::pair<double, std::string>>& reminders, double downFor)
    {
        for (const auto& [inSeconds, type] : reminders)
            center().scheduleLocalNotification(reminder(inSeconds, type));
        // Dropping the center stands for the end of the program. The clock then moves with no
        // center to deliver anything, and the next use of center() creates a new one that has to
        // recover the reminders left by the old.
        base::SharedRegistry::reset<device::LocalNotificationCenter>();
        advance(downFor);
    }
};

TEST_F(MissedLocalNotificationTest, TheLatestOneMissedComesInTheLaunchOptionsOnce)
{
    // After 30 seconds the reminders at 20 and 10 are overdue and the one at 3600 is not. The
    // later of the two is scheduled first, so picking the last one scheduled would give the wrong
    // answer.
    missWhileNotRunning({{20, "training_notification_5"}, {10, "energy_notification"}, {3600, "still_pending"}}, 30);

    launch();

    ASSERT_TRUE(delegate->launchOptions.contains(kLaunchOptionsLocalNotificationKey));
    const Json& missed = delegate->launchOptions[kLaunchOptionsLocalNotificationKey];
    EXPECT_EQ(missed["userInfo"], Json({{"type", "training_notification_5"}}));
    EXPECT_TRUE(delegate->locals.empty()) << "handed over at launch, not as a notification while running";
    // Only the reminder at 3600 remains. The one at 10 is dropped as well, though it was never
    // reported to the delegate.
    EXPECT_EQ(center().scheduledLocalNotifications().size(), 1u);

    // A second application in the same process is not launched by it again.
    base::SharedRegistry::reset<ui::Application>();
    delegate = std::make_shared<NotifiedDelegate>();
    launch();
    EXPECT_FALSE(delegate->launchOptions.contains(kLaunchOptionsLocalNotificationKey));
}

TEST_F(MissedLocalNotificationTest, OptionsThatNameWhatOpenedTheProgramAreLeftAlone)
{
    const Json remote = {{"aps", {{"alert", "Nuevo socio"}}}};
    // The last case already holds a local notification, which the missed one must not replace.
    const std::vector<Json> cases = {
        {{kLaunchOptionsRemoteNotificationKey, remote}},
        {{kLaunchOptionsURLKey, "kolvane://periodico_11"}},
        {{kLaunchOptionsLocalNotificationKey, {{"userInfo", {{"type", "given"}}}}}},
    };
    for (const Json& options : cases) {
        SCOPED_TRACE(options.dump());
        resetSharedObjects();
        delegate = std::make_shared<NotifiedDelegate>();
        // The reminder is due at 5 and the clock runs to 10, so there really is a missed one that
        // launch could have added to the options.
        missWhileNotRunning({{5, "missed"}}, 10);
        launch(options);
        // Comparing the whole object catches an added key as well as a changed value.
        EXPECT_EQ(delegate->launchOptions, options);
    }
}

} // namespace
