#pragma once

#include "Managers/LoadingManagerProtocol.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The server's texts: section name -> (reference -> text), in the user's
// language, from the configuration answer. Lookups fill placeholders on
// request. Loaded after the configuration; "isLoaded" is observable (every
// set notifies) and the delegate is told on the main thread. Main thread only.
class I18nManager final : public LoadingManagerBase,
                          public std::enable_shared_from_this<I18nManager> {
public:
    // Gives the configuration's texts ("textos") and language list
    // ("idiomas") to loadConfig(). Without one set, they are read from
    // AppConfigManager.
    using TextsSource = std::function<std::pair<Json, Json>()>;

    static I18nManager& sharedManager();

    // The text, or the empty text when the section or the reference is
    // missing.
    static std::string getTextWithSection(std::string_view section, std::string_view reference);
    // The text with every "$$$" replaced by `arg` (unchanged when arg is
    // nullopt); nullopt when the text is missing.
    static std::optional<std::string> getTextWithSection(std::string_view section, std::string_view reference,
                                                         const std::optional<std::string>& arg);
    // The text (empty when missing) with, for each (placeholder, value) pair
    // of `args` in order, every placeholder replaced by its value; each pair
    // works on the result of those before it. Throws std::logic_error for a
    // list of odd length.
    static std::string getTextWithSection(std::string_view section, std::string_view reference,
                                          const std::vector<std::string>& args);
    // The whole section (reference -> text), or JSON null when missing.
    static Json getTextsWithSection(std::string_view section);

    const Json& availableLangs() const { return availableLangs_; }
    void setAvailableLangs(Json langs) { availableLangs_ = std::move(langs); }

    void setTextsSource(TextsSource source) { textsSource_ = std::move(source); }

    // When loaded: not loaded any more, texts and languages dropped.
    void resetConfig() override;
    // resetConfig(), then textsDownloaded() with the texts source's values.
    // When the source has no texts (none installed, or not a dictionary)
    // nothing changes: the texts already held stay.
    void loadConfig() override;
    // Takes the texts and the language list over, sets isLoaded and tells
    // the delegate. Texts that are missing, null or not a dictionary change
    // nothing and tell no one.
    void textsDownloaded(const Json& texts, const Json& langs);

    I18nManager(const I18nManager&) = delete;
    I18nManager& operator=(const I18nManager&) = delete;

private:
    friend class base::Shared<I18nManager>;
    I18nManager() = default;
    static base::Shared<I18nManager> shared_;

    std::optional<std::string> text(std::string_view section, std::string_view reference) const;
    // One line on stderr the first time a loaded configuration lacks a text.
    void reportMissing(std::string_view section, std::string_view reference) const;

    Json i18n_ = Json::object();
    mutable std::mutex reportedMutex_;
    mutable std::set<std::string> reported_; // "section/reference" already logged
    Json availableLangs_ = Json::array();
    TextsSource textsSource_;
    static std::pair<Json, Json> configurationTexts();
};
