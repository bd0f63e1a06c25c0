#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>

namespace device {

// The sound a notification plays when it names none of its own.
inline constexpr const char* kLocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

// A reminder the device shows at its fire date, whether the game runs or not.
struct LocalNotification {
    std::string identifier; // given by the centre when scheduled
    double fireDate = 0;    // seconds since the Unix epoch, on the run loop's clock
    std::string timeZone;   // empty: the default time zone
    std::string alertBody;
    std::string alertAction;
    std::string alertLaunchImage;
    std::string soundName; // empty: silent
    int applicationIconBadgeNumber = 0;
    Json userInfo = Json::object();

    // Its fields as a JSON object (as the application delegate and the file
    // hold it), and back; fromJson gives nullopt for anything else.
    Json toJson() const;
    static std::optional<LocalNotification> fromJson(const Json& json);
};

} // namespace device
