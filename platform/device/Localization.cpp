/*
 * Chooses a language by comparing language codes alone, ignoring what follows the first separator
 * in a tag. applicationLanguage() gathers the bundle's and the device's values, and
 * chooseLocalization() decides from its arguments only.
 */
#include "platform/device/Localization.h"

#include "platform/base/InfoDictionary.h"
#include "platform/device/DeviceFacts.h"

#include <algorithm>
#include <cctype>

namespace device {
namespace {

// "es-ES", "es_ES" and "ES" all name the language "es".
std::string languageOf(const std::string& tag)
{
    // Without a separator the search gives npos, and substr keeps the whole tag.
    std::string language = tag.substr(0, tag.find_first_of("-_"));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

} // namespace

std::string chooseLocalization(const std::vector<std::string>& preferred, const std::vector<std::string>& available,
                               const std::string& development)
{
    // The user's order is the outer loop, so it outranks the bundle's: preferred "fr-FR", "es-ES"
    // with available "en", "es" gives "es".
    for (const auto& wanted : preferred)
        for (const auto& offered : available)
            if (!wanted.empty() && languageOf(wanted) == languageOf(offered))
                return languageOf(offered);
    return development.empty() ? "en" : languageOf(development);
}

std::string applicationLanguage()
{
    const Json info = base::infoDictionary();
    std::vector<std::string> available;
    // A missing or non-array value leaves the list empty, which leads to the development language.
    if (auto found = info.find("CFBundleLocalizations"); found != info.end() && found->is_array())
        for (const auto& item : *found)
            if (item.is_string())
                available.push_back(item.get<std::string>());
    return chooseLocalization(DeviceFacts::preferredLanguages(), available,
                              base::infoDictionaryString("CFBundleDevelopmentRegion").value_or(""));
}

} // namespace device
