/*
 * Exercises the local reminders from scheduling to receipt. A reminder carries its type in
 * userInfo; the switches in the user defaults decide whether that type reaches the device's
 * notification centre, and pendingTypes() reads back what got there. A received reminder can set
 * or clear the energy flag, show an alert on the window, cancel its own pending entry and mark the
 * home for reloading. Switches have to be set before a reminder is scheduled, since the decision
 * is made at that moment.
 */
#include "app/KLLocalNotificationsSon.h"

#include "Managers/UserManager.h"
#include "app/LocalPushPlayerOverlay.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/LocalNotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/KLTabBarController.h"
#include "screens/framework/RootViewController.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class KLLocalNotificationsSonTest : public LoadingScreenTest {
protected:
    static KLLocalNotificationsSon& scheduler() { return *KLLocalNotificationsSon::sharedInstance(); }
    static base::UserDefaults& defaults() { return base::UserDefaults::standard(); }

    // The type appears both in the text and in userInfo, but the tests find a reminder again
    // through userInfo alone. The fire date is relative to base::now(), which lets a test compute
    // the same date afterwards.
    static void schedule(const std::string& type, double inSeconds = 600)
    {
        scheduler().scheduleNotificationOn(base::now() + inSeconds, "text " + type, "Play", std::nullopt, std::nullopt,
                                           {{"type", type}}, true);
    }

    // Reads the device's centre rather than the scheduler's own list, so it shows what would
    // really fire. An entry without a type key is listed as a question mark, and sorting keeps
    // comparisons independent of the centre's order.
    static std::vector<std::string> pendingTypes()
    {
        std::vector<std::string> types;
        for (const auto& n : device::LocalNotificationCenter::shared().scheduledLocalNotifications())
            types.push_back(n.userInfo.value("type", "?"));
        std::sort(types.begin(), types.end());
        return types;
    }

    // An empty type leaves userInfo untouched, which gives the receipt cases a notification that
    // carries no type at all.
    static device::LocalNotification received(const std::string& type, const std::string& text = "Done")
    {
        device::LocalNotification n;
        n.alertBody = text;
        if (!type.empty())
            n.userInfo = {{"type", type}};
        return n;
    }

    // Takes the first overlay of this class among the window's direct subviews. Null means that no
    // alert is up, which the silent receipt cases expect.
    std::shared_ptr<LocalPushPlayerOverlay> shownAlert() const
    {
        for (const auto& view : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<LocalPushPlayerOverlay>(view))
                return alert;
        return nullptr;
    }
};

TEST_F(KLLocalNotificationsSonTest, FirstUseClearsWhatAPreviousRunLeftPending)
{
    device::LocalNotification old;
    old.fireDate = base::now() + 3600;
    old.userInfo = {{"type", "energy_notification"}};
    // Goes straight to the centre, because scheduling through scheduler() would create the shared
    // instance too early and leave nothing for its first use to clear.
    device::LocalNotificationCenter::shared().scheduleLocalNotification(old);
    base::SharedRegistry::reset<device::LocalNotificationCenter>(); // a new run reads the kept schedule
    // Proves that the entry survived the reset; without this the empty list below would show
    // nothing.
    ASSERT_EQ(pendingTypes().size(), 1u);

    // Obtaining the instance is the whole step under test: the first call has to empty the centre.
    scheduler();
    EXPECT_TRUE(pendingTypes().empty());
    EXPECT_TRUE(scheduler().arrayLocalNotifications().empty());
}

struct GateCase {
    const char* name;
    const char* type;
    // Defaults written before scheduling. A switch left out is not written by the test, and
    // leagueOff shows that this blocks a league reminder.
    std::map<std::string, bool> settings;
    bool scheduled;
};

// Energy is refused only when the user was already alerted and its switch is not on: no settings
// schedules, the alerted flag alone does not, flag plus switch does. Improvement, training and
// league each follow their own switch, so turning on training does not let an improvement through.
// A type outside the known families is dropped.
const GateCase kGate[] = {
    {"energyOffNotAlerted", "energy_notification", {}, true},
    {"energyOffAlerted", "energy_notification", {{"ALERTED_USER_LN_ENERGY_FULL", true}}, false},
    {"energyOnAlerted", "energy_notification",
     {{"klocalNotificationEnergyFull", true}, {"ALERTED_USER_LN_ENERGY_FULL", true}}, true},
    {"improvementOn", "improvement_notification_5", {{"klocalNotificationImprovement", true}}, true},
    {"improvementOff", "improvement_notification_5", {{"klocalNotificationTraining", true}}, false},
    {"trainingOn", "training_notification_5", {{"klocalNotificationTraining", true}}, true},
    {"trainingOff", "training_notification_5", {{"klocalNotificationImprovement", true}}, false},
    {"leagueOn", "push_ligas_k1", {{"klocalNotificationLeague", true}}, true},
    {"leagueOff", "push_ligas_k1", {}, false},
    {"comeBackReminderNeedsNoSwitch", "time_to_enter2_notification", {{"ALERTED_USER_LN_ENERGY_FULL", true}}, true},
    {"unknownType", "stadium_notification", {}, false},
};

