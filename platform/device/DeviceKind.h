#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device {

// The devices the game knows: the phone (320x480), the tall phone (320x568)
// and the tablet (768x1024).
enum class DeviceKind { Phone, TallPhone, Tablet };

// "phone", "phone568" (or "phone-wide", "tallphone") and "tablet" (or "pad");
// nullopt for anything else.
std::optional<DeviceKind> deviceKindFromName(std::string_view name);
std::string deviceKindName(DeviceKind kind);

} // namespace device
