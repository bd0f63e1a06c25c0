/*
 * Runs the app delegate through launch, background, return, logout, push and opened links against
 * a test server, then checks the screen, the shared managers and the requests sent. Tests launch
 * the app first, queue an answer under a script's name, trigger the event, and wait for the
 * request and its handling before asserting. Time moves by explicit advances, so delays are
 * measured in exact seconds. The managers, the application object and the notification centre are
 * shared instances, so values such as the user id or the background permission must be in place
 * before the event that reads them. Cases that differ only in data are tables, with the expected
 * outcome stored in each row.
 */
#include "app/KolvaneAppDelegateiPhone.h"
#include "tests/app/AppDelegateTestSupport.h"

#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "app/AnimationFakeView.h"
#include "app/AnimationFakeView.h"
#include "app/LocalPushPlayerOverlay.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/device/Sound.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/services/SocialNetworkKit.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/RootViewControllerCore.h"
#include "tests/support/WaitForQuiet.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <string>
#include <vector>

namespace {

// Adds to the delegate fixture a way to reach a settled home screen, and readers for what the
// window, the server and the club tab hold at the moment of the call.
class LifeCycleTest : public AppDelegateTest {
protected:
    // Logged in, the loading view gone and the home screen filled.
    void reachHome()
    {
        // With the address known beforehand the launch skips the url_iphone request, which lets
        // later tests expect none at all. It has to be set before the launch.
        AppConfigManager::sharedManager().setPHPBaseURL(testServer.baseUrl());
        // ASSERT macros leave the function they stand in without a value, so this helper has to
        // return void.
        ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
        // Login comes before the loading view has gone. These five seconds let it leave and the
        // home screen fill.
        advance(5.0);
        ASSERT_FALSE(delegate->loadingFakeView());
    }

    // Finds overlays of type T among the window's direct subviews, in subview order. The match is
    // a dynamic cast, so objects of classes derived from T are returned too; a caller who wants
    // the exact class must filter them out.
    template <class T>
    std::vector<std::shared_ptr<T>> shown() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& view : delegate->window()->subviews())
            if (auto overlay = std::dynamic_pointer_cast<T>(view))
                found.push_back(overlay);
        return found;
    }

    // The total since the requests were last cleared, the launch's own included. Tests therefore
    // take a reading before the event and compare against it.
    std::size_t count(const std::string& script) { return server().requestsFor(script).size(); }

    // The class a screen on top of the club tab stands for ("" for none).
    std::string topClubScreen() const
    {
        // A missing or different tab bar gives a null pointer here, and an empty club stack gives
        // a null screen below; both end as the empty string.
        auto tabs = std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController());
        auto top = tabs ? tabs->navClub()->topViewController() : nullptr;
        // A screen is made from the interface file of its class's name.
        return top ? top->nibName() : "";
    }
};

// ---------------------------------------------------------------- background

// Logged in, background allowed, a memory warning 4.9 s before.
class BackgroundTable : public LifeCycleTest, public ::testing::WithParamInterface<std::tuple<bool, bool, bool>> {
protected:
    // Goes to the background; whether the process was ended.
    bool endsInTheBackground(bool loggedIn, bool allowed, std::optional<double> memoryWarningSecondsAgo)
    {
        // The delegate is installed without a launch: the decision under test needs just the user
        // id, the permission and the time of the last memory warning.
        delegate = std::make_shared<RecordingDelegate>();
        auto& app = ui::Application::shared();
        app.setDelegate(delegate);
        if (loggedIn)
            UserManager::sharedManager().setUserId("7");
        AppConfigManager::sharedManager().setAllowBackgroundExecution(allowed);
        if (memoryWarningSecondsAgo) {
            app.memoryWarning();
            advance(*memoryWarningSecondsAgo);
        }
        app.enterBackground();
        // exitRequest is an optional that stays empty while the process is to go on. An empty
        // optional never equals 0, so this is true only when an exit with code 0 was asked for.
        return app.exitRequest() == 0;
    }
};

// Checks all eight combinations of the three flags. One of them, logged in, allowed and not
// warned, keeps the process alive; the other seven end it.
TEST_P(BackgroundTable, TheProcessStaysAliveOnlyLoggedInAllowedAndWithoutARecentMemoryWarning)
{
    const auto [loggedIn, allowed, warned] = GetParam();
    // 4.9 seconds lies just inside the five-second window, so the warning still counts when the
    // background is entered.
    const bool ends = endsInTheBackground(loggedIn, allowed, warned ? std::optional<double>(4.9) : std::nullopt);
    EXPECT_EQ(ends, !(loggedIn && allowed && !warned));
}

// Combine varies the flags in tuple order: logged in, allowed, warned. GetParam is unpacked in
// that same order, so both must change together.
INSTANTIATE_TEST_SUITE_P(Table, BackgroundTable, ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                             // Builds a distinct suffix of letters for each combination, as gtest
                             // demands unique names without spaces or punctuation. For example
                             // (true, false, true) becomes loggedInNotAllowedRecentMemoryWarning.
                             return std::string(std::get<0>(info.param) ? "loggedIn" : "loggedOut") +
                                    (std::get<1>(info.param) ? "Allowed" : "NotAllowed") +
                                    (std::get<2>(info.param) ? "RecentMemoryWarning" : "");
                         });

