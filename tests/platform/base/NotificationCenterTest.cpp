/*
 * Checks who is called when a notification is posted, and what becomes of registrations that end
 * or appear during a delivery. observe() hands back a Subscription that keeps the callback
 * registered, and post() runs the matching callbacks before it returns. Resetting, destroying or
 * overwriting the Subscription ends the registration, while moving it carries the registration
 * along. The callbacks append to a local list that is compared as a whole, so an extra call fails
 * a test just as a missing one does.
 */
#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using base::Notification;
using base::NotificationCenter;

TEST(NotificationCenter, DeliversInRegistrationOrderAndFiltersBySender)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    auto sender = std::make_shared<int>(1);
    auto a = center.observe("kChanged", [&](const Notification&) { calls.push_back("a"); });
    auto b = center.observe("kChanged", [&](const Notification&) { calls.push_back("b"); }, sender.get());
    auto c = center.observe("kOther", [&](const Notification&) { calls.push_back("c"); });

    // No sender is named here, so b, which asks for one sender, is passed over and only a runs.
    // The next post names that sender and reaches a, then b.
    center.post("kChanged");
    center.post("kChanged", sender, Json{{"k", 1}});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(NotificationCenter, ObserversChangedDuringDeliveryAreSafe)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    base::Subscription first, second, late;
    first = center.observe("n", [&](const Notification&) {
        calls.push_back("first");
        first.reset();
        second.reset();
        // Registered while "n" is being delivered, so it has to wait for the next post. The first
        // post yields "first" alone, because second ends before its turn, and the second post
        // yields "late" alone.
        late = center.observe("n", [&](const Notification&) { calls.push_back("late"); });
    });
    second = center.observe("n", [&](const Notification&) { calls.push_back("second"); });

    center.post("n");
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

namespace {

struct DropCase {
    const char* what;
    // Takes the optional and not the Subscription inside it, so that a case can destroy the object
    // itself.
    void (*drop)(std::optional<base::Subscription>& subscription);
};

} // namespace

TEST(NotificationCenter, ADroppedSubscriptionIsNeverCalledAgain)
{
    const std::vector<DropCase> cases{
        {"destroyed", [](std::optional<base::Subscription>& s) { s.reset(); }},
        {"reset", [](std::optional<base::Subscription>& s) { s->reset(); }},
        {"moved over", [](std::optional<base::Subscription>& s) { *s = base::Subscription(); }},
    };
    for (const auto& c : cases) {
        NotificationCenter center;
        std::vector<std::string> calls;
        std::optional<base::Subscription> dropped = center.observe("n", [&](const Notification&) { calls.push_back("dropped"); });
        base::Subscription kept = center.observe("n", [&](const Notification&) { calls.push_back("kept"); });
        center.post("n");
        c.drop(dropped);
        center.post("n");
        // The post before the drop gives "dropped" and "kept", the one after it only "kept".
        EXPECT_EQ(calls, (std::vector<std::string>{"dropped", "kept", "kept"})) << c.what;
    }
}

TEST(NotificationCenter, AMovedSubscriptionStaysAndFiltersBySender)
{
    NotificationCenter center;
    auto sender = std::make_shared<int>(1);
    std::vector<std::string> calls;
    base::Subscription first = center.observe(
        "n", [&](const Notification& n) { calls.push_back(n.userInfo.value("k", "")); }, sender.get());
    base::Subscription second(std::move(first));
    base::Subscription third;
    third = std::move(second);
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(second); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(third);

    // The sender filter must survive both moves: this post names no sender, so "anyone" must not
    // be recorded.
    center.post("n", nullptr, Json{{"k", "anyone"}});
    center.post("n", sender, Json{{"k", "sender"}});
    EXPECT_EQ(calls, (std::vector<std::string>{"sender"}));
}

TEST(NotificationCenter, SubscriptionsMayEndDuringADeliveryAndOutliveTheirCenter)
{
    auto center = std::make_unique<NotificationCenter>();
    std::vector<std::string> calls;
    base::Subscription second;
    base::Subscription first = center->observe("n", [&](const Notification&) {
        calls.push_back("first");
        first.reset();  // itself
        second.reset(); // a later one of the same delivery
    });
    second = center->observe("n", [&](const Notification&) { calls.push_back("second"); });
    base::Subscription last = center->observe("n", [&](const Notification&) {
        calls.push_back("last");
        // post() is still running on this center, so what it does after the callback must not need
        // the center's members.
        center.reset(); // the center goes from inside a delivery
    });

    center->post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(center, nullptr);
    last.reset(); // removing from a center that is gone does nothing
}
