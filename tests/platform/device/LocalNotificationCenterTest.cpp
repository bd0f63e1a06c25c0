/*
 * Drives a notification center by moving the loop's clock and recording what its handler receives.
 * Scheduled notifications wait in fire-date order, go to the handler when due and then join the
 * delivered list. The schedule is kept in a file, so tests imitate a restart by destroying one
 * center and building another on the same path. A notification that came due in between is listed
 * as delivered and handed over separately, without calling the handler. Damaged files are either
 * set aside or, where that fails, left as they are.
 */
#include "platform/device/LocalNotificationCenter.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UnmovableCopies.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class LocalNotificationCenterTest : public MainLoopTest {
protected:
    device::LocalNotification reminder(double inSeconds, const std::string& type, const std::string& body = "texto")
    {
        device::LocalNotification n;
        // Fire dates are absolute, so the delay counts from the clock at the moment this helper is
        // called.
        n.fireDate = clock().now() + inSeconds;
        n.alertBody = body;
        n.alertAction = "Juega ahora";
        n.soundName = device::kLocalNotificationDefaultSoundName;
        n.applicationIconBadgeNumber = 2;
        n.userInfo = {{"type", type}};
        return n;
    }

    // The path is read at the time of the call, so a test can change file first and get a center
    // on another one. Calling it again on the same path stands for a restart.
    std::unique_ptr<device::LocalNotificationCenter> makeCenter()
    {
        auto center = std::make_unique<device::LocalNotificationCenter>(file);
        center->setHandler([this](const device::LocalNotification& n) { received.push_back(n.userInfo["type"]); });
        return center;
    }

    // Declared before file, whose initialiser reads this folder's path; members are initialised in
    // order of declaration.
    TempDataDir data;
    std::filesystem::path file = data.path() / "local_notifications.json";
    std::vector<std::string> received;
};

TEST_F(LocalNotificationCenterTest, DeliversWhenDueInFireDateOrder)
{
    auto center = makeCenter();
    center->scheduleLocalNotification(reminder(60, "late"));
    center->scheduleLocalNotification(reminder(10, "early"));
    // Due at the same moment as the one before it, so the expected order shows that ties keep the
    // order of scheduling.
    center->scheduleLocalNotification(reminder(10, "early-too"));
    ASSERT_EQ(center->scheduledLocalNotifications().size(), 3u);
    EXPECT_EQ(center->scheduledLocalNotifications()[0].userInfo["type"], "early");

    advance(9.9);
    EXPECT_TRUE(received.empty());
    // Together with the 9.9 this reaches 10 exactly: a notification is delivered at its fire date,
    // not only after it.
    advance(0.1);
    EXPECT_EQ(received, (std::vector<std::string>{"early", "early-too"}));
    EXPECT_EQ(center->scheduledLocalNotifications().size(), 1u);
    advance(100);
    EXPECT_EQ(received, (std::vector<std::string>{"early", "early-too", "late"}));
    EXPECT_TRUE(center->scheduledLocalNotifications().empty());
    ASSERT_EQ(center->deliveredNotifications().size(), 3u);
    EXPECT_EQ(center->deliveredNotifications()[2].alertBody, "texto");
}

TEST_F(LocalNotificationCenterTest, CancelsOneOrAll)
{
    auto center = makeCenter();
    center->scheduleLocalNotification(reminder(10, "energy_notification"));
    center->scheduleLocalNotification(reminder(20, "training_notification_5"));
    center->scheduleLocalNotification(reminder(30, "push_ligas_1"));

    auto scheduled = center->scheduledLocalNotifications();
    EXPECT_TRUE(center->cancelLocalNotification(scheduled[0]));
    // Cancelling a second time finds nothing and reports false.
    EXPECT_FALSE(center->cancelLocalNotification(scheduled[0]));
    // This passes the first two fire dates but not the third, at 30, which is left for the
    // cancel-all below.
    advance(25);
    EXPECT_EQ(received, std::vector<std::string>{"training_notification_5"});

    center->cancelAllLocalNotifications();
    advance(100);
    EXPECT_EQ(received, std::vector<std::string>{"training_notification_5"});
    EXPECT_TRUE(center->scheduledLocalNotifications().empty());
}

