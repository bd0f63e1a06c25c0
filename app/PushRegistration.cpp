/*
 * Builds the query strings for registering a device or changing its id, and sends them to the game
 * server. The caller makes a query first and passes it to send, which asks address for the full
 * URL and performs the request synchronously. No state is kept here: application, device and
 * server values are read from AppConfigManager on each call.
 */
#include "app/PushRegistration.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "platform/device/RemoteNotifications.h"
#include "platform/net/HttpClient.h"

#include <cstdio>

using namespace VSMSafeAccess;

namespace PushRegistration {

namespace {

constexpr std::string_view kScheme = "http://";

// `key` is added untouched, with its own "&" and "=", and only the value is escaped; a raw value
// inside `key` would bypass the escaping.
std::string pair(const char* key, const std::string& value)
{
    return std::string(key) + VSMRequestManager::urlEncodedComponent(value);
}

const char* enabled(unsigned types, unsigned type)
{
    // The range check comes first, so a mask such as 8 disables every type. Within range the bit
    // decides: for mask 5, type 4 is enabled and type 2 is disabled.
    return types <= 7 && (types & type) != 0 ? "enabled" : "disabled";
}

} // namespace

std::string registerQuery(const std::optional<std::vector<std::uint8_t>>& token, unsigned types)
{
    const Json appInfo = AppConfigManager::appInfo();
    const Json deviceInfo = AppConfigManager::deviceInfo();
    std::string query = "task=register";
    // A value that is missing is still sent, as a key with nothing after the "=".
    query += pair("&appname=", vsm_stringForKey(appInfo, "appname").value_or(""));
    query += pair("&appversion=", vsm_stringForKey(appInfo, "appversion").value_or(""));
    query += pair("&deviceuid=", vsm_stringForKey(deviceInfo, "deviceuid").value_or(""));
    query += pair("&devicename=", vsm_stringForKey(deviceInfo, "devicename").value_or(""));
    query += pair("&devicemodel=", vsm_stringForKey(deviceInfo, "devicemodel").value_or(""));
    query += pair("&deviceversion=", vsm_stringForKey(deviceInfo, "deviceversion").value_or(""));
    query += std::string("&pushbadge=") + enabled(types, device::RemoteNotificationTypeBadge);
    query += std::string("&pushalert=") + enabled(types, device::RemoteNotificationTypeAlert);
    query += std::string("&pushsound=") + enabled(types, device::RemoteNotificationTypeSound);
    query += pair("&lic=", vsm_stringValue(AppConfigManager::returnValueFromKey("licencia")).value_or(""));
    query += pair("&vendorID=", AppConfigManager::vendorID().value_or(""));
    query += pair("&llaveroUUID=", AppConfigManager::keyChainUUID().value_or(""));
    // Hex digits need no escaping, so the token is added directly.
    if (token)
        query += "&devicetoken=" + device::RemoteNotifications::hexString(*token);
    query += "&development=production";
    query += "&dispositivo=" + AppConfigManager::deviceKindName();
    return query;
}

std::string updateQuery(const std::string& deviceUid, const std::string& oldDeviceUid)
{
    return "task=update" + pair("&deviceuid=", deviceUid) + pair("&old_deviceuid=", oldDeviceUid);
}

std::optional<std::string> address(const std::string& query)
{
    auto base = AppConfigManager::sharedManager().PHPBaseURL();
    if (!base || base->empty())
        return std::nullopt;
    std::string host = *base;
    if (host.starts_with(kScheme))
        host.erase(0, kScheme.size());
    if (host.ends_with('/'))
        host.pop_back();
    return std::string(kScheme) + host + "/apns.php?" + query;
}

bool send(const std::string& query)
{
    // The address is worked out anew on each call, so a query refused now can be sent again once
    // the base URL is known.
    const auto url = address(query);
    if (!url) {
        std::fprintf(stderr, "[PushRegistration] no server address yet: nothing sent\n");
        return false;
    }
    net::HttpRequest request;
    request.url = *url;
    request.timeout = kTimeout;
    // This blocks the calling thread until an answer, a failure or the timeout.
    const net::HttpResponse response = net::HttpClient().perform(request);
    return response.ok();
}

} // namespace PushRegistration
