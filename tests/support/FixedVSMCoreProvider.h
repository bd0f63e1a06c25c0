#pragma once

#include "Libraries/VSMCoreProvider.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The utility library's texts and content-network URLs as a test sets them,
// in place of the application core's: a text not set is empty, and without
// a rule no name has a URL.
class FixedVSMCoreProvider final : public VSMCoreProvider {
public:
    using Texts = std::map<std::pair<std::string, std::string>, std::string>; // (section, reference)
    using URLRule = std::function<std::optional<std::string>(const std::string& imageName)>;

    // A new one in place for the running test, until the shared objects are
    // next dropped. Set what it answers before the library runs: the
    // background downloaders read the rule from their workers.
    static std::shared_ptr<FixedVSMCoreProvider> install(Texts texts = {}, URLRule urlRule = nullptr)
    {
        auto provider = std::make_shared<FixedVSMCoreProvider>();
        provider->texts = std::move(texts);
        provider->urlRule = std::move(urlRule);
        base::Installed<VSMCoreProvider>::replace(provider);
        return provider;
    }

    std::string getTextWithSection(std::string_view section, std::string_view reference) override
    {
        const auto it = texts.find({std::string(section), std::string(reference)});
        return it == texts.end() ? std::string() : it->second;
    }

    std::optional<std::string> CDNBaseURLWithImageName(const std::string& imageName) override
    {
        return urlRule ? urlRule(imageName) : std::nullopt;
    }

    Texts texts;
    URLRule urlRule;
};