// Follows the flag through two warnings, at 0 s and at 3 s, to show that the window is counted
// from the later one.
TEST_F(LifeCycleTest, AMemoryWarningOlderThanFiveSecondsNoLongerEndsTheProcess)
{
    delegate = std::make_shared<RecordingDelegate>();
    auto& app = ui::Application::shared();
    app.setDelegate(delegate);
    UserManager::sharedManager().setUserId("7");
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    app.memoryWarning();
    advance(3.0);
    // A second warning starts the five seconds again.
    app.memoryWarning();
    // Now at 6 s: the first warning is past its five seconds, but the second is 3 s old, so the
    // flag must still be set.
    advance(3.0);
    EXPECT_TRUE(delegate->memoryWarningDisablesBackground());
    // Now at 8.1 s, which is 5.1 s after the second warning. The flag has gone, and entering the
    // background no longer asks for an exit.
    advance(2.1);
    EXPECT_FALSE(delegate->memoryWarningDisablesBackground());
    app.enterBackground();
    EXPECT_EQ(app.exitRequest(), std::nullopt);
}

TEST_F(LifeCycleTest, TheBackgroundSchedulesTheComeBackRemindersAndSetsTheBadge)
{
    // The reminders take their wording from these texts: the second reminder's body is
    // dias_sin_entrar_2 and its button is juega_ahora. They must be loaded before the background
    // is entered.
    Json texts = {{"notif_push",
                   {{"juega_ahora", "Play"}, {"dias_sin_entrar_2", "Two days away"}, {"dias_sin_entrar_3", "A week"}}}};
    I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    auto& user = UserManager::sharedManager();
    user.setUserId("7");
    // A time of 0 means no reminder. Of the three times set here, two lead to a notification.
    user.setTime_to_enter1(0);
    user.setTime_to_enter2(3600);
    user.setTime_to_enter3(86400);
    // The badge is the sum of both counters, 2 + 3 = 5.
    user.setNumPartnersRequest(2);
    user.setNumUnreadMessages(3);
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    delegate = std::make_shared<RecordingDelegate>();
    auto& app = ui::Application::shared();
    app.setDelegate(delegate);
    // Read before the background is entered. The fire date is later compared with now + 3600
    // exactly, so the clock must not be advanced in between.
    const double now = base::now();

    app.enterBackground();
    // Termination schedules them again, in place of the pending ones.
    delegate->willTerminate();

    auto scheduled = device::LocalNotificationCenter::shared().scheduledLocalNotifications();
    // Sorted by fire date so that the checks below don't depend on the order in which the
    // notifications are listed.
    std::sort(scheduled.begin(), scheduled.end(), [](const auto& a, const auto& b) { return a.fireDate < b.fireDate; });
    // Two and not four: the background and the termination each schedule the same pair, and the
    // second pass replaces the first.
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].userInfo, (Json{{"type", "time_to_enter2_notification"}}));
    EXPECT_DOUBLE_EQ(scheduled[0].fireDate, now + 3600);
    EXPECT_EQ(scheduled[0].alertBody, "Two days away");
    EXPECT_EQ(scheduled[0].alertAction, "Play");
    EXPECT_EQ(scheduled[1].userInfo, (Json{{"type", "time_to_enter3_notification"}}));
    EXPECT_EQ(app.applicationIconBadgeNumber(), 5);
    EXPECT_EQ(app.exitRequest(), std::nullopt);
}

// ---------------------------------------------------------------- return

struct ForegroundCase {
    std::string name;
    std::optional<Answer> answer; // nullopt: the connection is dropped
    // A regeneration drops the session and loads the configuration again, while the server address
    // is kept.
    bool regenerates;
    // A refresh keeps the session and asks for a forced reload of the home screen.
    bool refreshes;
    // Set for rows whose answer carries a user record, which must then show up in the user's
    // budget.
    bool appliesRecord = false;
};

class ForegroundTable : public LifeCycleTest, public ::testing::WithParamInterface<ForegroundCase> {};

// Sends the app to the background and back with a prepared answer to the session check, then tells
// the three outcomes apart: regeneration, refresh, or just a message when no answer came.
TEST_P(ForegroundTable, TheSessionCheckRegeneratesOnMinusFiveOrThreeAndRefreshesOnAnythingElse)
{
    const auto& c = GetParam();
    reachHome();
    // Without this permission going to the background would ask the process to exit.
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    // Cleared first, so that the observer below reports just a reload asked for by the return.
    UserManager::sharedManager().setForzeReloadDesktop(false);
    bool forced = false;
    // Remembers that the flag was true at some moment. Reading it at the end would not do, as the
    // home screen may have cleared it by then.
    auto forcing = UserManager::sharedManager().observe("forzeReloadDesktop", [&](const std::string&) {
        forced = forced || UserManager::sharedManager().forzeReloadDesktop();
    });
    int foregroundNotices = 0;
    auto notices = base::NotificationCenter::defaultCenter().observe(
        KolvaneAppDelegate::kEnterForegroundReceivedNotification, [&](const base::Notification&) { ++foregroundNotices; });
    // Queued before the return, because the session check goes out as soon as the app is in the
    // foreground again.
    server().enqueue("session_check", c.answer ? *c.answer : Answer::dropConnection());
    // The launch has already loaded the configuration, so a regeneration is recognised by an
    // increase over this number.
    const std::size_t configurations = count("app_configuration");
    auto& app = ui::Application::shared();

    app.enterBackground();
    app.enterForeground();
    // The overlays were cleared and the open screens told at once.
    EXPECT_EQ(foregroundNotices, 1);
    ASSERT_TRUE(runUntil([&] { return count("session_check") == 1; }, 10.0));
    waitForRequestsHandled();
    // A regeneration loads the configuration after this delay. Without the wait a reload could not
    // have begun yet.
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    waitForRequestsHandled();

    // Either sign is enough: the regeneration may still be running, or its configuration request
    // may already have reached the server.
    EXPECT_EQ(delegate->regeneratingSession() || count("app_configuration") > configurations, c.regenerates);
    EXPECT_EQ(count("url_iphone"), 0u);
    // The forced home reload was asked for (the home screen honours and
    // clears it as soon as the foreground is posted).
    EXPECT_EQ(forced, c.refreshes);
    // The return itself posts one notice. A refresh adds a second, and so does a regeneration:
    // sessionLost gives 1 + 1 = 2, while noAnswer stays at 1 + 0 = 1.
    EXPECT_EQ(foregroundNotices, c.refreshes ? 2 : 1 + int(c.regenerates));
    if (c.appliesRecord) {
        EXPECT_EQ(UserManager::sharedManager().budget(), 4321);
    }
    // This holds for the dropped connection alone, the one row that neither regenerates nor
    // refreshes.
    if (!c.regenerates && !c.refreshes) {
        EXPECT_EQ(shown<ErrorMessageOverlay>().size(), 1u); // the generic message of the status policy
    }
}

