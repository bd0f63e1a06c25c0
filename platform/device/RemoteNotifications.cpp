/*
 * Simulates push registration and delivery by queueing calls to the installed handlers on the main
 * run loop. The handlers and settings live in a shared State that the queued calls hold weakly, so
 * destroying the object turns them into no-ops. The token is settled when registration is asked
 * for, but the handler is looked up when the answer runs, so one installed in between still gets
 * it.
 */
#include "platform/device/RemoteNotifications.h"

#include "platform/base/Hex.h"

#include "platform/base/RunLoop.h"

#include <cstdlib>

namespace device {

struct RemoteNotifications::State {
    TokenHandler didRegister;
    FailureHandler didFailToRegister;
    PayloadHandler didReceive;
    unsigned enabledTypes = RemoteNotificationTypeNone;
    // Outer nullopt: not set, read the environment; inner nullopt: fail.
    std::optional<std::optional<std::string>> tokenSetting;
};

namespace {

std::optional<std::string> tokenFromEnvironment()
{
    const char* value = std::getenv("KOLVANE_PUSH_TOKEN");
    // An empty variable counts as unset and gives the default token; failing takes the exact text
    // "none".
    if (!value || !*value)
        return std::string(RemoteNotifications::kDefaultDeviceTokenHex);
    if (std::string(value) == "none")
        return std::nullopt;
    return std::string(value);
}

} // namespace

constinit base::Shared<RemoteNotifications> RemoteNotifications::shared_{"RemoteNotifications",
                                                                         {base::SharedBand::Platform, 3}};

RemoteNotifications& RemoteNotifications::shared() { return shared_.ref(); }

RemoteNotifications::RemoteNotifications() : state_(std::make_shared<State>()) {}

RemoteNotifications::~RemoteNotifications() = default;

void RemoteNotifications::setRegistrationHandlers(TokenHandler didRegister, FailureHandler didFailToRegister)
{
    state_->didRegister = std::move(didRegister);
    state_->didFailToRegister = std::move(didFailToRegister);
}

void RemoteNotifications::setPayloadHandler(PayloadHandler didReceive) { state_->didReceive = std::move(didReceive); }

void RemoteNotifications::registerForRemoteNotificationTypes(unsigned types)
{
    // Bits outside the three known kinds are dropped: a mask of 9 (8 + 1) is kept as 1, badge
    // alone.
    state_->enabledTypes = types & (RemoteNotificationTypeBadge | RemoteNotificationTypeSound | RemoteNotificationTypeAlert);
    std::optional<std::string> hex = state_->tokenSetting ? *state_->tokenSetting : tokenFromEnvironment();
    std::optional<std::vector<std::uint8_t>> token = hex ? hexBytes(*hex) : std::nullopt;
    std::string error = !hex ? "remote notifications are not available on this device"
                             : "the device token setting is not hex text: " + *hex;
    // Empty text decodes to zero bytes without an error, so it is turned into a failure here.
    if (token && token->empty())
        token.reset();

    std::weak_ptr<State> weak = state_;
    base::dispatchMain([weak, token = std::move(token), error = std::move(error)] {
        auto state = weak.lock();
        if (!state)
            return;
        if (token) {
            // The handler is copied before the call, so it may install other handlers while it
            // runs.
            if (TokenHandler handler = state->didRegister)
                handler(*token);
        } else if (FailureHandler handler = state->didFailToRegister) {
            handler(error);
        }
    });
}

unsigned RemoteNotifications::enabledRemoteNotificationTypes() const { return state_->enabledTypes; }

void RemoteNotifications::setDeviceToken(std::optional<std::string> hex) { state_->tokenSetting = std::move(hex); }

void RemoteNotifications::deliverRemoteNotification(const Json& payload)
{
    std::weak_ptr<State> weak = state_;
    base::dispatchMain([weak, payload] {
        auto state = weak.lock();
        if (!state)
            return;
        if (PayloadHandler handler = state->didReceive)
            handler(payload);
    });
}

std::string RemoteNotifications::hexString(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        // High half first: 0x6B gives digits[6] and digits[11], "6b".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> RemoteNotifications::hexBytes(const std::string& hex)
{
    // Two digits make one byte, so an odd length is refused before the loop, which then can read
    // hex[i + 1] without a bounds check. Empty text gives an empty vector, not nullopt.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = base::hexDigitValue(hex[i]), low = base::hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "6b" gives 6 * 16 + 11 = 107; the highest pair, "ff", gives 255 and still fits the byte.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

} // namespace device
