#include "screens/framework/LocaleUppercase.h"

#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"

namespace LocaleUppercase {

std::string upper(const std::string& text)
{
    const auto languages = device::DeviceFacts::preferredLanguages();
    return base::format::uppercase(text, languages.empty() ? std::string() : languages.front());
}

} // namespace LocaleUppercase
