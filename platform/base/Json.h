#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// Server records, user defaults and fixtures are all JSON. Bytes become Json
// (and back) only through the functions below, so that nlohmann's exceptions
// never escape as anything but a JsonError.
using Json = nlohmann::json;

namespace base {

class JsonError : public std::runtime_error {
public:
    enum class Kind { Parse, Encode, Type };
    JsonError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Parses a whole document. Throws JsonError(Parse) on malformed text or on
// trailing garbage.
Json parseJson(std::string_view text);

// Parses, or gives a discarded value (Json::value_t::discarded) on failure.
Json tryParseJson(std::string_view text) noexcept;

// Compact text. Invalid UTF-8 in strings throws JsonError(Encode).
std::string dumpJson(const Json& value, int indent = -1);

// Compact text with invalid UTF-8 replaced by U+FFFD; never throws.
std::string dumpJsonLossy(const Json& value, int indent = -1) noexcept;

// value.at(key) converted to T; throws JsonError(Type) when the key is missing
// or holds another type.
template <typename T>
T jsonValue(const Json& value, const std::string& key)
{
    try {
        return value.at(key).get<T>();
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(JsonError::Kind::Type, e.what());
    }
}

// value[key] converted to T, or fallback when missing, not an object, or of
// another type.
template <typename T>
T jsonValueOr(const Json& value, const std::string& key, T fallback) noexcept
{
    if (!value.is_object())
        return fallback;
    auto it = value.find(key);
    if (it == value.end())
        return fallback;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

} // namespace base
