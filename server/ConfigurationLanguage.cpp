/*
 * Picks the language of a configuration answer and lays translated texts from disk over its own.
 * translateConfiguration asks languageOf for the language, then merges each folder's file into
 * "textos" one reference at a time. Values that are missing or of the wrong type count as absent.
 */
#include "server/ConfigurationLanguage.h"

#include "server/Fixtures.h"

namespace standin {

namespace {

std::string textOf(const Json& object, const char* key)
{
    const Json value = object.is_object() ? object.value(key, Json()) : Json();
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

std::string languageOf(const Json& configuration)
{
    const Json login = configuration.is_object() ? configuration.value("login", Json()) : Json();
    if (std::string language = textOf(login.is_object() ? login.value("usuario", Json()) : Json(), "idioma");
        !language.empty())
        return language;
    return textOf(configuration.is_object() ? configuration.value("config", Json()) : Json(),
                  "config_idioma_por_defecto");
}

bool translateConfiguration(Json& configuration, const std::vector<std::string>& folders)
{
    const std::string language = languageOf(configuration);
    if (!configuration.is_object() || !configuration.contains("config") || !configuration["config"].is_object())
        return true;
    Json& config = configuration["config"];
    // The configuration's texts are taken to be in its default language already, so no file is
    // read.
    if (language.empty() || language == textOf(config, "config_idioma_por_defecto"))
        return true;
    // The language comes out of the data and becomes part of a path, so it must pass as a file
    // name first.
    if (!isSafeFileName(language))
        return false;
    bool found = false;
    // This stays an object even when no folder has texts and the result is false.
    Json& texts = config["textos"];
    if (!texts.is_object())
        texts = Json::object();
    // The last folder first, so that the first one's texts are written last.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        std::string text;
        if (!readFile(*folder + "/textos/" + language + ".json", text))
            continue;
        const Json translated = base::tryParseJson(text);
        if (!translated.is_object())
            continue;
        found = true;
        for (const auto& [section, references] : translated.items()) {
            if (!references.is_object())
                continue;
            Json& own = texts[section];
            if (!own.is_object())
                own = Json::object();
            // Later writes replace earlier ones: if folders A and B, in that order, both name a
            // reference, B is written first and A's text stays.
            for (const auto& [reference, value] : references.items())
                if (value.is_string())
                    own[reference] = value;
        }
    }
    return found;
}

} // namespace standin
