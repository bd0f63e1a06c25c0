/*
 * Drives registration and payload delivery on an object of the test's own and records what its
 * handlers receive. Answers and payloads are queued on the main run loop, so each test turns the
 * loop once before it looks. A device token set as hex text decides whether registering succeeds
 * or fails.
 */
#include "platform/device/RemoteNotifications.h"

#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

namespace {

class RemoteNotificationsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        push.setRegistrationHandlers([this](const std::vector<std::uint8_t>& t) { token = t; },
                                     [this](const std::string& e) { failure = e; });
    }

    device::RemoteNotifications push;
    // Both optionals start empty, which tells a handler that was not called from one called with
    // an empty value.
    std::optional<std::vector<std::uint8_t>> token;
    std::optional<std::string> failure;
};

TEST_F(RemoteNotificationsTest, RegisteringAnswersWithTheTokenLater)
{
    // Six digits and 58 more make 64, which is 32 bytes. The mixed case shows that either case is
    // read, while hexString() below writes lower case.
    push.setDeviceToken("00FFa0" + std::string(58, '1'));
    push.registerForRemoteNotificationTypes(device::RemoteNotificationTypeBadge | device::RemoteNotificationTypeAlert);
    EXPECT_FALSE(token) << "the answer comes on a later turn of the loop";

    base::RunLoop::main().runOnce();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->size(), 32u);
    EXPECT_EQ(device::RemoteNotifications::hexString(*token), "00ffa0" + std::string(58, '1'));
    EXPECT_FALSE(failure);
    EXPECT_EQ(push.enabledRemoteNotificationTypes(),
              device::RemoteNotificationTypeBadge | device::RemoteNotificationTypeAlert);
}

TEST_F(RemoteNotificationsTest, TheDefaultTokenIs32Bytes)
{
    ASSERT_EQ(device::RemoteNotifications::hexBytes(device::RemoteNotifications::kDefaultDeviceTokenHex)->size(), 32u);
}

TEST_F(RemoteNotificationsTest, RegisteringFailsWithoutAToken)
{
    // No token at all, one with letters that are not hex digits, and one with an odd number of
    // digits.
    for (std::optional<std::string> setting : {std::optional<std::string>(), std::optional<std::string>("xyz1"),
                                               std::optional<std::string>("abc")}) {
        // Cleared each round, otherwise the first failure would satisfy the checks of the later
        // ones.
        failure.reset();
        push.setDeviceToken(setting);
        push.registerForRemoteNotificationTypes(device::RemoteNotificationTypeSound);
        base::RunLoop::main().runOnce();
        EXPECT_TRUE(failure) << setting.value_or("none");
        EXPECT_FALSE(token);
    }
}

TEST_F(RemoteNotificationsTest, PayloadsReachTheHandlerAndNothingOutlivesTheObject)
{
    std::vector<Json> payloads;
    push.setPayloadHandler([&](const Json& p) { payloads.push_back(p); });
    Json payload = {{"aps", {{"alert", "Nuevo socio"}, {"badge", 3}}}, {"vsm_msg", {{"accion", "SOCIOS"}}}};
    push.deliverRemoteNotification(payload);
    base::RunLoop::main().runOnce();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0], payload);

    bool told = false;
    {
        // It is destroyed with a payload and a registration still waiting on the loop. All three
        // handlers set the same flag, so a call to any of them fails the test.
        device::RemoteNotifications gone;
        gone.setPayloadHandler([&](const Json&) { told = true; });
        gone.setRegistrationHandlers([&](const auto&) { told = true; }, [&](const auto&) { told = true; });
        gone.deliverRemoteNotification(payload);
        gone.registerForRemoteNotificationTypes(device::RemoteNotificationTypeAlert);
    }
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(told);
}

} // namespace
