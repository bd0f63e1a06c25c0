#pragma once

#include <optional>
#include <string>
#include <vector>

namespace device {

// What the device tells about itself and its user's settings: name, model,
// system, the vendor and advertising identifiers, the preferred languages and
// the locale's country. Values come from the environment and the data root;
// the setters override them (the program's options, tests). Safe from any
// thread.
class DeviceFacts {
public:
    // The setting, else $KOLVANE_DEVICE_NAME, else the host name.
    static std::string name();
    // Of Device::current(): "iPhone" or "iPad", "Linux" and its version.
    static std::string model();
    static std::string systemName();
    static std::string systemVersion();

    // A UUID made once per data root and kept there (identifiers.json under
    // the preferences folder), so it survives restarts and differs between
    // local users. Upper-case 8-4-4-4-12 text.
    static std::string identifierForVendor();
    // Another such UUID; all zeros while advertising tracking is off.
    static std::string advertisingIdentifier();
    static bool isAdvertisingTrackingEnabled();

    // The user's languages, most preferred first ("es", "en-GB"): the
    // setting, else $LANGUAGE, $LC_ALL, $LC_MESSAGES, $LANG; "en" when none
    // names one.
    static std::vector<std::string> preferredLanguages();
    // The locale that formatting and capitals follow: the most preferred
    // language ("es").
    static std::string currentLocale();
    // The locale's country ("ES"): the setting, else the region of $LC_ALL,
    // $LC_MESSAGES or $LANG; "US" when none names one.
    static std::string localeCountryCode();

    // Overrides; nullopt goes back to the environment.
    static void setName(std::optional<std::string> name);
    static void setAdvertisingTrackingEnabled(bool enabled);
    static void setPreferredLanguages(std::optional<std::vector<std::string>> languages);
    static void setLocaleCountryCode(std::optional<std::string> countryCode);

    // "es_ES.UTF-8@euro" as a language ("es-ES"); nullopt for "C", "POSIX"
    // and empty text.
    static std::optional<std::string> languageFromLocaleName(const std::string& locale);
};

} // namespace device