TEST_F(LocalNotificationCenterTest, ARestartStillListsAndDeliversThem)
{
    {
        auto center = makeCenter();
        center->scheduleLocalNotification(reminder(10, "soon"));
        center->scheduleLocalNotification(reminder(3600, "time_to_enter1_notification", "Vuelve"));
    } // the program ends: nothing fires any more
    // The first one comes due at 10 with no center alive, while the second still has most of its
    // hour to go.
    advance(20);
    EXPECT_TRUE(received.empty());

    auto center = makeCenter();
    auto scheduled = center->scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    const auto& kept = scheduled[0];
    EXPECT_EQ(kept.alertBody, "Vuelve");
    EXPECT_EQ(kept.alertAction, "Juega ahora");
    EXPECT_EQ(kept.soundName, device::kLocalNotificationDefaultSoundName);
    EXPECT_EQ(kept.applicationIconBadgeNumber, 2);
    EXPECT_EQ(kept.userInfo, Json({{"type", "time_to_enter1_notification"}}));
    ASSERT_EQ(center->deliveredNotifications().size(), 1u) << "the one due while not running was shown meanwhile";
    EXPECT_EQ(center->deliveredNotifications()[0].userInfo["type"], "soon");
    auto missed = center->takeDueWhileNotRunning();
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].userInfo["type"], "soon");
    EXPECT_TRUE(center->takeDueWhileNotRunning().empty()) << "handed over once";

    // Its fire date stayed absolute across the restart: 20 of the 3600 seconds had already passed,
    // so this is more than enough. The missed one stays out of received.
    advance(3600);
    EXPECT_EQ(received, std::vector<std::string>{"time_to_enter1_notification"});
    // A further center on the same file finds nothing, so the delivery was also recorded on disk.
    EXPECT_TRUE(makeCenter()->scheduledLocalNotifications().empty());
}

TEST_F(LocalNotificationCenterTest, ADamagedFileIsMovedAsideNotLost)
{
    std::error_code error;
    ASSERT_TRUE(base::writeFileAtomically(file, "{\"scheduled\": [ {\"fireDa", error));
    auto center = makeCenter();
    EXPECT_TRUE(center->scheduledLocalNotifications().empty());
    const auto aside = base::KeptFile::setAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(base::readFile(aside[0]), "{\"scheduled\": [ {\"fireDa");

    center->scheduleLocalNotification(reminder(5, "fresh"));
    // The first center is still alive, so scheduling itself must have saved, without waiting for
    // the destructor.
    EXPECT_EQ(makeCenter()->scheduledLocalNotifications().size(), 1u);
}

// A badge number kept on disk that an int cannot hold is no badge, never
// wrapped into a small one.
TEST_F(LocalNotificationCenterTest, AKeptBadgeBeyondAnIntIsNoBadge)
{
    std::error_code error;
    const double due = clock().now() + 60;
    // 4294967298 is 2^32 + 2 and would wrap to 2 in a 32-bit int; -4294967295 would wrap to 1. The
    // 2.5 is no whole number, and 3 is the valid case that shows badges are read at all.
    for (const Json& badge : {Json(4294967298LL), Json(-4294967295LL), Json(2.5), Json(3)}) {
        SCOPED_TRACE(badge.dump());
        const Json kept = {{"scheduled", Json::array({{{"identifier", "a"}, {"fireDate", due},
                                                       {"applicationIconBadgeNumber", badge}}})}};
        ASSERT_TRUE(base::writeFileAtomically(file, kept.dump(), error));
        // The list is held by value, because the center that returned it is gone at the end of
        // this statement.
        const auto scheduled = makeCenter()->scheduledLocalNotifications();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].applicationIconBadgeNumber, badge == Json(3) ? 3 : 0);
    }
}

// A damaged file that cannot be moved aside is not written over: the
// schedule still works for this run.
TEST_F(LocalNotificationCenterTest, ADamagedFileThatCannotBeSetAsideIsNotWrittenOver)
{
    // Changed before makeCenter(), which takes its path from this member.
    file = folderWhereCopiesStay(data.path(), file.filename()) / file.filename();
    const std::string damaged = "{\"scheduled\": [ {\"fireDa";
    std::ofstream(file, std::ios::binary) << damaged;
    auto center = makeCenter();
    center->scheduleLocalNotification(reminder(5, "fresh"));
    advance(5);
    EXPECT_EQ(received, std::vector<std::string>{"fresh"});
    center->cancelAllLocalNotifications();
    // Scheduling, delivering and cancelling all changed the schedule by now, and none of them may
    // have touched the file.
    EXPECT_EQ(base::readFile(file), damaged);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".backup"));
}

TEST_F(LocalNotificationCenterTest, AHandlerMayScheduleWhileBeingTold)
{
    auto center = makeCenter();
    // Replaces the recording handler from makeCenter() with one that calls back into the center
    // during a delivery.
    center->setHandler([&](const device::LocalNotification& n) {
        received.push_back(n.userInfo["type"]);
        // The size is read after the push: at 1 and 2 another is scheduled, at 3 the chain ends,
        // which gives one "now" and two "again".
        if (received.size() < 3)
            center->scheduleLocalNotification(reminder(0, "again"));
    });
    center->presentLocalNotificationNow(reminder(0, "now"));
    EXPECT_TRUE(received.empty()) << "delivered on the loop, not inside the call";
    // No time passes. The follow-ups have a zero delay, and the two extra turns of the loop give
    // those scheduled during a delivery a chance to arrive.
    advance(0);
    base::RunLoop::main().runOnce();
    base::RunLoop::main().runOnce();
    EXPECT_EQ(received, (std::vector<std::string>{"now", "again", "again"}));
}

} // namespace
