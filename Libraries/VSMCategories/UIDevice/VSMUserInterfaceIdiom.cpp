/*
 * Classifies the current device as phone or not, and the other two answers build on that one test.
 */
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"

namespace VSMUserInterfaceIdiom {

bool vsm_isIPhoneDevice() { return device::Device::current().userInterfaceIdiom() == device::UserInterfaceIdiom::Phone; }

bool vsm_isIPadDevice() { return !vsm_isIPhoneDevice(); }

bool vsm_isIPhoneWideDevice()
{
    // Narrowing to float lets a height that differs from 568 only by double rounding still match.
    return vsm_isIPhoneDevice() && static_cast<float>(device::Screen::main().height()) == 568.0f;
}

} // namespace VSMUserInterfaceIdiom
