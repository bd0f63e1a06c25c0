#include "platform/base/Json.h"

namespace base {

Json parseJson(std::string_view text)
{
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(JsonError::Kind::Parse, e.what());
    }
}

Json tryParseJson(std::string_view text) noexcept
{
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
