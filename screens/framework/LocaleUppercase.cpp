/*
 * Uppercases text through the shared formatter, asking for the device's current locale on each
 * call.
 */
#include "screens/framework/LocaleUppercase.h"

#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"

namespace LocaleUppercase {

std::string upper(const std::string& text)
{
    return base::format::uppercase(text, device::DeviceFacts::currentLocale());
}

} // namespace LocaleUppercase