// The budget of 4321 differs from the one the launch leaves, so finding it in the user manager
// proves that this record was applied.
const Json kRefreshedUser = {{"id", 1}, {"nombre", "Ana"}, {"presupuesto", 4321}};

// Statuses -5 and -3 regenerate. Every other answer refreshes, even one without a status or one
// that is an array instead of an object, and a record sent with status 1 is applied just as with
// 0. The dropped connection does neither.
INSTANTIATE_TEST_SUITE_P(
    Table, ForegroundTable,
    ::testing::Values(
        ForegroundCase{"sessionLost", Answer::json({{"status", -5}}), true, false},
        ForegroundCase{"sessionRefused", Answer::json({{"status", -3}}), true, false},
        ForegroundCase{"good", Answer::json({{"status", 0}, {"usuario", kRefreshedUser}}), false, true, true},
        ForegroundCase{"otherStatusAppliedAllTheSame", Answer::json({{"status", 1}, {"usuario", kRefreshedUser}}),
                       false, true, true},
        ForegroundCase{"withAMessage", Answer::json({{"status", 99}, {"mensaje", "Hola"}}), false, true},
        ForegroundCase{"noStatus", Answer::json(Json::object()), false, true},
        ForegroundCase{"wrongShape", Answer::json(Json::array({1, 2})), false, true},
        ForegroundCase{"noAnswer", std::nullopt, false, false}),
    [](const auto& info) { return info.param.name; });

// The session check's record that comes while the configuration is being
// loaded again is not read against it: it is applied once the
// configuration is in.
TEST_F(LifeCycleTest, TheSessionChecksRecordWaitsForAConfigurationBeingLoaded)
{
    reachHome();
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    const int budget = UserManager::sharedManager().budget();
    // If the launch had already set 4321, the later checks could not tell an applied record from a
    // waiting one.
    ASSERT_NE(budget, 4321);
    server().enqueue("session_check", Answer::json({{"status", 0}, {"usuario", kRefreshedUser}}));
    auto& app = ui::Application::shared();
    app.enterBackground();
    // Stands in for a configuration load in progress. It is set before the return, so that the
    // session check's answer finds the configuration not loaded.
    AppConfigManager::sharedManager().setIsLoaded(false);
    app.enterForeground();
    ASSERT_TRUE(runUntil([&] { return count("session_check") == 1; }, 10.0));
    waitForRequestsHandled();
    // The answer has been received and handled by now, yet the budget is unchanged: the record is
    // being held back.
    EXPECT_EQ(UserManager::sharedManager().budget(), budget);

    // Setting the flag is what releases the record. It is applied within this call, as the next
    // line reads the budget without any waiting.
    AppConfigManager::sharedManager().setIsLoaded(true);
    EXPECT_EQ(UserManager::sharedManager().budget(), 4321);
}

TEST_F(LifeCycleTest, ReturningClearsMessagesAndAnIntroFromTheScreen)
{
    reachHome();
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    // Puts up one message and one intro, the two kinds of overlay the return has to take away.
    ErrorMessageOverlay::make()->showWithType(1, "Antes");
    AnimationFakeView::showOverlayonHide({});
    advance(1.0);
    // Confirms that both overlays are really on the window. Otherwise the empty lists at the end
    // would prove nothing.
    ASSERT_EQ(shown<ErrorMessageOverlay>().size(), 1u);
    ASSERT_EQ(shown<AnimationFakeView>().size(), 1u);

    auto& app = ui::Application::shared();
    app.enterBackground();
    app.enterForeground();
    advance(1.0);
    EXPECT_TRUE(shown<ErrorMessageOverlay>().empty());
    EXPECT_TRUE(shown<AnimationFakeView>().empty());
}