class NotificationGate : public KLLocalNotificationsSonTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(NotificationGate, SwitchesDecide)
{
    const GateCase& c = GetParam();
    for (const auto& [key, value] : c.settings)
        defaults().setBool(value, key);
    schedule(c.type);
    // The centre and the scheduler's own list are both compared, because a refused reminder must
    // leave a trace in neither.
    EXPECT_EQ(pendingTypes(), c.scheduled ? std::vector<std::string>{c.type} : std::vector<std::string>{});
    EXPECT_EQ(scheduler().arrayLocalNotifications().size(), c.scheduled ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotificationGate, ::testing::ValuesIn(kGate),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KLLocalNotificationsSonTest, TurningASwitchOffCancelsExactlyThatType)
{
    defaults().setBool(true, "klocalNotificationImprovement");
    // The type ending in 51 begins with the whole type ending in 5, so cancelling by prefix where
    // an exact match is needed would wrongly remove it.
    schedule("improvement_notification_51");
    schedule("improvement_notification_5");
    defaults().setBool(false, "klocalNotificationImprovement");
    // With the switch off this call adds nothing and also withdraws the pending reminder of the
    // same type. The one for 51 stays, since switching off does not sweep the family.
    schedule("improvement_notification_5"); // the next refresh of footballer 5
    EXPECT_EQ(pendingTypes(), std::vector<std::string>{"improvement_notification_51"});
    // Cancelling a type that is no longer pending has to leave the others alone.
    scheduler().cancelLocalNotificationWithType("improvement_notification_5");
    EXPECT_EQ(pendingTypes(), std::vector<std::string>{"improvement_notification_51"});
}

TEST_F(KLLocalNotificationsSonTest, FamilyCancelTakesEveryOneOfTheFamily)
{
    for (const char* key : {"klocalNotificationImprovement", "klocalNotificationTraining", "klocalNotificationLeague"})
        defaults().setBool(true, key);
    for (const char* type : {"improvement_notification_1", "improvement_notification_2", "training_notification_1",
                             "push_ligas_a", "push_ligas_b"})
        schedule(type);
    // Here the prefix match is wanted: two league and two improvement entries go, so one of the
    // five remains.
    scheduler().cancelLocalNotificationsWithPrefix("push_ligas");
    scheduler().cancelLocalNotificationsWithPrefix("improvement_notification");
    EXPECT_EQ(pendingTypes(), std::vector<std::string>{"training_notification_1"});
    EXPECT_EQ(scheduler().arrayLocalNotifications().size(), 1u);
}

TEST_F(KLLocalNotificationsSonTest, ReplacingLeavesOnePendingAndCancelAllLeavesNone)
{
    schedule("energy_notification", 60);
    schedule("energy_notification", 90);
    const auto pending = device::LocalNotificationCenter::shared().scheduledLocalNotifications();
    // The second call replaces the first, leaving the one due in 90 seconds. The assertion also
    // guards the index used below.
    ASSERT_EQ(pending.size(), 1u);
    // An exact comparison works only if the clock does not move between scheduling and this line.
    EXPECT_EQ(pending[0].fireDate, base::now() + 90);
    EXPECT_EQ(pending[0].soundName, device::kLocalNotificationDefaultSoundName);
    EXPECT_EQ(pending[0].alertAction, "Play");

    schedule("time_to_enter1_notification");
    scheduler().cancelAllLocalNotification();
    EXPECT_TRUE(pendingTypes().empty());
    EXPECT_TRUE(scheduler().arrayLocalNotifications().empty());
}

TEST_F(KLLocalNotificationsSonTest, OneEnergyReminderUntilAComeBackReminderArrives)
{
    schedule("energy_notification");
    ASSERT_EQ(pendingTypes().size(), 1u);
    scheduler().handleReceivedNotification(received("energy_notification"));
    EXPECT_TRUE(defaults().boolForKey("ALERTED_USER_LN_ENERGY_FULL"));
    // Clears whatever is still pending, so that an empty list below can only mean the new reminder
    // was turned down.
    scheduler().cancelAllLocalNotification();
    schedule("energy_notification");
    EXPECT_TRUE(pendingTypes().empty()) << "already alerted";

    // A come-back reminder clears the flag, which opens the way for one more energy reminder.
    scheduler().handleReceivedNotification(received("time_to_enter3_notification"));
    EXPECT_FALSE(defaults().boolForKey("ALERTED_USER_LN_ENERGY_FULL"));
    schedule("energy_notification");
    EXPECT_EQ(pendingTypes(), std::vector<std::string>{"energy_notification"});
}

struct ReceiptCase {
    const char* name;
    const char* type;
    int alert; // 0: none shown
};

const ReceiptCase kReceipts[] = {
    {"improvement", "improvement_notification_5", 16},
    {"training", "training_notification_5", 9},
    {"league", "push_ligas_k", 0},
    {"noType", "", 0},
    {"unknown", "stadium_notification", 0},
};

class NotificationReceipt : public KLLocalNotificationsSonTest, public ::testing::WithParamInterface<ReceiptCase> {};

TEST_P(NotificationReceipt, AlertsForgetsAndReloadsTheHome)
{
    const ReceiptCase& c = GetParam();
    for (const char* key : {"klocalNotificationImprovement", "klocalNotificationTraining", "klocalNotificationLeague"})
        defaults().setBool(true, key);
    // A bystander whose type starts like that of footballer 5; the receipt must not take it along.
    schedule("improvement_notification_51");
    if (*c.type)
        schedule(c.type);
    // Two for the league case, but one for the unknown type, which the gate has already refused,
    // and one for the case without a type.
    const std::size_t before = pendingTypes().size();

    scheduler().handleReceivedNotification(received(c.type, "Luis is now level 4"));
    auto alert = shownAlert();
    // Without an alert the receipt also leaves the pending list and the home as they were; even
    // the league reminder stays scheduled.
    if (c.alert == 0) {
        EXPECT_FALSE(alert);
        EXPECT_EQ(pendingTypes().size(), before);
        EXPECT_FALSE(UserManager::sharedManager().forzeReloadDesktop());
        return;
    }
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->type(), c.alert);
    EXPECT_EQ(alert->lblSubTitle()->text(), "Luis is now level 4");
    EXPECT_EQ(alert->iconName(), "marker_push_player.png");
    // The reminder just received is withdrawn from the centre and the bystander is left.
    EXPECT_EQ(pendingTypes(), std::vector<std::string>{"improvement_notification_51"});
    EXPECT_TRUE(UserManager::sharedManager().forzeReloadDesktop());
}

