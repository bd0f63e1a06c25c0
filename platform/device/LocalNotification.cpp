/*
 * Converts a notification to a JSON object and back. Both directions use the same nine keys, so a
 * field added to one must be added to the other or it is lost when the schedule is written and
 * reread. Reading is lenient: a numeric fireDate is the one requirement.
 */
#include "platform/device/LocalNotification.h"

#include "platform/base/JsonNumbers.h"

namespace device {

Json LocalNotification::toJson() const
{
    return Json{{"identifier", identifier},
                {"fireDate", fireDate},
                {"timeZone", timeZone},
                {"alertBody", alertBody},
                {"alertAction", alertAction},
                {"alertLaunchImage", alertLaunchImage},
                {"soundName", soundName},
                {"applicationIconBadgeNumber", applicationIconBadgeNumber},
                {"userInfo", userInfo}};
}

std::optional<LocalNotification> LocalNotification::fromJson(const Json& json)
{
    // contains() must come before the const operator[], which cannot insert a missing key.
    if (!json.is_object() || !json.contains("fireDate") || !json["fireDate"].is_number())
        return std::nullopt;
    // A missing key and a value of another type both read as an empty string.
    auto text = [&](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    LocalNotification n;
    n.identifier = text("identifier");
    n.fireDate = json["fireDate"].get<double>();
    n.timeZone = text("timeZone");
    n.alertBody = text("alertBody");
    n.alertAction = text("alertAction");
    n.alertLaunchImage = text("alertLaunchImage");
    n.soundName = text("soundName");
    // A badge that does not convert to an int becomes 0 and does not reject the notification.
    if (auto badge = json.find("applicationIconBadgeNumber"); badge != json.end())
        n.applicationIconBadgeNumber = base::exactInteger<int>(*badge).value_or(0);
    if (auto info = json.find("userInfo"); info != json.end() && info->is_object())
        n.userInfo = *info;
    return n;
}

} // namespace device
