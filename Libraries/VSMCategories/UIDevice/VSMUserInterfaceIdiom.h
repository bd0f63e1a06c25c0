#pragma once

// The kind of the current device (device::Device) and its main screen.
namespace VSMUserInterfaceIdiom {

bool vsm_isIPhoneDevice();
// Anything but a phone.
bool vsm_isIPadDevice();
// A phone whose main screen is exactly 568 points tall.
bool vsm_isIPhoneWideDevice();

} // namespace VSMUserInterfaceIdiom