// Back from the background with no loading view shown, the player stays
// where he was: on another tab, or deep in the home's stack (a match's
// result screen), instead of the home tab refilled over it.
TEST_F(LifeCycleTest, ReturningLeavesThePlayerOnTheScreenHeWasOn)
{
    reachHome();
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    auto tabs = std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController());
    ASSERT_TRUE(tabs);
    auto& app = ui::Application::shared();
    // The home tab covers a screen deep in the home's own stack, the club tab a player who had
    // left the home altogether.
    for (const int tab : {KLTabBarControllerCore::kHomeTab, KLTabBarControllerCore::kClubTab}) {
        SCOPED_TRACE(tab);
        tabs->setSelectedIndex(tab);
        advance(1.0);
        auto stack = tabs->getNavigationForSelection(tab);
        // A bare controller plays the open screen. It is later compared by pointer, so a rebuilt
        // stack with a similar screen on top would not pass.
        auto there = std::make_shared<ui::ViewController>();
        stack->pushViewController(there, false);
        advance(1.0);
        // Taken after the push, so the later comparison also notices screens added or removed
        // underneath the top one.
        const std::size_t depth = stack->viewControllers().size();
        server().enqueue("session_check", Answer::json({{"status", 0}, {"usuario", {{"id", 1}, {"nombre", "Ana"}}}}));

        app.enterBackground();
        app.enterForeground();
        ASSERT_TRUE(runUntil([&] { return count("session_check") >= 1; }, 10.0));
        waitForRequestsHandled();
        advance(1.0);

        EXPECT_EQ(tabs->selectedIndex(), tab);
        EXPECT_EQ(stack->topViewController(), there);
        EXPECT_EQ(stack->viewControllers().size(), depth);
        // Starts the next tab's count at zero. With the first round's session check still
        // recorded, the wait above would end before the new request was sent.
        server().clearRequests();
        // Takes the pushed screen off again, so that nothing of this round stays in the tab's
        // stack.
        stack->popViewController(false);
        advance(1.0);
    }
}

// Starts a regeneration through a status -5 answer, asks for another while it runs, and shows by
// the request counts that only one took place.
TEST_F(LifeCycleTest, ASecondRegenerationWhileOneRunsDoesNothingAndTheBaseURLIsKept)
{
    reachHome();
    const std::size_t configurations = count("app_configuration");
    // Status -5 of any answer, through the status policy's hook.
    KLRequestHandler::sharedHandler()->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse({{"status", -5}});
    waitForRequestsHandled();
    ASSERT_TRUE(delegate->regeneratingSession());
    EXPECT_TRUE(delegate->loadingFakeView());
    // The old session string is dropped at once, before the new login has brought another.
    EXPECT_FALSE(VSMRequestManager::sharedManager().strSession().has_value());
    auto home = std::dynamic_pointer_cast<RootViewControllerCore>(delegate->rootViewController());
    // Both flags are reset, so the home screen counts as not yet filled and can be filled again
    // after the new login.
    EXPECT_FALSE(home->filledFromDelegate());
    EXPECT_FALSE(home->splashAppeared());
    // The second request, made while the first still runs. Had it started a load of its own, the
    // count of configuration requests below would be higher by two instead of one.
    delegate->regenerateSession();

    advance(KolvaneAppDelegate::kLoadCoreDelay);
    ASSERT_TRUE(runUntil([&] { return count("app_configuration") > configurations && loggedIn(); }, 10.0));
    // The loading ends with the user applied: wait for it, not for a stretch of time.
    runUntil([&] { return !delegate->regeneratingSession(); }, 10.0);
    EXPECT_EQ(count("app_configuration"), configurations + 1);
    // No new bootstrap request: the regeneration goes on with the address it already had.
    EXPECT_EQ(count("url_iphone"), 0u);
    EXPECT_FALSE(delegate->regeneratingSession());
    // Logged in again, the home screen is filled once the loading view goes.
    advance(5.0);
    EXPECT_TRUE(home->filledFromDelegate());
}

TEST_F(LifeCycleTest, RemovingTheOverlaysTakesARunningIntroAwaySilently)
{
    // With this value set before the launch, an intro is already running when the login completes;
    // the size check below depends on it.
    AppConfigManager::setResourcePlistOverride("licencia", 10001);
    AppConfigManager::sharedManager().setPHPBaseURL(testServer.baseUrl());
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    // The pointers are kept so that the intro can still be questioned after it has been taken off
    // the window.
    const auto intros = shown<AnimationFakeView>();
    ASSERT_EQ(intros.size(), 1u);
    EXPECT_TRUE(intros[0]->isShowing());

    delegate->removeOverlays();
    // The intro stops counting as showing within the call itself. Its absence from the window is
    // checked a second later.
    EXPECT_FALSE(intros[0]->isShowing());
    EXPECT_FALSE(delegate->loadingFakeView());
    advance(1.0);
    EXPECT_TRUE(shown<AnimationFakeView>().empty());
}

// Calls the delegate's two logout callbacks directly, without a request, so the results they
// receive are exactly the ones written here.
TEST_F(LifeCycleTest, ALogoutShowsTheLoginChoicesAtOnceAndAFailedOneGoesToTheStatusPolicy)
{
    reachHome();
    auto& user = UserManager::sharedManager();
    auto tabs = std::dynamic_pointer_cast<KLTabBarControllerCore>(delegate->tabBarController());
    // Leaves the home tab first, so that the switch back to it by the logout can be seen.
    tabs->setSelectedIndex(KLTabBarControllerCore::kClubTab);
    // Discards the steps recorded during launch; the list compared below must hold the logout's
    // steps and nothing earlier.
    delegate->steps.clear();

    delegate->userManagerDidSuccessLogoutWithResults(user, {{"status", 0}});
    // The order matters as well as the content: the login buttons come last, after the
    // configuration and the texts have been reported as loaded.
    EXPECT_EQ(delegate->steps,
              (std::vector<std::string>{"showWithoutAnimation", "configurationLoaded", "textsLoaded", "showLoginButtons"}));
    EXPECT_FALSE(VSMRequestManager::sharedManager().strSession().has_value());
    EXPECT_EQ(tabs->selectedIndex(), KLTabBarControllerCore::kHomeTab);
    EXPECT_FALSE(std::dynamic_pointer_cast<RootViewControllerCore>(delegate->rootViewController())->filledFromDelegate());

    delegate->userManagerDidFailLogoutWithResults(user, {{"status", 1}, {"mensaje", "No se pudo"}});
    waitForRequestsHandled();
    // lastMessage joins the overlay's type and text with a colon. Here the type is the answer's
    // status, 1.
    EXPECT_EQ(lastMessage(), "1:No se pudo");
}

