#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The device's push registration with the game server: "/apns.php?" on the
// server's host with a register query (device, application and the push
// token) or an update query (a device id that changed). Each value of a
// query is percent-escaped, so a device name holding "&" or "=" cannot break
// it. The requests are synchronous GETs on the main thread; their answers
// are read and ignored.
namespace PushRegistration {

// The registration blocks the main thread at most this long.
inline constexpr double kTimeout = 10.0;

// "task=register&appname=...&dispositivo=..." for the notification types
// the user let through (a device::RemoteNotificationType mask; one outside
// 0-7 disables all three); "&devicetoken=" is left out without a token.
std::string registerQuery(const std::optional<std::vector<std::uint8_t>>& token, unsigned enabledTypes);
// "task=update&deviceuid=...&old_deviceuid=...".
std::string updateQuery(const std::string& deviceUid, const std::string& oldDeviceUid);

// "http://<host>/apns.php?<query>", the host being the server base URL
// without its scheme and its closing "/"; nullopt while the base URL is not
// known.
std::optional<std::string> address(const std::string& query);

// Sends the query; false when there was no address or no answer.
bool send(const std::string& query);

} // namespace PushRegistration
