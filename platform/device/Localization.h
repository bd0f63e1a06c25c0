#pragma once

#include <string>
#include <vector>

namespace device {

// The language the device speaks to the user in the application's own words
// (the platform's captions: a row's delete button): of the localizations the
// application's bundle declares (Info.plist "CFBundleLocalizations"), the
// first that one of the user's preferred languages names, in the user's
// order ("es-ES" names "es"); else the bundle's own language
// ("CFBundleDevelopmentRegion"); else "en".
std::string applicationLanguage();

// The choice itself, for the values given.
std::string chooseLocalization(const std::vector<std::string>& preferred, const std::vector<std::string>& available,
                               const std::string& development);

} // namespace device
