/*
 * Checks the queries and the address used to register a device for push messages. The strings are
 * built without sending anything, so each test compares text only. The shared objects are reset on
 * both sides of a test, because the address depends on the configured base URL.
 */
#include "app/PushRegistration.h"

#include "Managers/AppConfigManager.h"
#include "platform/device/RemoteNotifications.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PushRegistrationTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        resetSharedObjects();
    }
    void TearDown() override
    {
        resetSharedObjects();
        MainLoopTest::TearDown();
    }

    static std::string field(const std::string& query, const std::string& key)
    {
        // The key is sought with its leading "&", so a parameter that opens the query is not
        // found.
        const auto start = query.find("&" + key + "=");
        if (start == std::string::npos)
            return "(none)";
        // Skips the "&" and the "=" too: for "pushbadge", 9 letters, the value starts 11
        // characters on.
        const auto value = start + key.size() + 2;
        // For the last parameter find gives npos, and substr then stops at the end of the query.
        return query.substr(value, query.find('&', value) - value);
    }

    TempDataDir data;
};

TEST_F(PushRegistrationTest, TheFlagsFollowTheEnabledTypesAndAMaskOutOfRangeDisablesAll)
{
    struct Case {
        unsigned types;
        const char* badge;
        const char* alert;
        const char* sound;
    };
    // Bit 1 is the badge, 2 the sound and 4 the alert. 15 holds all three, yet disables everything
    // because it exceeds 7.
    for (const Case c : {Case{0, "disabled", "disabled", "disabled"}, Case{1, "enabled", "disabled", "disabled"},
                         Case{2, "disabled", "disabled", "enabled"}, Case{4, "disabled", "enabled", "disabled"},
                         Case{7, "enabled", "enabled", "enabled"}, Case{8, "disabled", "disabled", "disabled"},
                         Case{15, "disabled", "disabled", "disabled"}}) {
        SCOPED_TRACE(c.types);
        const std::string query = PushRegistration::registerQuery(std::nullopt, c.types);
        EXPECT_EQ(field(query, "pushbadge"), c.badge);
        EXPECT_EQ(field(query, "pushalert"), c.alert);
        EXPECT_EQ(field(query, "pushsound"), c.sound);
        EXPECT_EQ(field(query, "devicetoken"), "(none)");
    }
}

TEST_F(PushRegistrationTest, ATokenIsSentAsLowerCaseHexWithoutSeparators)
{
    // Bytes 0xA0 to 0xBF: 32 bytes make 64 digits, with letters in every byte to show the case.
    std::vector<std::uint8_t> token(32);
    for (std::size_t k = 0; k < token.size(); ++k)
        token[k] = static_cast<std::uint8_t>(0xA0 + k);
    const std::string hex = field(PushRegistration::registerQuery(token, 7), "devicetoken");
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.substr(0, 6), "a0a1a2");
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(PushRegistrationTest, TheAddressIsTheServerHostWithOneSlashBeforeThePath)
{
    // After the reset there is no base URL, hence no address.
    EXPECT_EQ(PushRegistration::address("task=x"), std::nullopt);
    AppConfigManager::sharedManager().setPHPBaseURL("http://game.test:8080/kl/");
    EXPECT_EQ(PushRegistration::address("task=update&deviceuid=a"),
              "http://game.test:8080/kl/apns.php?task=update&deviceuid=a");
    // Values are escaped, so the "&" in the old id cannot start another parameter.
    EXPECT_EQ(PushRegistration::updateQuery("new id", "old&id"), "task=update&deviceuid=new%20id&old_deviceuid=old%26id");
}

} // namespace
