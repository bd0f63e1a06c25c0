/*
 * Checks the local analytics, attribution and social network services through the calls they
 * record, and the way a shared service is chosen. Analytics events pass from a queue to a sent
 * list when they are sent, and the recorder keeps the calls beside them. The installation check is
 * one template run for three interfaces, and it leaves nothing installed behind it.
 */
#include "platform/services/AttributionTracker.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/LocalAttributionTracker.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "platform/services/SocialNetworkKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using services::RecordedCall;

TEST(LocalGameAnalytics, EventsWaitInTheQueueUntilSent)
{
    services::LocalGameAnalytics analytics;
    analytics.setCustomUserId("7");
    analytics.setUserData({{"country", "es"}, {"friend_count", "3"}});
    analytics.addDesignEvent("LOGIN:iOS");
    analytics.addBusinessEvent("Escudos:Tienda", "EUR", 199);
    // The user id and the user data are no events, so two of the four calls are queued.
    EXPECT_EQ(analytics.queuedEvents().size(), 2u);
    EXPECT_TRUE(analytics.sentEvents().empty());

    analytics.sendQueuedEvents();
    EXPECT_TRUE(analytics.queuedEvents().empty());
    ASSERT_EQ(analytics.sentEvents().size(), 2u);
    // Sending keeps the order in which the events were added.
    EXPECT_EQ(analytics.sentEvents()[0], (RecordedCall{"addDesignEvent", {{"eventId", "LOGIN:iOS"}}}));
    EXPECT_EQ(analytics.sentEvents()[1].arguments["amount"], 199);

    const auto sends = analytics.recorder().callsNamed("sendQueuedEvents");
    ASSERT_EQ(sends.size(), 1u);
    // The send is recorded once with the number of events it took, not once per event.
    EXPECT_EQ(sends[0].arguments["events"], 2);
    EXPECT_EQ(analytics.recorder().callsNamed("setUserData")[0].arguments["data"]["country"], "es");
}

TEST(LocalAttributionTracker, RecordsEventsWithTheirValues)
{
    services::LocalAttributionTracker tracker;
    tracker.start("dev-key", "100000001");
    tracker.trackEvent("registration", "");
    const auto calls = tracker.recorder().calls();
    ASSERT_EQ(calls.size(), 2u);
    // start is call 0, so the event is call 1. Its empty value is recorded as an empty string, not
    // left out.
    EXPECT_EQ(calls[1], (RecordedCall{"trackEvent", {{"eventName", "registration"}, {"value", ""}}}));
}

template <class Interface, class Local>
void expectInstalledOrLocal()
{
    // Clears whatever was installed before, so that shared() has to fall back.
    base::Installed<Interface>::replace(nullptr);
    EXPECT_NE(dynamic_cast<Local*>(&Interface::shared()), nullptr) << "a local one stands in";
    auto installed = std::make_shared<Local>();
    base::Installed<Interface>::replace(installed);
    EXPECT_EQ(&Interface::shared(), installed.get());
    base::Installed<Interface>::replace(nullptr);
    // The test still holds the installed object, so a new local one cannot turn up at the same
    // address and blur this comparison.
    EXPECT_NE(&Interface::shared(), installed.get());
    base::Installed<Interface>::replace(nullptr);
}

TEST(InstalledServices, TheInstalledOneElseALocalOne)
{
    expectInstalledOrLocal<services::GameAnalytics, services::LocalGameAnalytics>();
    expectInstalledOrLocal<services::AttributionTracker, services::LocalAttributionTracker>();
    expectInstalledOrLocal<services::SocialNetworkKit, services::LocalSocialNetworkKit>();
}

} // namespace
