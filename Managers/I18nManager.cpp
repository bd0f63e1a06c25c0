/*
 * Serves the game's texts by section and reference from a JSON table taken over from the
 * configuration. Loading checks the new texts, clears the old ones, stores, sets the loaded flag
 * and then tells the delegate. Single lookups on the shared instance go through one const method,
 * which logs a missing key once; the static variants add argument replacement or turn a missing
 * text into an empty one.
 */
#include "Managers/I18nManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"

#include <cstdio>
#include <stdexcept>

namespace {

constexpr std::string_view kPlaceholder = "$$$";

// Plain text search, left to right, without rescanning what was put in.
void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty())
        return;
    // The search resumes behind the inserted text: replacing "a" with "aa" in "a" continues at
    // position 2 and stops, instead of growing forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

constinit base::Shared<I18nManager> I18nManager::shared_{
    "I18nManager", {base::SharedBand::Managers, 7}, nullptr, [](I18nManager& texts) { texts.setIsLoaded(false); }};

I18nManager& I18nManager::sharedManager() { return shared_.ref(); }

std::optional<std::string> I18nManager::text(std::string_view section, std::string_view reference) const
{
    std::optional<std::string> found =
        VSMSafeAccess::vsm_stringForKey(VSMSafeAccess::vsm_dictRefForKey(i18n_, section), reference);
    // Misses are logged only while texts are loaded; before that the caller just gets nullopt.
    if (!found && isLoaded())
        reportMissing(section, reference);
    return found;
}

void I18nManager::reportMissing(std::string_view section, std::string_view reference) const
{
    std::string key = std::string(section) + "/" + std::string(reference);
    {
        // The lock covers only the set of reported keys, and the log line is written after its
        // release. A reset does not clear the set, so a key already reported stays quiet after a
        // new load.
        std::lock_guard lock(reportedMutex_);
        if (!reported_.insert(key).second)
            return;
    }
    std::fprintf(stderr, "[I18nManager] missing text %s\n", key.c_str());
}

std::string I18nManager::getTextWithSection(std::string_view section, std::string_view reference)
{
    return sharedManager().text(section, reference).value_or(std::string());
}

std::optional<std::string> I18nManager::getTextWithSection(std::string_view section, std::string_view reference,
                                                           const std::optional<std::string>& arg)
{
    std::optional<std::string> text = sharedManager().text(section, reference);
    // Without an argument the placeholder stays in the text. With "3", "$$$ goals" becomes "3
    // goals".
    if (text && arg)
        replaceAll(*text, kPlaceholder, *arg);
    return text;
}

std::string I18nManager::getTextWithSection(std::string_view section, std::string_view reference,
                                            const std::vector<std::string>& args)
{
    // The arguments are pairs of pattern and replacement, and an odd count throws before any
    // lookup.
    if (args.size() % 2 != 0)
        throw std::logic_error("No podemos tener un array con un numero impar de argumentos");
    std::string text = sharedManager().text(section, reference).value_or(std::string());
    // Pairs apply in order to the result so far, so a later pattern can match text an earlier pair
    // put in: A to B, then B to C, turns "A" into "C".
    for (std::size_t i = 0; i < args.size(); i += 2)
        replaceAll(text, args[i], args[i + 1]);
    return text;
}

Json I18nManager::getTextsWithSection(std::string_view section)
{
    const Json& texts = sharedManager().i18n_;
    auto found = texts.find(section);
    // A section that is missing or is no record gives null; otherwise the caller receives its own
    // copy.
    if (found == texts.end() || !found->is_object())
        return nullptr;
    return *found;
}

void I18nManager::resetConfig()
{
    if (!isLoaded())
        return;
    i18n_ = Json::object();
    availableLangs_ = Json::array();
    setIsLoaded(false);
}

std::pair<Json, Json> I18nManager::configurationTexts()
{
    const AppConfigManager& config = AppConfigManager::sharedManager();
    return {config.serverTexts(), config.availableLanguages()};
}

// A configuration answer without texts keeps the texts already held: the
// reset happens only when there is something to take over, so a bad answer
// does not leave every screen without texts.
void I18nManager::loadConfig()
{
    // A texts source, when set, takes the place of the configuration manager.
    auto [texts, langs] = textsSource_ ? textsSource_() : configurationTexts();
    if (!texts.is_object()) {
        std::fprintf(stderr, "[I18nManager] the configuration holds no texts\n");
        return;
    }
    resetConfig();
    textsDownloaded(texts, langs);
}

void I18nManager::textsDownloaded(const Json& texts, const Json& langs)
{
    // Only a dictionary of sections is texts; anything else leaves the
    // previous state and the start-up road waits.
    if (!texts.is_object())
        return;
    i18n_ = texts;
    // A language list of the wrong shape becomes an empty one and does not stop the load.
    availableLangs_ = langs.is_array() ? langs : Json::array();
    setIsLoaded(true);

    // Told last, so a delegate that reads texts at once finds the new table and the loaded flag in
    // place.
    tellDelegateFinished(weak_from_this());
}
