/*
 * Collects device and program facts from the platform layer and shapes them as small JSON records
 * or as ordered request arguments. The two argument builders call the id methods directly and read
 * the remaining fields back out of the records. An absent id travels as nullopt up to the point
 * where its key is left out. This code caches nothing, so repeated calls ask the platform again.
 */
#include "Managers/DeviceIdentity.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMCrypt.h"
#include "Libraries/VSMUUID_Keychain.h"
#include "platform/base/MainBundle.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/RemoteNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

using namespace VSMSafeAccess;

namespace {

// Only the end is trimmed, so "aa:bb \r" becomes "aa:bb" while leading blanks stay.
std::string trimmedLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The hardware address of the first network interface that has one (in name
// order, loopback left out), as the device's own identifier.
std::optional<std::string> firstHardwareAddress()
{
    std::error_code error;
    std::vector<std::filesystem::path> interfaces;
    // With the error code passed in, a directory that cannot be opened gives an empty iteration
    // instead of an exception, and the function ends with nullopt.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error))
        interfaces.push_back(entry.path());
    // Directory order is unspecified. Sorting makes the same interface win each time, for example
    // "eth0" before "wlan0", which keeps the digest made from its address steady.
    std::sort(interfaces.begin(), interfaces.end());
    for (const auto& interface : interfaces) {
        if (interface.filename() == "lo")
            continue;
        std::ifstream file(interface / "address");
        std::string address;
        // An interface whose address cannot be read is passed over, and the next one gets its
        // chance.
        if (!std::getline(file, address))
            continue;
        address = trimmedLine(address);
        if (address.empty() || address == "00:00:00:00:00:00")
            continue;
        return address;
    }
    return std::nullopt;
}

// The language the user reads: the one the game stored, else the system's
// first; British English is the game's plain English.
std::string deviceLanguage()
{
    std::string language;
    const Json languages = base::UserDefaults::standard().get("AppleLanguages");
    // The stored setting counts only if it is a non-empty array that starts with a string. Any
    // other shape falls through to the system list, and "en" covers an empty list.
    if (languages.is_array() && !languages.empty() && languages.front().is_string()) {
        language = languages.front().get<std::string>();
    } else {
        auto preferred = device::DeviceFacts::preferredLanguages();
        language = preferred.empty() ? "en" : preferred.front();
    }
    // Only this exact tag is folded: "en-GB" becomes "en", while "en-US" passes unchanged.
    if (language == "en-GB")
        language = "en";
    return language;
}

// Adds the argument when it has a value.
void addIfPresent(VSMRequestArgs& args, const char* key, const std::optional<std::string>& value)
{
    // The test is for nullopt, not for empty text. A plain string converts to a filled optional,
    // so an empty one is still added with its key.
    if (value)
        args.emplace_back(key, *value);
}

} // namespace

std::optional<std::string> DeviceIdentity::deviceUDID()
{
    // Only the hardware address is digested; the vendor id is returned as it is. The result is
    // nullopt only when both sources have nothing.
    if (auto address = firstHardwareAddress())
        return VSMCrypt::md5(*address);
    return vendorID();
}

std::optional<std::string> DeviceIdentity::keyChainUUID() { return VSMUUID_Keychain::UUID(); }

std::optional<std::string> DeviceIdentity::vendorID()
{
    std::string vendor = device::DeviceFacts::identifierForVendor();
    // The platform's empty string is turned into nullopt here, so that the argument builders drop
    // the key instead of sending it blank.
    if (vendor.empty())
        return std::nullopt;
    return vendor;
}

std::string DeviceIdentity::ASIdentifier()
{
    // The switch is checked first, so the advertising id is not even requested while tracking is
    // off.
    if (!device::DeviceFacts::isAdvertisingTrackingEnabled())
        return {};
    return device::DeviceFacts::advertisingIdentifier();
}

Json DeviceIdentity::deviceInfo()
{
    Json info = Json::object();
    // Without an id the key is left out entirely rather than stored as null.
    if (auto udid = deviceUDID())
        info["deviceuid"] = *udid;
    info["devicename"] = device::DeviceFacts::name();
    info["devicemodel"] = device::DeviceFacts::model();
    info["deviceversion"] = device::DeviceFacts::systemVersion();
    info["devicelang"] = deviceLanguage();
    return info;
}

Json DeviceIdentity::appInfo()
{
    return {{"appname", base::MainBundle::displayName()},
            {"appexecutable", base::MainBundle::executable()},
            {"appversion", base::MainBundle::version()}};
}

Json DeviceIdentity::remoteNotificationTypeInfo()
{
    const unsigned types = device::RemoteNotifications::shared().enabledRemoteNotificationTypes();
    auto state = [types](unsigned type) {
        // The types form a bit mask. A mask of 5 enables the types with bits 1 and 4; a value
        // above 7, such as 9, reports all three as disabled even though a low bit is set.
        return types <= 7 && (types & type) ? "enabled" : "disabled";
    };
    return {{"pushbadge", state(device::RemoteNotificationTypeBadge)},
            {"pushalert", state(device::RemoteNotificationTypeAlert)},
            {"pushsound", state(device::RemoteNotificationTypeSound)}};
}

std::string DeviceIdentity::deviceKindName()
{
    return device::Device::current().userInterfaceIdiom() == device::UserInterfaceIdiom::Pad ? "ipad" : "iphone";
}

VSMRequestArgs DeviceIdentity::sessionArguments()
{
    // The arguments keep the order of these calls, so moving a line changes the request.
    VSMRequestArgs session;
    addIfPresent(session, "dispositivo", deviceKindName());
    addIfPresent(session, "deviceuid", deviceUDID());
    addIfPresent(session, "vendorID", vendorID());
    addIfPresent(session, "llaveroUUID", keyChainUUID());
    // This key is present even with tracking off, because the method returns an empty string and
    // not nullopt.
    addIfPresent(session, "adsUUID", ASIdentifier());
    addIfPresent(session, "appversion", vsm_stringForKey(appInfo(), "appversion"));
    addIfPresent(session, "deviceversion", vsm_stringForKey(deviceInfo(), "deviceversion"));
    return session;
}

VSMRequestArgs DeviceIdentity::configurationArguments()
{
    VSMRequestArgs args;
    // Both records are built once and read several times, so the fields taken from one record
    // belong to the same reading.
    const Json device = deviceInfo();
    const Json app = appInfo();
    addIfPresent(args, "deviceuid", vsm_stringForKey(device, "deviceuid"));
    addIfPresent(args, "vendorID", vendorID());
    addIfPresent(args, "llaveroUUID", keyChainUUID());
    addIfPresent(args, "adsUUID", ASIdentifier());
    addIfPresent(args, "devicelang", vsm_stringForKey(device, "devicelang"));
    addIfPresent(args, "deviceversion", vsm_stringForKey(device, "deviceversion"));
    addIfPresent(args, "appexecutable", vsm_stringForKey(app, "appexecutable"));
    addIfPresent(args, "appversion", vsm_stringForKey(app, "appversion"));
    return args;
}
