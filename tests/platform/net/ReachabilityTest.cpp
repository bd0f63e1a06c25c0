/*
 * Checks whether an object watching one host and port tells correctly if connections are accepted
 * there, and whether it posts a notification when that changes. The fixture subscribes to the
 * notification and stores the sender of each post, so the tests count posts in one vector. Posting
 * depends on the notifier: nothing is posted before startNotifier() or after stopNotifier().
 * Periodic probes are driven by advancing the fixture's clock.
 */
#include "platform/net/Reachability.h"

#include "platform/base/NotificationCenter.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ReachabilityTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        // The base goes first, so that the main loop fixture is in place before anything is
        // observed.
        MainLoopTest::SetUp();
        changed = base::NotificationCenter::defaultCenter().observe(
            net::kReachabilityChangedNotification,
            [this](const base::Notification& note) { posted.push_back(note.object.get()); });
    }
    void TearDown() override
    {
        // The observer captures this, so the subscription ends before the base fixture is taken
        // down.
        changed.reset();
        MainLoopTest::TearDown();
    }

    // A port on loopback that refuses connections.
    static int closedPort()
    {
        standin::StandInServer gone;
        gone.start();
        // The port is read before gone is destroyed on return, which is what closes it.
        return gone.port();
    }

    TestServer testServer;
    std::vector<const void*> posted; // the object of every notification
    base::Subscription changed;
};

TEST_F(ReachabilityTest, ReachableWhileTheServerAcceptsConnections)
{
    auto live = net::Reachability::forHost("127.0.0.1", testServer.server().port());
    auto closed = net::Reachability::forHost("127.0.0.1", closedPort());

    EXPECT_TRUE(live->isReachable());
    EXPECT_FALSE(closed->isReachable());
    EXPECT_TRUE(posted.empty()) << "nothing is posted before the notifier starts";
}

TEST_F(ReachabilityTest, ForcingOffAndOnPostsEachChangeOnce)
{
    auto reachability = net::Reachability::forHost("127.0.0.1", testServer.server().port());
    ASSERT_TRUE(reachability->isReachable());
    reachability->startNotifier();

    reachability->setForcedOff(true);
    EXPECT_FALSE(reachability->isReachable());
    EXPECT_FALSE(reachability->checkNow()) << "a probe must not lift the forcing";
    ASSERT_EQ(posted.size(), 1u);
    // Comparing addresses shows that the notification names this very object as its sender.
    EXPECT_EQ(posted[0], reachability.get());

    reachability->setForcedOff(true); // no change, no post
    EXPECT_EQ(posted.size(), 1u);

    // Lifting the forcing counts as a change, because the server has been accepting connections
    // all along.
    reachability->setForcedOff(false);
    EXPECT_TRUE(reachability->isReachable());
    EXPECT_EQ(posted.size(), 2u);

    reachability->stopNotifier();
    reachability->setForcedOff(true);
    EXPECT_EQ(posted.size(), 2u) << "a stopped notifier posts nothing";
}

TEST_F(ReachabilityTest, NotifierTimerNoticesTheServerGoingAndComingBack)
{
    const int port = testServer.server().port();
    auto reachability = net::Reachability::forHost("127.0.0.1", port, 0.2);
    ASSERT_TRUE(reachability->isReachable());
    reachability->startNotifier(5.0);

    testServer.server().stop();
    // With an interval of 5 seconds, 4.9 falls just short of the first probe, and the next 0.2
    // reaches 5.1, just past it.
    advance(4.9);
    EXPECT_TRUE(posted.empty()) << "no probe before the interval";
    advance(0.2);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(reachability->isReachable());

    // The new server must take the old port, since the object keeps watching the address it was
    // made for.
    standin::ServerOptions samePort;
    samePort.port = port;
    standin::StandInServer again(samePort);
    again.start();
    // The clock goes from 5.1 to 10.1, which passes the second probe at 10.
    advance(5.0);
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_TRUE(reachability->isReachable());
    reachability->stopNotifier();
}

} // namespace
