/*
 * Answers questions about the device by trying sources in order: a value set by the program, then
 * the host's own settings, then a fixed fallback. The overrides share one mutex, taken in the
 * public functions and not in the helpers. Identifiers take another path: they are read from a
 * JSON file, or made and written there when absent. Language and country both come from locale
 * names, which one helper cuts into parts.
 */
#include "platform/device/DeviceFacts.h"

#include "platform/base/FileUtils.h"
#include "platform/base/Json.h"
#include "platform/base/KeptFile.h"
#include "platform/base/Paths.h"
#include "platform/base/Shared.h"
#include "platform/base/Uuid.h"
#include "platform/device/Device.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace device {
namespace {

constexpr const char* kZeroUuid = "00000000-0000-0000-0000-000000000000";

struct Overrides {
    std::optional<std::string> name;
    bool trackingEnabled = true;
    std::optional<std::vector<std::string>> languages;
    std::optional<std::string> countryCode;
};

// Not recursive: a function holding it must not call another that takes it, such as
// preferredLanguages().
std::mutex mutex;

// What tests set in place of the host's facts; dropping it (SharedRegistry)
// brings the host's back.
constinit base::Shared<Overrides> overridesHolder{"DeviceFacts", {base::SharedBand::Platform, 7}};

// The reference is to shared state, so callers hold the mutex for as long as they use it.
Overrides& overrides() { return overridesHolder.ref(); }

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The identifier stored under `key` in the data root's identifiers file,
// made and stored on first use. Called with the mutex held.
std::string storedIdentifier(const std::string& key)
{
    // The check accepts only JSON objects, which the lookup by key below relies on.
    const base::KeptFile file(base::preferencesDirectory() / "identifiers.json", "[DeviceFacts]",
                              [](std::string_view text) { return base::tryParseJson(text).is_object(); });
    Json ids = Json::object();
    const auto contents = file.read();
    if (contents.bytes)
        ids = base::tryParseJson(*contents.bytes);
    else if (contents.damaged)
        std::fprintf(stderr, "[DeviceFacts] new identifiers are made\n");
    // A value that is not text counts as missing and is replaced; the file's other keys are kept.
    if (ids.contains(key) && ids[key].is_string())
        return ids[key].get<std::string>();
    ids[key] = base::makeUuidString();
    std::error_code error;
    // The identifier is still returned when nothing is written, but a later call that does not
    // find it in the file makes a different one.
    if (contents.stuck)
        std::fprintf(stderr, "[DeviceFacts] %s is not written over\n", file.path().c_str());
    else if (!file.write(base::dumpJson(ids), error))
        std::fprintf(stderr, "[DeviceFacts] cannot write %s: %s\n", file.path().c_str(), error.message().c_str());
    return ids[key].get<std::string>();
}

// "es_ES.UTF-8@euro" -> ("es", "ES").
std::pair<std::string, std::string> localeParts(std::string locale)
{
    // With no match the position is npos and substr keeps the whole text, so "es" passes through
    // with an empty region.
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto separator = locale.find_first_of("_-");
    std::string language = locale.substr(0, separator);
    std::string region = separator == std::string::npos ? "" : locale.substr(separator + 1);
    // The unsigned char matters: tolower and toupper are undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto isLetters = [](const std::string& s) { return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); }); };
    // Lower-casing came first, so "C" and "POSIX" are caught here; an empty region passes
    // isLetters, so a bare language is kept.
    if (language.empty() || language == "c" || language == "posix" || !isLetters(language) || !isLetters(region))
        return {"", ""};
    return {language, region};
}

} // namespace

std::string DeviceFacts::name()
{
    {
        std::lock_guard lock(mutex);
        if (overrides().name)
            return *overrides().name;
    }
    if (auto fromEnvironment = environment("KOLVANE_DEVICE_NAME"); !fromEnvironment.empty())
        return fromEnvironment;
    char host[256] = {};
    // The buffer starts zeroed and its last byte is never offered, so the name stays terminated
    // even if it was cut short.
    if (::gethostname(host, sizeof host - 1) == 0 && host[0])
        return host;
    return "Kolvane";
}

std::string DeviceFacts::model() { return Device::current().model(); }
std::string DeviceFacts::systemName() { return Device::current().systemName(); }
std::string DeviceFacts::systemVersion() { return Device::current().systemVersion(); }

std::string DeviceFacts::identifierForVendor()
{
    // Held across the read and the write, so two threads asking first cannot each make and store
    // an identifier.
    std::lock_guard lock(mutex);
    return storedIdentifier("identifierForVendor");
}

std::string DeviceFacts::advertisingIdentifier()
{
    std::lock_guard lock(mutex);
    // The stored identifier is left alone, so turning tracking back on gives the same one.
    if (!overrides().trackingEnabled)
        return kZeroUuid;
    return storedIdentifier("advertisingIdentifier");
}

bool DeviceFacts::isAdvertisingTrackingEnabled()
{
    std::lock_guard lock(mutex);
    return overrides().trackingEnabled;
}

std::optional<std::string> DeviceFacts::languageFromLocaleName(const std::string& locale)
{
    auto [language, region] = localeParts(locale);
    if (language.empty())
        return std::nullopt;
    return region.empty() ? language : language + "-" + region;
}

std::string DeviceFacts::currentLocale()
{
    const auto languages = preferredLanguages();
    return languages.empty() ? std::string() : languages.front();
}

std::vector<std::string> DeviceFacts::preferredLanguages()
{
    {
        std::lock_guard lock(mutex);
        // An empty list counts as no override, so the result always has at least one language.
        if (overrides().languages && !overrides().languages->empty())
            return *overrides().languages;
    }
    std::vector<std::string> languages;
    auto add = [&](const std::string& locale) {
        auto language = languageFromLocaleName(locale);
        if (language && std::find(languages.begin(), languages.end(), *language) == languages.end())
            languages.push_back(*language);
    };
    // LANGUAGE is a list ("es_ES:en"); the others name one locale each.
    std::string list = environment("LANGUAGE");
    // "es_ES:en" adds "es_ES" first, then start is 6 and "en" is added; with no further colon the
    // loop ends. Empty entries add nothing.
    for (std::size_t start = 0; start <= list.size();) {
        auto colon = list.find(':', start);
        add(list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    // These follow the entries of LANGUAGE instead of replacing them.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        add(environment(variable));
    if (languages.empty())
        languages.push_back("en");
    return languages;
}

std::string DeviceFacts::localeCountryCode()
{
    {
        std::lock_guard lock(mutex);
        if (overrides().countryCode)
            return *overrides().countryCode;
    }
    // The first variable with a region wins: with LC_ALL "C", LC_MESSAGES unset and LANG "es_ES"
    // the answer is "ES".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto region = localeParts(environment(variable)).second;
        if (!region.empty())
            return region;
    }
    return "US";
}

void DeviceFacts::setName(std::optional<std::string> name)
{
    std::lock_guard lock(mutex);
    overrides().name = std::move(name);
}

void DeviceFacts::setAdvertisingTrackingEnabled(bool enabled)
{
    std::lock_guard lock(mutex);
    overrides().trackingEnabled = enabled;
}

void DeviceFacts::setPreferredLanguages(std::optional<std::vector<std::string>> languages)
{
    std::lock_guard lock(mutex);
    overrides().languages = std::move(languages);
}

void DeviceFacts::setLocaleCountryCode(std::optional<std::string> countryCode)
{
    std::lock_guard lock(mutex);
    overrides().countryCode = std::move(countryCode);
}

} // namespace device
