#pragma once

#include "Libraries/VSMRequestManager.h"
#include "platform/base/Json.h"

#include <optional>
#include <string>

// What tells the game server which device and which program it speaks to: the
// device's ids, its name, model, system version and language, the program's
// name and version, the push switches the user left on, and the device kind.
// Read afresh at every call (the user may change a switch or a language while
// the program runs). Any thread that may read the device facts.
class DeviceIdentity {
public:
    using OptionalString = std::optional<std::string>;

    // A digest of the first network hardware address, else the vendor id.
    static OptionalString deviceUDID();
    // The keychain device id; nullopt when the keychain refuses.
    static OptionalString keyChainUUID();
    static OptionalString vendorID();
    // The advertising id while tracking is enabled, else "".
    static std::string ASIdentifier();
    // {"deviceuid", "devicename", "devicemodel", "deviceversion", "devicelang"}
    static Json deviceInfo();
    // {"appname", "appexecutable", "appversion"}
    static Json appInfo();
    // {"pushbadge", "pushalert", "pushsound"}: "enabled" or "disabled".
    static Json remoteNotificationTypeInfo();
    // "ipad" on a pad, else "iphone".
    static std::string deviceKindName();

    // The ids every request carries once configured, in the order the server
    // reads them; missing ones left out.
    static VSMRequestArgs sessionArguments();
    // The ids and versions the configuration request starts with, in order;
    // missing ones left out.
    static VSMRequestArgs configurationArguments();

    DeviceIdentity() = delete;
};