INSTANTIATE_TEST_SUITE_P(Cases, NotificationReceipt, ::testing::ValuesIn(kReceipts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KLLocalNotificationsSonTest, BadgeReachesTheIcon)
{
    scheduler().setBadgeCount(7);
    EXPECT_EQ(scheduler().badgeCount(), 7);
    EXPECT_EQ(ui::Application::shared().applicationIconBadgeNumber(), 7);
}

TEST_F(KLLocalNotificationsSonTest, PartnerAlertAndTournamentNotice)
{
    // The alert's action opens a section on the game's tab bar.
    auto tabBar = KLTabBarController::make(std::make_shared<RootViewController>());
    window->setRootViewController(tabBar);
    // The host hands out the same tab bar that the window shows, so the section opened by the
    // action can be found on it below.
    TestScreenHost::install().tabBar = [tabBar] { return tabBar; };

    auto partner = LocalPushPlayerOverlay::make();
    partner->showPushAlertWithType(LocalPushPlayerOverlay::kTypePartner, "New partner");
    EXPECT_EQ(partner->iconName(), "marker_push_partner.png");
    EXPECT_EQ(partner->lblTitle()->textColor(), gfx::Color::rgb255(127, 179, 230));
    EXPECT_TRUE(partner->isShowing());
    advance(0.5);
    // The tap travels through the window instead of calling the button directly, so the alert must
    // be in place to receive it. Time is moved on beforehand, and again before its removal is
    // checked.
    EXPECT_TRUE(tapThroughWindow(*window, *partner->btnAction()));
    advance(0.5);
    EXPECT_FALSE(partner->superview()) << "the action closes the alert";
    const auto finances = tabBar->getNavigationForSelection(KLTabBarControllerCore::kFinancesTab)->viewControllers();
    // The finance screen may sit anywhere in that tab's stack; it need not be on top.
    EXPECT_TRUE(std::any_of(finances.begin(), finances.end(),
                            [](const auto& screen) { return std::dynamic_pointer_cast<FinanceController>(screen); }))
        << "and opens the finances' partners section";

    auto notice = LocalPushPlayerOverlay::make();
    notice->showChampionsClasifiedOverlayHavingBeenClasified(true);
    EXPECT_EQ(notice->type(), 1);
    // Both outcomes use the same overlay method, and the highlighted icon is what tells qualified
    // from eliminated.
    EXPECT_TRUE(notice->icoPlayer()->isHighlighted());
    auto out = LocalPushPlayerOverlay::make();
    out->showChampionsClasifiedOverlayHavingBeenClasified(false);
    EXPECT_FALSE(out->icoPlayer()->isHighlighted());
}

} // namespace
