#include "server/Fixtures.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>

#ifndef KOLVANE_SERVER_FIXTURES_DIR
#define KOLVANE_SERVER_FIXTURES_DIR "server/fixtures"
#endif

namespace standin {

std::string defaultFixturesDir()
{
    return KOLVANE_SERVER_FIXTURES_DIR;
}

bool isSafeFileName(const std::string& name)
{
    if (name.empty() || name.front() == '.')
        return false;
    for (unsigned char c : name) {
        bool allowed = std::isalnum(c) || c == '_' || c == '-' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    content = text.str();
    return !in.bad();
}

FixtureAnswer lookUpFixture(const std::string& fixturesDir, const std::string& script, const std::string& op,
                            const std::string& baseUrl, const std::string& tipo)
{
    FixtureAnswer result;
    std::string text;
    if (!isSafeFileName(script) || !readFile(fixturesDir + "/" + script + ".json", text))
        return result; // NoFile

    constexpr std::string_view placeholder = "{{base_url}}";
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + baseUrl.size()))
        text.replace(at, placeholder.size(), baseUrl);

    Json fixture = base::tryParseJson(text);
    if (fixture.is_discarded() || !fixture.is_object()) {
        result.state = FixtureAnswer::State::Broken;
        result.problem = "fixture " + script + ".json is not a JSON object keyed by op";
        return result;
    }
    const std::string typed = op.empty() || tipo.empty() ? std::string() : op + "/" + tipo;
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

} // namespace standin
