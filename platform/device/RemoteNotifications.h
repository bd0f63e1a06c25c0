#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device {

// The kinds of push notification the user lets through, as a mask.
enum RemoteNotificationType : unsigned {
    RemoteNotificationTypeNone = 0,
    RemoteNotificationTypeBadge = 1u << 0,
    RemoteNotificationTypeSound = 1u << 1,
    RemoteNotificationTypeAlert = 1u << 2,
};

// The stand-in for push registration and delivery. Registering answers on
// the main thread, on a later turn of the run loop, with the device token
// (32 bytes; from setDeviceToken(), else $KOLVANE_PUSH_TOKEN in hex, else a
// fixed token) or with a failure (setDeviceToken(nullopt), or
// $KOLVANE_PUSH_TOKEN "none" or not hex). Payloads come from tests and the
// shell through deliverRemoteNotification(). The application installs the
// handlers. Main thread only; answers still queued when the object goes
// away are dropped.
class RemoteNotifications {
public:
    using TokenHandler = std::function<void(const std::vector<std::uint8_t>& deviceToken)>;
    using FailureHandler = std::function<void(const std::string& error)>;
    using PayloadHandler = std::function<void(const Json& payload)>;

    static constexpr const char* kDefaultDeviceTokenHex =
        "6b6f6c76616e65000000000000000000000000000000000000000000746f6b6e";

    static RemoteNotifications& shared();

    RemoteNotifications();
    ~RemoteNotifications();
    RemoteNotifications(const RemoteNotifications&) = delete;
    RemoteNotifications& operator=(const RemoteNotifications&) = delete;

    void setRegistrationHandlers(TokenHandler didRegister, FailureHandler didFailToRegister);
    void setPayloadHandler(PayloadHandler didReceive);

    // Asks for a token; the user allows `types` (a RemoteNotificationType mask).
    void registerForRemoteNotificationTypes(unsigned types);
    unsigned enabledRemoteNotificationTypes() const;
    // What registering hands out: a token in hex, or nullopt to fail.
    void setDeviceToken(std::optional<std::string> hex);

    // Hands `payload` to the payload handler on the next turn of the run loop.
    void deliverRemoteNotification(const Json& payload);

    // Lower-case hex text of the bytes; nullopt from hexBytes() for text
    // that is not an even number of hex digits.
    static std::string hexString(const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& hex);

private:
    static base::Shared<RemoteNotifications> shared_;
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace device