// A refused logout's user record is applied once, whether the request went
// with default handling (an erasure) or without (a linked user's logout).
TEST_F(LifeCycleTest, ARefusedLogoutsUserRecordIsAppliedOnce)
{
    reachHome();
    auto& user = UserManager::sharedManager();
    // The same doLogout call leads to different scripts: a user without linked data goes to
    // usuario_baja, a linked one to usuario_logout.
    const struct {
        const char* script;
        bool linked;
        int status;
    } cases[] = {{"usuario_baja", false, 99}, {"usuario_logout", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Nothing in the loop removes the link again, so unlinked rows have to stand before linked
        // ones.
        if (c.linked)
            KLConnectManager::sharedManager().setVsmData({{"id_vsm", 3}, {"nick", "mk"}});
        // Starts from a value other than the 90 in the answer, and before the observer is
        // attached, so that this call is not counted.
        user.setShields(10);
        int shieldSets = 0;
        auto counting = user.observe("shields", [&](const std::string&) { shieldSets++; });
        server().enqueue(c.script, Answer::json({{"status", c.status}, {"mensaje", "Not now"},
                                                 {"usuario", {{"id", "1"}, {"escudos", 90}}}}));
        user.doLogout();
        ASSERT_TRUE(runUntil([&] { return !server().requestsFor(c.script).empty(); }, 10.0));
        waitForRequestsHandled();
        EXPECT_EQ(user.shields(), 90);
        // The value alone would look right even after two applications; the number of
        // notifications is what shows there was one.
        EXPECT_EQ(shieldSets, 1);
    }
}

// A refused logout or erasure tells the player once: an erasure's answer
// went through the status policy on its way (its message is shown there),
// a linked user's logout did not (the failure hands it to the policy).
TEST_F(LifeCycleTest, ARefusedLogoutOrErasureShowsItsMessageOnce)
{
    reachHome();
    auto& user = UserManager::sharedManager();
    // Both scripts are tried with status 1 and with status 99, as the message must appear once
    // whichever route handles it.
    const struct {
        const char* script;
        bool linked;
        int status;
    } cases[] = {{"usuario_baja", false, 99}, {"usuario_baja", false, 1}, {"usuario_logout", true, 1},
                 {"usuario_logout", true, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + std::to_string(c.status));
        // All rows use the same text, so a message left from the row before would be counted as a
        // second one.
        for (const auto& message : messages())
            message->removeFromSuperview();
        if (c.linked)
            KLConnectManager::sharedManager().setVsmData({{"id_vsm", 3}, {"nick", "mk"}});
        // Scripts repeat in the table. The wait below therefore looks for one request more than
        // before, not just for any request.
        const std::size_t sent = server().requestsFor(c.script).size();
        server().enqueue(c.script, Answer::json({{"status", c.status}, {"mensaje", "No puedes irte ahora"}}));
        user.doLogout();
        ASSERT_TRUE(runUntil([&] { return server().requestsFor(c.script).size() > sent; }, 10.0));
        waitForRequestsHandled();
        std::size_t told = 0;
        // Adds 1 for each overlay that is still showing and carries exactly this text. A message
        // shown twice gives 2, a lost one 0.
        for (const auto& message : messages())
            told += message->isShowing() && message->txtView()->text() == "No puedes irte ahora";
        EXPECT_EQ(told, 1u);
        EXPECT_EQ(lastMessage(), std::to_string(c.status) + ":No puedes irte ahora");
    }
}

// An erasure refused with a status the status policy lets through to the
// caller (100, 601 to 607) leaves the account as it is and is shown once,
// by the policy on the answer's way in: only 604 (the generic message) and
// 605 (the footballer message) show anything.
TEST_F(LifeCycleTest, AnErasureRefusedWithAStatusThatReachesItsCallerIsShownOnce)
{
    reachHome();
    auto& user = UserManager::sharedManager();
    // A copy from before the refusals, against which the user id is compared after each status.
    const std::optional<std::string> userId = user.userId();
    ASSERT_TRUE(userId);
    // The footballer that the answer carries under datos, as the message for status 605 is about
    // one.
    const Json footballer = {{"id", 7}, {"nombre", "Ruiz"}, {"posicion", 2}};
    for (const int status : {100, 601, 602, 603, 604, 605, 606, 607}) {
        SCOPED_TRACE(status);
        for (const auto& message : shown<ErrorMessageOverlay>())
            message->removeFromSuperview();
        for (const auto& message : shown<ErrorCustomMessageOverlay>())
            message->removeFromSuperview();
        const std::size_t sent = count("usuario_baja");
        server().enqueue("usuario_baja", Answer::json({{"status", status},
                                                       {"mensaje", "No puedes irte ahora"},
                                                       {"datos", {{"jugador", footballer}}}}));
        user.doLogout();
        ASSERT_TRUE(runUntil([&] { return count("usuario_baja") > sent; }, 10.0));
        waitForRequestsHandled();
        advance(1.0);
        std::size_t generic = 0;
        // The search by dynamic cast can return custom overlays here too. They are left out so
        // that the 605 message counts as custom alone.
        for (const auto& message : shown<ErrorMessageOverlay>())
            generic += message->isShowing() && !std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(message);
        std::size_t custom = 0;
        for (const auto& message : shown<ErrorCustomMessageOverlay>())
            custom += message->isShowing();
        // Status 604 must give one generic and no custom message, 605 the reverse, and the
        // remaining six, such as 100, neither.
        EXPECT_EQ(generic, status == 604 ? 1u : 0u);
        EXPECT_EQ(custom, status == 605 ? 1u : 0u);
        EXPECT_EQ(user.userId(), userId) << "the account stays";
        EXPECT_FALSE(delegate->loadingFakeView());
    }
}

TEST_F(LifeCycleTest, BecomingActiveRenewsTheAnalyticsSessionReportsTheLaunchAndActivatesTheKit)
{
    // Recording versions of both services replace the installed ones before the launch, so the
    // launch already reports to them.
    auto analytics = std::make_shared<services::LocalGameAnalytics>();
    base::Installed<services::GameAnalytics>::replace(analytics);
    auto kit = std::make_shared<services::LocalSocialNetworkKit>();
    base::Installed<services::SocialNetworkKit>::replace(kit);
    reachHome();
    // The launch may have made such calls itself, so the checks at the end look at the increase.
    const std::size_t sessions = analytics->recorder().countOf("startNewSession");
    const std::size_t activations = kit->recorder().countOf("activateApp");

    auto& app = ui::Application::shared();
    AppConfigManager::sharedManager().setAllowBackgroundExecution(true);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(kit->recorder().countOf("activateApp"), activations + 1);
    // A new analytics session is expected only if the delegate has started analytics; otherwise
    // the count must not move.
    EXPECT_EQ(analytics->recorder().countOf("startNewSession"), sessions + (delegate->gaStarted() ? 1 : 0));
}

// ---------------------------------------------------------------- push

struct AuctionShown {
    // -1 means that no auction message was shown. The types expected in the table are 0, 1 and 2,
    // so it can't be mistaken for one.
    int type = -1;
    std::string player, manager, idPlayer;
    int money = 0;
};

// One push and all that may follow from it. A field left empty asserts that this kind of reaction
// did not happen, so each row also checks for unwanted effects.
struct PushCase {
    std::string name;
    Json payload;
    std::string message;            // "type:text" of the message overlay shown, "" for none
    std::optional<int> partnerType; // the local-notification overlay's type
    std::optional<int> auctionType;
    std::string clubScreen = {};
};

class PushTable : public LifeCycleTest, public ::testing::WithParamInterface<PushCase> {};

// Delivers a push to the running app and compares every possible reaction with the row: message,
// partner overlay, auction message and club screen.
TEST_P(PushTable, ARunningPushShowsWhatItsActionNames)
{
    const auto& c = GetParam();
    reachHome();
    AuctionShown auction;
    // The installed navigator receives the auction message through its hook, so its arguments can
    // be recorded instead of read from a screen.
    TestNavigator& lifeCycle = TestNavigator::install();
    lifeCycle.auctionMessage = [&](int type, const std::string& player, const std::string& manager,
                                                  int money, const std::string& idPlayer) {
        // Filled in the order of the struct's members, where idPlayer stands before money. The
        // callback passes these two the other way round.
        auction = {type, player, manager, idPlayer, money};
    };
    // Forgets sounds played during the launch, so the vibration found below belongs to the push.
    device::Sound::shared().clearPlayed();

    device::RemoteNotifications::shared().deliverRemoteNotification(c.payload);
    waitForRequestsHandled();

    // Checked for every row: even a push with an unknown action, or one that is not an object,
    // makes the device vibrate.
    ASSERT_FALSE(device::Sound::shared().played().empty());
    EXPECT_EQ(device::Sound::shared().played().back().systemSoundId, device::Sound::kSystemSoundVibrate);
    // The scheduler's badge goes back to 0 with the push handled.
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_EQ(lastMessage(), c.message);
    const auto partners = shown<LocalPushPlayerOverlay>();
    EXPECT_EQ(partners.empty() ? std::nullopt : std::optional<int>(partners.back()->type()), c.partnerType);
    EXPECT_EQ(auction.type == -1 ? std::nullopt : std::optional<int>(auction.type), c.auctionType);
    EXPECT_EQ(topClubScreen(), c.clubScreen);
    if (c.auctionType) {
        EXPECT_EQ(auction.player, "Rafa");
        EXPECT_EQ(auction.manager, "Lola");
        EXPECT_EQ(auction.money, 125000);
        // The payload holds the number 77, and the navigator receives it as text.
        EXPECT_EQ(auction.idPlayer, "77");
    }
}

// Builds an auction push in which only the state varies. The badge of 4 gives the check for a
// badge of 0 something to reset.
Json auctionPush(const std::string& state)
{
    return {{"aps", {{"alert", "Subasta"}, {"badge", 4}}},
            {"vsm_msg",
             {{"accion", "SUBASTA"},
              {"data", {{"estado", state}, {"jugador", "Rafa"}, {"manager", "Lola"}, {"cantidad", 125000}, {"j", 77}}}}}};
}

// Auction states map to types: OK to 0, KO to 1, OK2 to 2. An alert given as an object yields an
// empty text, hence "99:". A push without vsm_msg, with an unknown action or with a target of -2
// shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PushTable,
    ::testing::Values(
        PushCase{"auctionWon", auctionPush("OK"), "", std::nullopt, 0},
        PushCase{"auctionSold", auctionPush("OK2"), "", std::nullopt, 2},
        PushCase{"auctionOutbid", auctionPush("KO"), "", std::nullopt, 1},
        PushCase{"partners", {{"aps", {{"alert", "Nuevo socio"}}}, {"vsm_msg", {{"accion", "SOCIOS"}}}}, "", 17,
                 std::nullopt},
        PushCase{"generic", {{"aps", {{"alert", "Hola"}}}, {"vsm_msg", {{"accion", "GENERICO"}}}}, "99:Hola",
                 std::nullopt, std::nullopt},
        PushCase{"genericWithADictionaryAlert",
                 {{"aps", {{"alert", {{"body", "Hola"}}}}}, {"vsm_msg", {{"accion", "GENERICO"}}}},
                 "99:",
                 std::nullopt,
                 std::nullopt},
        PushCase{"goTo", {{"vsm_msg", {{"accion", "IR_A"}, {"tipo", 9}}}}, "", std::nullopt, std::nullopt,
                 "TrainingViewController"},
        PushCase{"goToNowhere", {{"vsm_msg", {{"accion", "IR_A"}, {"tipo", -2}}}}, "", std::nullopt, std::nullopt},
        PushCase{"unknownAction", {{"aps", {{"alert", "?"}}}, {"vsm_msg", {{"accion", "BAILAR"}}}}, "", std::nullopt,
                 std::nullopt},
        PushCase{"noGameMessage", {{"aps", {{"alert", "Hola"}, {"badge", 3}}}}, "", std::nullopt, std::nullopt},
        PushCase{"notARecord", Json::array({1, 2}), "", std::nullopt, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Starts the app with a push among its launch options. The message can appear only after login, so
// the push has to be kept until then.
TEST_F(LifeCycleTest, TheLaunchPushIsHandledByTheFirstLogin)
{
    delegate = std::make_shared<RecordingDelegate>();
    ui::Application::shared().setDelegate(delegate);
    ui::Application::shared().launch({{ui::kLaunchOptionsRemoteNotificationKey,
                                       {{"aps", {{"alert", "Bienvenido"}}}, {"vsm_msg", {{"accion", "GENERICO"}}}}}});
    // The loading proper begins after this delay, and the login wait comes after it.
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    ASSERT_TRUE(runUntil([this] { return loggedIn(); }));
    waitForRequestsHandled();
    EXPECT_EQ(lastMessage(), "99:Bienvenido");
}

// ---------------------------------------------------------------- registration

TEST_F(LifeCycleTest, TheDeviceRegistersOnceTheServerIsKnownWithAnEscapedQuery)
{
    ::setenv("KOLVANE_DEVICE_NAME", "Ana's phone & co", 1);
    // Token and device name must be set before the launch, as the registration is sent in the
    // course of it. No address is set here, so the launch has to ask for it first.
    device::RemoteNotifications::shared().setDeviceToken(
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1eff");
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    ::unsetenv("KOLVANE_DEVICE_NAME");

    const auto registrations = server().requestsFor("apns");
    ASSERT_EQ(registrations.size(), 1u);
    const auto& request = registrations.front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/apns.php");
    // The bootstrap came first: the registration waited for the address.
    EXPECT_EQ(server().requests().front().script, "url_iphone");
    // The raw query is compared at both ends to fix the order of its parts. The values in between
    // are checked in decoded form.
    EXPECT_TRUE(request.query.starts_with("task=register&appname=")) << request.query;
    EXPECT_TRUE(request.query.ends_with("&development=production&dispositivo=iphone")) << request.query;
    EXPECT_EQ(request.queryParameters.at("devicetoken"),
              "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1eff");
    // The name holds an apostrophe, spaces and an ampersand. Unescaped, the ampersand would end
    // the parameter after "Ana's phone ", so getting the full name back proves the escaping.
    EXPECT_EQ(request.queryParameters.at("devicename"), "Ana's phone & co");
    EXPECT_EQ(request.queryParameters.at("lic"), "1");
    for (const char* flag : {"pushbadge", "pushalert", "pushsound"})
        EXPECT_EQ(request.queryParameters.at(flag), "enabled") << flag;
    EXPECT_EQ(request.queryParameters.count("task"), 1u);
}

// Without a device token the platform registration fails. The server must still get its one
// registration, with the devicetoken parameter left out entirely, and the failure must be reported
// to analytics.
TEST_F(LifeCycleTest, AFailedPlatformRegistrationRegistersWithoutAToken)
{
    auto analytics = std::make_shared<services::LocalGameAnalytics>();
    base::Installed<services::GameAnalytics>::replace(analytics);
    device::RemoteNotifications::shared().setDeviceToken(std::nullopt);
    AppConfigManager::sharedManager().setPHPBaseURL(testServer.baseUrl());
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    const auto registrations = server().requestsFor("apns");
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations.front().query.find("devicetoken"), std::string::npos);
    // The event may still wait in the queue or may already have been sent, so both lists are
    // searched.
    bool reported = false;
    for (const auto& event : analytics->queuedEvents())
        reported = reported || event.arguments["eventId"] == "Notificaciones:failRegisterNotifications";
    for (const auto& event : analytics->sentEvents())
        reported = reported || event.arguments["eventId"] == "Notificaciones:failRegisterNotifications";
    EXPECT_TRUE(reported);
}

struct OldIdCase {
    std::string name;
    // The value stored under the old session key before the launch. Null means that nothing is
    // stored, which differs from storing an empty list.
    Json session;
    bool updates;
};

class OldDeviceIdTable : public LifeCycleTest, public ::testing::WithParamInterface<OldIdCase> {};

TEST_P(OldDeviceIdTable, AFortyCharacterOldIdSendsTheUpdateQuery)
{
    const auto& c = GetParam();
    // Must be stored before the launch, during which the delegate looks for it.
    if (!c.session.is_null())
        base::UserDefaults::standard().setObject(c.session, KolvaneAppDelegate::kOldSessionKey);
    ASSERT_TRUE(launchUntil([this] { return loggedIn(); }));
    // The ordinary registration goes to the same script with task=register, so update requests are
    // picked out by the start of their query.
    std::vector<std::string> updates;
    for (const auto& request : server().requestsFor("apns"))
        if (request.query.starts_with("task=update"))
            updates.push_back(request.query);
    ASSERT_EQ(updates.size(), c.updates ? 1u : 0u);
    if (c.updates) {
        // The current id is URL-encoded and becomes an empty string if the device has none; the
        // old id follows as stored.
        EXPECT_EQ(updates[0], "task=update&deviceuid=" +
                                  VSMRequestManager::urlEncodedComponent(AppConfigManager::deviceUDID().value_or("")) +
                                  "&old_deviceuid=" + std::string(40, 'a'));
    }
}

// An update needs a list whose entry holds an id of exactly 40 characters. With 39, an empty list,
// plain text or nothing stored, no update is sent and the launch still reaches login.
INSTANTIATE_TEST_SUITE_P(
    Table, OldDeviceIdTable,
    ::testing::Values(OldIdCase{"fortyCharacters", Json::array({{{"deviceuid", std::string(40, 'a')}}}), true},
                      OldIdCase{"shorter", Json::array({{{"deviceuid", std::string(39, 'a')}}}), false},
                      OldIdCase{"noList", nullptr, false},
                      OldIdCase{"emptyList", Json::array(), false},
                      OldIdCase{"notAList", Json("abc"), false}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- opened links

struct LinkCase {
    std::string name;
    std::string link;
    // Whether the partners section is switched on for the user; a partner code is passed on only
    // if it is.
    bool partnersOn;
    // The code the navigator must receive, already unescaped, or nullopt if the partners screen
    // must not be opened.
    std::optional<std::string> partnerCode;
    bool kept = true; // readable as text
    std::string clubScreen = {}; // the screen on top of the club tab, "" for none
};

class LinkTable : public LifeCycleTest, public ::testing::WithParamInterface<LinkCase> {};

// Launches the app with a link, checks that it is held until the loading ends, then that it led to
// the expected screen and was forgotten.
TEST_P(LinkTable, AKeptLinkIsActedOnWhenTheLoadingEndsAndDropped)
{
    const auto& c = GetParam();
    std::optional<std::string> opened;
    TestNavigator& lifeCycle = TestNavigator::install();
    lifeCycle.partners = [&](const std::string& code) { opened = code; };
    delegate = std::make_shared<RecordingDelegate>();
    ui::Application::shared().setDelegate(delegate);
    ui::Application::shared().launch({{ui::kLaunchOptionsURLKey, c.link}});
    advance(KolvaneAppDelegate::kLoadCoreDelay);
    ASSERT_TRUE(runUntil([this] { return loggedIn(); }));
    // Changed after login but before the loading view goes, because the link is acted on at that
    // later point and the switch must be set by then.
    Json buttons = UserManager::sharedManager().section_buttons();
    buttons["finanzas"]["socios"] = c.partnersOn ? 1 : 0;
    UserManager::sharedManager().setSection_buttons(buttons);
    // Still held at this point: login alone does not use the link up. A link that can't be read as
    // text is missing from the start.
    EXPECT_EQ(delegate->externalCallURL().has_value(), c.kept);

    advance(5.0);
    EXPECT_EQ(opened, c.partnerCode);
    // Dropped in every row, including those where the link led nowhere, so it can't be acted on a
    // second time.
    EXPECT_FALSE(delegate->externalCallURL().has_value());
    EXPECT_EQ(topClubScreen(), c.clubScreen);
}

// The code ends at a second question mark, so "AB12CD?ref=x" gives AB12CD, and both %20 and + turn
// into spaces. periodico_9 opens a screen under the kolvane scheme but not under fb12345. The byte
// %ff is not valid UTF-8, so that link is not kept, whereas the malformed %zz is kept and leads
// nowhere.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkTable,
    ::testing::Values(LinkCase{"partnerCode", "fb12345://authorize?kl_fan_code=AB12CD?ref=x", true, "AB12CD"},
                      LinkCase{"partnerCodeEscaped", "fb1://x?kl_fan_code=A%20B+C", true, "A B C"},
                      LinkCase{"partnersOff", "fb12345://authorize?kl_fan_code=AB12CD", false, std::nullopt},
                      LinkCase{"newspaperInASocialLink", "fb12345://periodico_9", true, std::nullopt},
                      LinkCase{"newspaper", "kolvane://periodico_9", true, std::nullopt, true, "TrainingViewController"},
                      LinkCase{"garbageAfterThePrefix", "kolvane://periodico_%zz", true, std::nullopt},
                      LinkCase{"notText", "kolvane://periodico_1%ff", true, std::nullopt, false},
                      LinkCase{"unknown", "kolvane://somewhere", true, std::nullopt}),
    [](const auto& info) { return info.param.name; });

} // namespace
