/*
 * Maps device kinds to names and back; several names may lead to one kind, but each kind is
 * written with a single name.
 */
#include "platform/device/DeviceKind.h"

namespace device {

std::optional<DeviceKind> deviceKindFromName(std::string_view name)
{
    if (name == "phone")
        return DeviceKind::Phone;
    if (name == "phone568" || name == "phone-wide" || name == "tallphone")
        return DeviceKind::TallPhone;
    if (name == "tablet" || name == "pad")
        return DeviceKind::Tablet;
    return std::nullopt;
}

std::string deviceKindName(DeviceKind kind)
{
    switch (kind) {
    case DeviceKind::Phone:
        return "phone";
    case DeviceKind::TallPhone:
        return "phone568";
    case DeviceKind::Tablet:
        return "tablet";
    }
    // Reached only by a value outside the enum, since the switch returns for each enumerator.
    return "phone";
}

} // namespace device
