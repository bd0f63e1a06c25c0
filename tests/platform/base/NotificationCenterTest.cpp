#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

using base::Notification;
using base::NotificationCenter;

TEST(NotificationCenter, DeliversInRegistrationOrderAndFiltersBySender)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    auto sender = std::make_shared<int>(1);
    int a, b, c;
    center.addObserver(&a, "kChanged", [&](const Notification&) { calls.push_back("a"); });
    center.addObserver(&b, "kChanged", [&](const Notification&) { calls.push_back("b"); }, sender.get());
    center.addObserver(&c, "kOther", [&](const Notification&) { calls.push_back("c"); });

    center.post("kChanged");
    center.post("kChanged", sender, Json{{"k", 1}});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

TEST(NotificationCenter, ObserversChangedDuringDeliveryAreSafe)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    int first, second, late;
    center.addObserver(&first, "n", [&](const Notification&) {
        calls.push_back("first");
        center.removeObserver(&first);
        center.removeObserver(&second);
        center.addObserver(&late, "n", [&](const Notification&) { calls.push_back("late"); });
    });
    center.addObserver(&second, "n", [&](const Notification&) { calls.push_back("second"); });

    center.post("n");
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}
