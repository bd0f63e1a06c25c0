#include "platform/base/Json.h"

namespace base {

namespace {

// Deeper documents are refused before parsing: nlohmann's parser, dump, copy
// and comparison all recurse once per level, so a small gzip answer of a few
// kilobytes could otherwise expand into enough nesting to overflow the stack.
constexpr int kMaxNesting = 512;

bool nestsTooDeep(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json parseJson(std::string_view text)
{
    if (nestsTooDeep(text))
        throw JsonError(JsonError::Kind::Parse, "JSON nested deeper than " + std::to_string(kMaxNesting) + " levels");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(JsonError::Kind::Parse, e.what());
    }
}

Json tryParseJson(std::string_view text) noexcept
{
    if (nestsTooDeep(text))
        return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

std::string dumpJson(const Json& value, int indent)
{
    try {
        return value.dump(indent);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(JsonError::Kind::Encode, e.what());
    }
}

std::string dumpJsonLossy(const Json& value, int indent) noexcept
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace base
