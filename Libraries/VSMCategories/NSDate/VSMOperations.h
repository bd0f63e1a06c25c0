#pragma once

namespace VSMOperations {

// Whole Gregorian calendar days from `first` to `second` (both seconds since
// 1970) in the device's time zone: truncated, negative when `second` is
// earlier.
int vsm_numberOfDaysBetween(double first, double second);

} // namespace VSMOperations
