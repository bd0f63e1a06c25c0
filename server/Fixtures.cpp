/*
 * Finds the answer to a script and op in a JSON file on disk, and completes a variant's partial
 * answers from the plain ones. A lookup checks the script name, reads the file, fills in the base
 * URL, parses the text and then tries keys from the most specific to the most general. The state
 * it returns tells a missing file from a broken one or an absent key. The inherit functions edit
 * their first argument in place and only fill what it lacks. Nothing is cached, so a changed file
 * shows at the next lookup.
 */
#include "server/Fixtures.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace standin {

bool isSafeFileName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    // The unsigned type matters: std::isalnum is undefined for the negative values a plain char
    // can hold for bytes above 127.
    for (unsigned char c : name) {
        bool allowed = std::isalnum(c) || c == '_' || c == '-' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

namespace {

// The first entry "<op>/<name>=<value>" whose argument the request has.
std::optional<Json> argumentEntry(const Json& fixture, const std::string& op, const FixtureField& field)
{
    if (op.empty() || !field)
        return std::nullopt;
    const std::string prefix = op + "/";
    for (auto entry = fixture.begin(); entry != fixture.end(); ++entry) {
        const std::string& key = entry.key();
        if (key.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::size_t equals = key.find('=', prefix.size());
        // A key without "=" is an "<op>/<tipo>" entry, left to the later lookup by tipo; one with
        // an empty name, such as "list/=3", is passed over too.
        if (equals == std::string::npos || equals == prefix.size())
            continue;
        const std::string name = key.substr(prefix.size(), equals - prefix.size());
        // An absent argument reads as empty, so a key such as "list/page=" matches a request
        // without page.
        if (field(name) == key.substr(equals + 1))
            return entry.value();
    }
    return std::nullopt;
}

} // namespace

bool readFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    content = text.str();
    // An empty file sets the fail bit on text, not on in, so it still counts as read, with empty
    // content.
    return !in.bad();
}

FixtureAnswer lookUpFixture(const std::string& fixturesDir, const std::string& script, const std::string& op,
                            const std::string& baseUrl, const FixtureField& field)
{
    FixtureAnswer result;
    std::string text;
    if (!isSafeFileName(script) || !readFile(fixturesDir + "/" + script + ".json", text))
        return result; // NoFile

    constexpr std::string_view placeholder = "{{base_url}}";
    // The search resumes after the inserted URL, so a base URL that held the placeholder itself
    // could not make this loop endless. The URL goes in before parsing and becomes part of the
    // JSON text.
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + baseUrl.size()))
        text.replace(at, placeholder.size(), baseUrl);

    Json fixture = base::tryParseJson(text);
    if (fixture.is_discarded() || !fixture.is_object()) {
        result.state = FixtureAnswer::State::Broken;
        result.problem = "fixture " + script + ".json is not a JSON object keyed by op";
        return result;
    }
    if (auto entry = argumentEntry(fixture, op, field)) {
        result.state = FixtureAnswer::State::Found;
        result.answer = std::move(*entry);
        return result;
    }
    const std::string tipo = field ? field("tipo") : std::string();
    const std::string typed = op.empty() || tipo.empty() ? std::string() : op + "/" + tipo;
    // With op "buy" and tipo "2" the keys tried are "buy/2", "buy", "*" and "default"; without an
    // op the first two are empty and skipped.
    for (const std::string& key : {typed, op, std::string("*"), std::string("default")}) {
        if (key.empty())
            continue;
        auto entry = fixture.find(key);
        if (entry != fixture.end()) {
            result.state = FixtureAnswer::State::Found;
            result.answer = *entry;
            return result;
        }
    }
    result.state = FixtureAnswer::State::NoEntry;
    return result;
}

std::vector<std::string> variantFolders(const std::string& variant)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // An empty piece is kept as a name: "a," gives "a" and "", which isSafeVariant then rejects,
    // since an empty name is no file name.
    while (start <= variant.size() && !variant.empty()) {
        const std::size_t comma = variant.find(',', start);
        const std::size_t end = comma == std::string::npos ? variant.size() : comma;
        names.push_back(variant.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

bool isSafeVariant(const std::string& variant)
{
    for (const auto& name : variantFolders(variant))
        if (!isSafeFileName(name))
            return false;
    return true;
}

void inheritLogin(Json& variantLogin, const Json& plainLogin)
{
    if (!variantLogin.is_object() || !plainLogin.is_object())
        return;
    for (const auto& [key, value] : plainLogin.items()) {
        if (!variantLogin.contains(key)) {
            variantLogin[key] = value;
            continue;
        }
        // Only these two are merged one level deeper; any other key the variant has stands whole,
        // nested values included.
        if (key != "usuario" && key != "datos")
            continue;
        Json& own = variantLogin[key];
        if (!own.is_object() || !value.is_object())
            continue;
        for (const auto& [field, fieldValue] : value.items())
            if (!own.contains(field))
                own[field] = fieldValue;
    }
}

void inheritConfiguration(Json& variantConfiguration, const Json& plainConfiguration)
{
    if (!variantConfiguration.is_object() || !plainConfiguration.is_object())
        return;
    for (const auto& [key, value] : plainConfiguration.items())
        if (!variantConfiguration.contains(key))
            variantConfiguration[key] = value; // the automatic login, the status
    const Json plain = plainConfiguration.value("config", Json::object());
    Json& config = variantConfiguration["config"];
    // A null config passes because writing a key to a null value turns it into an object; a config
    // of any other kind stays as the variant has it.
    if (!plain.is_object() || (!config.is_object() && !config.is_null()))
        return;
    for (const auto& [key, value] : plain.items())
        if (!config.contains(key))
            config[key] = value;
    const Json plainTexts = plain.value("textos", Json::object());
    // When the variant had no texts, the loop above has just copied the plain ones whole, and the
    // merge below finds nothing to add.
    Json& texts = config["textos"];
    if (!plainTexts.is_object() || !texts.is_object())
        return;
    for (const auto& [section, references] : plainTexts.items()) {
        Json& own = texts[section];
        if (!references.is_object() || (!own.is_object() && !own.is_null()))
            continue;
        for (const auto& [reference, text] : references.items())
            if (!own.contains(reference))
                own[reference] = text;
    }
}

FixtureAnswer lookUpFixture(const std::string& fixturesDir, const std::string& script, const std::string& op,
                            const std::string& baseUrl, const std::string& tipo)
{
    // The lambda holds tipo by reference, which is enough because the lookup uses it only before
    // returning.
    return lookUpFixture(fixturesDir, script, op, baseUrl,
                         [&tipo](const std::string& name) { return name == "tipo" ? tipo : std::string(); });
}

} // namespace standin
